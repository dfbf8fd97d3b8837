#pragma once

#include <QtCore/QSortFilterProxyModel>

namespace Utils {

// The search groups (top-level rows) that have something to show: contacts
// found, or a search running; a group that found nobody drops out, and its
// contacts' rows pass unchanged. Follows the groups as their rows and their
// searching change.
class ShownSearchGroups : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ShownSearchGroups(QObject *parent);

    void setSourceModel(QAbstractItemModel *model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

} // namespace Utils
