#include "kelvo/controllers/xmpp_chat_controller.h"

#include "../sim/server_link.h"
#include "kelvo/models/chat_rooms_filter.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

XmppChatController::XmppChatController(QObject *parent)
    : QObject(parent)
    , m_ChatRoomsFilter(new Models::ChatRoomsFilter(this))
{ }

void XmppChatController::requestRoomConfiguration(const QString &roomJid)
{
    sendRoomRequest(QStringLiteral("requestRoomConfiguration"), roomJid);
}

void XmppChatController::requestRoomMembers(const QString &roomJid)
{
    sendRoomRequest(QStringLiteral("requestRoomMembers"), roomJid);
}

// The password itself is never logged or journaled.
void XmppChatController::passwordEntered(const QString &roomJid, const QString &)
{
    sendRoomRequest(QStringLiteral("enterRoomPassword"), roomJid);
}

void XmppChatController::passwordEnterCanceled(const QString &roomJid)
{
    sendRoomRequest(QStringLiteral("cancelRoomPassword"), roomJid);
}

void XmppChatController::roomConfigured(const QString &roomJid, const QXmppDataForm &)
{
    sendRoomRequest(QStringLiteral("configureRoom"), roomJid);
}

void XmppChatController::sendRoomRequest(const QString &request, const QString &roomJid)
{
    Sim::ServerLink *server = Sim::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "Room request " << request << " for " << roomJid << " not sent: no server";
        emit roomRequestFailed(request, roomJid, Sim::ServerLink::NotServed,
                               QStringLiteral("No server"));
        return;
    }
    server->send(this, request, {{QStringLiteral("room"), roomJid}},
                 [this, request, roomJid](const Sim::ServerLink::Reply &reply) {
                     if (reply.ok())
                         return;
                     LOG_WARNING << "Room request " << request << " for " << roomJid
                                 << " refused: " << reply.code << " " << reply.text;
                     emit roomRequestFailed(request, roomJid, reply.code, reply.text);
                 });
}

} // namespace Controllers
} // namespace Kelvo
