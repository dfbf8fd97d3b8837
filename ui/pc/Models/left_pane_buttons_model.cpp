#include "left_pane_buttons_model.h"

namespace Models {

LeftPaneButtonsModel::LeftPaneButtonsModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int LeftPaneButtonsModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant LeftPaneButtonsModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}

} // namespace Models
