#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Communications {

// Keeps the chat history in step with the server; tells when it last did.
class KELVO_EXPORT ImSyncHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 fetchTimestamp READ fetchTimestamp NOTIFY fetchTimestampChanged)
public:
    ImSyncHandler(Link::ServerLink *link, QObject *parent);

    // Milliseconds since the epoch of the last synchronisation; 0 before the first.
    qint64 fetchTimestamp() const { return m_FetchTimestamp; }

public slots:
    // Asks the server for the chat history; fetchTimestampChanged follows once it answered.
    void fetchChatHistory();

signals:
    void fetchTimestampChanged();

private:
    qint64 m_FetchTimestamp = 0;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Communications
} // namespace Kelvo
