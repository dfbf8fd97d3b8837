#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Contacts {
class IContact;
}

namespace Models {

// The user's contact groups (top level) and their contacts (children), as
// the contact list shows them after the filter.
class KELVO_EXPORT Groups : public QAbstractItemModel
{
    Q_OBJECT
public:
    // What a list over the model holds; selection handlers are made for one kind.
    enum ItemType {
        GroupItem = 0,
        ContactItem = 1,
        ActiveCommsItem = 2,
        ParticipantItem = 3,
        TimelineItem = 4,
        // An earlier group conversation among search results.
        GroupMessagingItem = 5
    };
    Q_ENUM(ItemType)
    enum Filter { NoFilter = 0, HideOffline = 16 };
    Q_ENUM(Filter)
    // Shared by every model of contacts and groups (contact list, search
    // groups and the proxies over them); the contact is role 326 as the
    // selection and action code reads it.
    enum Role {
        NameRole = Qt::UserRole + 1,
        IsGroupRole,
        // A group row: whether its results are being searched for, and whether it shows open.
        SearchingRole,
        OpenRole,
        // Text that a contact row is searched by: names, addresses and numbers.
        SearchKeyRole,
        ContactRole = 326,
        // GroupItem or ContactItem (ItemType).
        ItemTypeRole = 317,
        // A contact row: the contact's identifier, and whether it is online
        // (invalid until its first presence arrived).
        ContactIdRole = 298,
        OnlineRole = 314
    };
    Q_ENUM(Role)

    struct Group
    {
        QString name;
        QVector<QPointer<Contacts::IContact>> members;
    };

    explicit Groups(QObject *parent = nullptr);

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setGroups(const QVector<Group> &groups);
    // What a row of a contact or of a group (other than name and open state) shows, by role.
    static QVariant contactData(Contacts::IContact *contact, int role);
    static QVariant groupData(int role);
    static QHash<int, QByteArray> contactRoleNames();
    int filter() const { return m_Filter; }
    // A set of Filter flags.
    void setFilter(int filter);

private:
    void rebuild();
    bool accepts(const Contacts::IContact *contact) const;

    QVector<Group> m_Groups;
    // The members each group shows under the filter.
    QVector<QVector<QPointer<Contacts::IContact>>> m_Visible;
    int m_Filter = NoFilter;
};

} // namespace Models
} // namespace Kelvo
