#include "kelvo/communications/im_sync_handler.h"

#include "../sim/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Communications {

ImSyncHandler::ImSyncHandler(QObject *parent)
    : QObject(parent)
{ }

void ImSyncHandler::fetchChatHistory()
{
    Sim::ServerLink *server = Sim::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "Chat history not synchronised: no server";
        return;
    }
    server->send(this, QStringLiteral("imSync"), {}, [this](const Sim::ServerLink::Reply &reply) {
        if (!reply.ok()) {
            LOG_WARNING << "Chat history not synchronised: " << reply.code << " " << reply.text;
            return;
        }
        m_FetchTimestamp = qint64(reply.result.value(QStringLiteral("timestamp")).toDouble());
        emit fetchTimestampChanged();
    });
}

} // namespace Communications
} // namespace Kelvo
