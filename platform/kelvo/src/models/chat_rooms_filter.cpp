/*
 * Offers the server's chat rooms as a list sorted and filtered by room name, ignoring case. It
 * owns a ChatRoomsModel as its source: clearAndFetchRooms empties that model, asks the server for
 * the rooms and refills it from the reply, and the proxy re-sorts and re-filters by itself. A
 * fetching flag is raised while the request runs, and countChanged follows the rows that pass the
 * filter.
 */
#include "kelvo/models/chat_rooms_filter.h"

#include "kelvo/models/chat_rooms_model.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Models {

ChatRoomsFilter::ChatRoomsFilter(Link::ServerLink *link, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_Rooms(new ChatRoomsModel(this))
    , m_Link(link)
{
    setSourceModel(m_Rooms);
    setFilterRole(ChatRoomsModel::RoomNameRole);
    setSortRole(ChatRoomsModel::RoomNameRole);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(true);
    // Dynamic sorting takes effect only once a sort column is set; without this call the rooms
    // would stay in the server's order.
    sort(0);
    connect(this, &QAbstractItemModel::rowsInserted, this, &ChatRoomsFilter::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ChatRoomsFilter::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &ChatRoomsFilter::countChanged);
}

void ChatRoomsFilter::clearAndFetchRooms()
{
    m_Rooms->setRooms({});
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Rooms not fetched: no server";
        return;
    }
    setFetching(true);
    server->send(
        this, Link::Requests::FetchRooms{}, [this](const Link::Requests::FetchRooms::Reply &reply) {
            // Cleared before the reply is checked, so a failed fetch ends the fetching state too
            // and leaves the list empty.
            setFetching(false);
            if (!reply.ok()) {
                LOG_ERROR << "Rooms not fetched: " << reply.code() << " " << reply.errorText();
                return;
            }
            QVector<ChatRoomsModel::Room> rooms;
            for (const QJsonValue &room : reply.rooms())
                rooms.append({room[QStringLiteral("jid")].toString(),
                              room[QStringLiteral("name")].toString()});
            m_Rooms->setRooms(rooms);
        });
}

QString ChatRoomsFilter::nameOf(const QString &jid) const
{
    // Searches the source model, not the proxy, so a room hidden by the current filter is still
    // found.
    for (int row = 0; row < m_Rooms->rowCount(); ++row) {
        const QModelIndex index = m_Rooms->index(row);
        if (index.data(ChatRoomsModel::RoomJidRole).toString() == jid)
            return index.data(ChatRoomsModel::RoomNameRole).toString();
    }
    return jid;
}

void ChatRoomsFilter::setFetching(bool fetching)
{
    if (m_Fetching == fetching)
        return;
    m_Fetching = fetching;
    emit fetchingChanged();
}

} // namespace Models
} // namespace Kelvo
