#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QVector>

namespace Kelvo {
namespace Contacts {
class IContact;
}

namespace Models {

// A flat list of contacts with the roles of the contact rows of Groups
// (name, contact 326, item type, search key). The contacts are not owned;
// one that is deleted leaves the list.
class KELVO_EXPORT ContactListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    explicit ContactListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setContacts(const QVector<Contacts::IContact *> &contacts);
    // Appends the contacts not in the list yet, as one insertion.
    void append(const QVector<Contacts::IContact *> &contacts);
    void remove(Contacts::IContact *contact);
    Contacts::IContact *contactAt(int row) const;

signals:
    void countChanged();

private:
    void watch(Contacts::IContact *contact);
    void onContactChanged();
    void dropDeleted();

    QVector<QPointer<Contacts::IContact>> m_Contacts;
    // The contacts listed, so that a page of a long list is taken in time
    // linear in the page.
    QSet<const QObject *> m_Listed;
};

} // namespace Models
} // namespace Kelvo
