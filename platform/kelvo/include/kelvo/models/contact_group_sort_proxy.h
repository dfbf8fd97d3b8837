#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QSortFilterProxyModel>

namespace Kelvo {
namespace Models {

// Groups in the order of their source, the contacts of each group by name:
// by first name when the primary sort field is the first name, else by last
// name (the contact's sorting name). Its filter, case-insensitive, matches
// the contacts' names, addresses and numbers and keeps their groups.
class KELVO_EXPORT ContactGroupSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    enum SortField { LastName = 0, FirstName = 1 };
    Q_ENUM(SortField)

    explicit ContactGroupSortProxy(QObject *parent = nullptr);

    // The field every proxy sorts by (user setting 3 says which); sorts again.
    static void setPrimarySortField(SortField field);
    static SortField primarySortField();
    void updatePrimarySortField();

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    static QString sortKey(const QModelIndex &index);
};

} // namespace Models
} // namespace Kelvo
