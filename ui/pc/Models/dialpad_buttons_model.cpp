/*
 * Narrows a source model of actions to the three kinds of call button and puts them in an order
 * that depends on how many are shown. Filter, order and default mark all rest on the action id,
 * read from the source row through actionId(). A row without an action has id 0.
 */
#include "dialpad_buttons_model.h"

#include <kelvo/actions/action.h>

namespace Models {

using Kelvo::Actions::Action;

namespace {

// The action id of a source row; 0 when the row holds no action.
int actionId(const QModelIndex &sourceIndex)
{
    const auto *action = qobject_cast<Action *>(
        sourceIndex.data(DialpadButtonsModel::s_ActionRole).value<QObject *>());
    return action ? action->getId() : 0;
}

} // namespace

DialpadButtonsModel::DialpadButtonsModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

QVariant DialpadButtonsModel::data(const QModelIndex &index, int role) const
{
    if (role != s_IsDefaultActionRole)
        return QSortFilterProxyModel::data(index, role);
    if (!index.isValid())
        return QVariant();
    // A lone button is the default whatever its action; among several, the plain call is.
    return rowCount() == 1 || actionId(mapToSource(index)) == Action::Call;
}

QHash<int, QByteArray> DialpadButtonsModel::roleNames() const
{
    QHash<int, QByteArray> names = QSortFilterProxyModel::roleNames();
    names.insert(s_IsDefaultActionRole, "isDefaultAction");
    return names;
}

bool DialpadButtonsModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const int id = actionId(sourceModel()->index(sourceRow, 0, sourceParent));
    return id == Action::Call || id == Action::VideoCall || id == Action::JaskCall;
}

bool DialpadButtonsModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // With one of each kind the order is video call, call, Jask call. With two rows the plain call
    // comes first, and in other cases no row is less than another.
    const int leftId = actionId(left);
    switch (shownRowCount()) {
    case 3:
        return leftId == Action::VideoCall
            || (leftId == Action::Call && actionId(right) == Action::JaskCall);
    case 2:
        return leftId == Action::Call;
    default:
        return false;
    }
}

int DialpadButtonsModel::shownRowCount() const
{
    int shown = 0;
    // Rows are counted in the source with the filter's own test, so the count does not depend on
    // the proxy's mapping, which is still being built when lessThan() runs. Without a source model
    // the count is 0.
    for (int row = 0; sourceModel() && row < sourceModel()->rowCount(); ++row) {
        if (filterAcceptsRow(row, QModelIndex()))
            ++shown;
    }
    return shown;
}

} // namespace Models
