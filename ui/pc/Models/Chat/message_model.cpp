#include "message_model.h"

namespace Models {
namespace Chat {

MessageModel::MessageModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int MessageModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant MessageModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}

} // namespace Chat
} // namespace Models
