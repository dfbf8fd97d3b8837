#pragma once

#include <kelvo/utils/shared_pointer.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QPair>

namespace Kelvo {
namespace Contacts {
class Contacts;
}
} // namespace Kelvo

namespace Models {
namespace Chat {

// The members of one chat room, each with a check box, for the owner of a
// private room to pick members to remove. Rows keep the order they were
// added in; a member is shown by the contact's name, else by its address.
class RoomMembersModel : public QAbstractListModel
{
    Q_OBJECT

public:
    RoomMembersModel(Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts> contacts,
                     QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void addMembers(const QStringList &jids);
    // The addresses of the checked rows, in row order.
    QStringList checkedMembers() const;
    // Removes the checked rows, one removal each; returns the rows left.
    int removeCheckedMembers();

private:
    bool hasRow(const QModelIndex &index) const;
    QString nameOf(const QString &jid) const;

    Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts> m_Contacts;
    QList<QPair<QString, QString>> m_Members;
    QList<int> m_CheckStates;
};

} // namespace Chat
} // namespace Models
