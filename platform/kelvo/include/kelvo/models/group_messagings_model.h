#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace Kelvo {
namespace Contacts {
class Contacts;
}
namespace Databases {
class Comms;
}

namespace Models {

// The user's earlier group conversations, newest first, as the server keeps
// them (asked for once, at construction). A row shows the other members'
// names (role 0, a list: the contact's name when the member is one of the
// user's contacts, else the server's) and carries its entry: the
// conversation's address ("address"), the members' addresses ("jids") and
// the message store's number of it ("contextId").
class KELVO_EXPORT GroupMessagingsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        MessagingEntryRole = Qt::UserRole + 40,
        JidsRole,
        TimeRole,
        // A Groups::ItemType: GroupMessagingItem.
        ItemTypeRole = 317
    };
    Q_ENUM(Role)

    // store and contacts (may be null) are the signed-in session's.
    GroupMessagingsModel(Databases::Comms *store, Contacts::Contacts *contacts,
                         QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void fetchFailed(int code, QString text);

private:
    struct Conversation
    {
        QString address;
        QStringList jids;
        QStringList serverNames;
        QDateTime time;
    };

    void fetch();
    QStringList namesOf(const Conversation &conversation) const;

    QPointer<Databases::Comms> m_Store;
    QPointer<Contacts::Contacts> m_Contacts;
    QVector<Conversation> m_Conversations;
};

} // namespace Models
} // namespace Kelvo
