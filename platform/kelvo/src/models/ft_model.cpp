/*
 * Lists the file transfers of one conversation, giving each row's file name for display and the
 * transfer object itself through TransferRole. Transfers can also be looked up by id or taken from
 * the end of the list. The history operations do nothing.
 */
#include "kelvo/models/ft_model.h"

#include "kelvo/data/ft_adapter.h"

namespace Kelvo {
namespace Models {

FTModel::FTModel(const QString &conversationId, QObject *parent)
    : QAbstractListModel(parent)
    , m_ConversationId(conversationId)
{ }

int FTModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Transfers.size();
}

QVariant FTModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    Data::FTAdapter *transfer = m_Transfers.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return transfer->fileName();
    case TransferRole:
        return QVariant::fromValue(transfer);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> FTModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(TransferRole, "transfer");
    return names;
}

Data::FTAdapter *FTModel::getFt(const QString &id) const
{
    for (Data::FTAdapter *transfer : m_Transfers) {
        // The number is turned into text, not the text into a number, so the id must be written
        // plainly: "12" finds transfer 12, while "012" or an empty text finds none.
        if (QString::number(transfer->transferId()) == id)
            return transfer;
    }
    return nullptr;
}

Data::FTAdapter *FTModel::getLastFt() const
{
    // Last means last in list order; no times are compared.
    return m_Transfers.isEmpty() ? nullptr : m_Transfers.last();
}

// Nothing is stored, so there is nothing to delete, load or mark.
void FTModel::deleteHistory()
{ }

void FTModel::loadTransfersFrom(Controllers::HistoryLinkItems::HistoryLink)
{ }

void FTModel::setFTUnread(bool)
{ }

} // namespace Models
} // namespace Kelvo
