/*
 * Holds the chat rooms as a flat list of jid and name pairs, replaced as a whole by setRooms and
 * read through roles.
 */
#include "kelvo/models/chat_rooms_model.h"

namespace Kelvo {
namespace Models {

ChatRoomsModel::ChatRoomsModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int ChatRoomsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Rooms.size();
}

QVariant ChatRoomsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Room &room = m_Rooms.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case RoomNameRole:
        // A room without a name goes by its jid, so sorting, filtering and display have a text to
        // use.
        return room.name.isEmpty() ? room.jid : room.name;
    case RoomJidRole:
        return room.jid;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ChatRoomsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(RoomJidRole, "roomJid");
    names.insert(RoomNameRole, "roomName");
    return names;
}

void ChatRoomsModel::setRooms(const QVector<Room> &rooms)
{
    // The list is swapped inside a reset, so views drop their old indexes; countChanged comes
    // after it, when rowCount is already the new one.
    beginResetModel();
    m_Rooms = rooms;
    endResetModel();
    emit countChanged();
}

} // namespace Models
} // namespace Kelvo
