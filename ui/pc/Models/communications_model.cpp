/*
 * Publishes a list of session pointers to QML through one custom role; the pointers are plain and
 * not watched, so a session has to be removed here before it is destroyed, or data() would go on
 * handing out a dead pointer.
 */
#include "communications_model.h"

#include "Utils/Communications/tab_data.h"

#include <quor/apache_logger.h>

namespace Models {

CommunicationsModel::CommunicationsModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int CommunicationsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_UiDatas.size();
}

QVariant CommunicationsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_UiDatas.size() || role != CommsSessionUiDataRole)
        return QVariant();
    // The cast to QObject needs the full TabData type, which is why its header is included here.
    return QVariant::fromValue(static_cast<QObject *>(m_UiDatas.at(index.row())));
}

QHash<int, QByteArray> CommunicationsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(CommsSessionUiDataRole, "commsSessionUiData");
    return names;
}

void CommunicationsModel::addCommunication(Utils::TabData *uiData)
{
    const int row = m_UiDatas.size();
    beginInsertRows(QModelIndex(), row, row);
    m_UiDatas.append(uiData);
    endInsertRows();
}

void CommunicationsModel::removeCommunication(Utils::TabData *uiData)
{
    // The first match is the one removed; an unknown pointer is logged and leaves the rows
    // untouched.
    const int row = m_UiDatas.indexOf(uiData);
    if (row < 0) {
        LOG_ERROR << "row >= 0 failed. Returning from failed assertion";
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_UiDatas.remove(row);
    endRemoveRows();
}

} // namespace Models
