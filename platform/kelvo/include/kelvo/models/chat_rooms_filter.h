#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Models {

class ChatRoomsModel;

// The user's chat rooms as the rooms list shows them, filtered by name
// (case-insensitive) and sorted by name; fetched from the server on demand.
class KELVO_EXPORT ChatRoomsFilter : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(bool fetching READ isFetching NOTIFY fetchingChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    ChatRoomsFilter(Link::ServerLink *link, QObject *parent);

    bool isFetching() const { return m_Fetching; }
    int count() const { return rowCount(); }
    // The name of the listed room jid; jid itself when it is not listed.
    QString nameOf(const QString &jid) const;

public slots:
    // Empties the list and asks the server for the rooms again.
    void clearAndFetchRooms();

signals:
    void fetchingChanged();
    void countChanged();

private:
    void setFetching(bool fetching);

    ChatRoomsModel *m_Rooms;
    bool m_Fetching = false;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Models
} // namespace Kelvo
