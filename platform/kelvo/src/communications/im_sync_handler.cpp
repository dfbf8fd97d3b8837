/*
 * Asks the server to synchronise the chat history and keeps the time stamp that a good reply
 * carries; a failure is logged and leaves the earlier stamp as it was.
 */
#include "kelvo/communications/im_sync_handler.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Communications {

ImSyncHandler::ImSyncHandler(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Link(link)
{ }

void ImSyncHandler::fetchChatHistory()
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Chat history not synchronised: no server";
        return;
    }
    server->send(this, Link::Requests::ImSync{},
                 [this](const Link::Requests::ImSync::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Chat history not synchronised: " << reply.code() << " "
                                     << reply.errorText();
                         return;
                     }
                     // Assigned before the signal, so a slot that reads the stamp back gets the
                     // new value. The signal goes out even if the stamp is the same as before.
                     m_FetchTimestamp = qint64(reply.timestamp());
                     emit fetchTimestampChanged();
                 });
}

} // namespace Communications
} // namespace Kelvo
