#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Contacts {

class IContact;

// The users who ask to see the signed-in user's availability, one row per
// requesting contact (its object under role 326). Each contact's answer
// (accept, decline or handled) goes to the server; the row goes once the
// server took it. Owned by the contacts manager.
class PresenceRequests : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int s_ContactRole = 326;

    PresenceRequests(Link::ServerLink *link, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void onPresenceRequested(const QJsonObject &user);
    void answer(IContact *contact, const QString &answer);
    void remove(IContact *contact);

    QVector<IContact *> m_Requests;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Contacts
} // namespace Kelvo
