/*
 * Fetches the user's own room once the XMPP sub-session is connected, and sends requests for guest
 * links and for starting a room over the server link. The fetch reply fills in the room's chat and
 * dial-in details and sets m_Ready, without which startMyRoom() refuses. Guest link requests are
 * not held back by m_Ready; they answer through invitationGenerated, which carries the chat known
 * at that moment.
 */
#include "kelvo/my_room/controller.h"

#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/services/xmpp/xmpp_jid_validator.h"
#include "kelvo/sessions/session_manager_base.h"
#include "kelvo/sessions/sub_session.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace MyRoom {

namespace {
const int MyRoomType = 2;
}

Controller::Controller(Sessions::SessionManagerBase *session)
    : QObject(session)
    , m_Link(session->link())
{
    connect(session, &Sessions::SessionManagerBase::subSessionStateChanged, this,
            &Controller::onSubSessionStateChanged);
}

bool Controller::isMyRoomChat(const QString &chat) const
{
    // The chat counts as a My Room when the validator finds a room part for this room type in it.
    return !Services::Xmpp::XmppJidValidator::getRoomJidPart(chat, MyRoomType).isEmpty();
}

// The own room is fetched once, when the chat connection is first made.
void Controller::onSubSessionStateChanged(const Sessions::SubSession *subSession, int state)
{
    // States of other sub-sessions and later reconnects end here.
    if (m_Requested || subSession->getType() != Sessions::SubSession::XMPP
        || state != Sessions::SubSession::Connected)
        return;
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "My Room not fetched: no server";
        return;
    }
    // Set before sending, so a second Connected that arrives while the reply is pending sends
    // nothing. A refused fetch clears it again, and the next Connected retries; a missing server
    // leaves it unset with the same effect.
    m_Requested = true;
    server->send(this, Link::Requests::FetchMyRoom{},
                 [this](const Link::Requests::FetchMyRoom::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_ERROR << "My Room not available: " << reply.errorText();
                         m_Requested = false;
                         return;
                     }
                     m_OwnRoomChat = reply.chat();
                     m_DialInDetails = reply.dialInDetails();
                     // Set after the chat and details are stored and before the signal, so
                     // listeners of myRoomReady can read them and start the room at once.
                     m_Ready = true;
                     LOG_INFO << "My Room ready";
                     emit myRoomReady();
                 });
}

void Controller::retrieveInvitation()
{
    requestGuestLink(Link::Requests::FetchGuestLink{});
}

void Controller::resetGuestLink()
{
    requestGuestLink(Link::Requests::ResetGuestLink{});
}

// The link is a secret of the room: it is not logged.
template<class Request>
void Controller::requestGuestLink(const Request &request)
{
    // Shared by fetching and resetting. A request type passed here needs a Reply with guestLink()
    // and a static wireName.
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Guest link not requested: no server";
        // An empty link tells listeners that the request ended without a result. Here the signal
        // goes out before the caller gets control back.
        emit invitationGenerated(m_OwnRoomChat, QString());
        return;
    }
    server->send(this, request, [this](const typename Request::Reply &reply) {
        // A refusal is only logged; the signal below follows in both cases, so whoever waits for
        // the invitation gets an answer.
        if (!reply.ok())
            LOG_WARNING << Request::wireName << " refused: " << reply.errorText();
        emit invitationGenerated(m_OwnRoomChat, reply.guestLink());
    });
}

void Controller::startMyRoom(const QString &room)
{
    Link::ServerLink *server = m_Link;
    // The constructor makes the session the parent, so the cast gets it back without a second
    // member.
    auto *session = qobject_cast<Sessions::SessionManagerBase *>(parent());
    if (!m_Ready || !server || !session) {
        LOG_WARNING << "My Room not started: not ready";
        return;
    }
    // The reply comes later and the session may be gone by then. The guard turns null in that case
    // and no room session is created.
    QPointer<Sessions::SessionManagerBase> guarded = session;
    server->send(this, Link::Requests::StartMyRoom{room},
                 [guarded](const Link::Requests::StartMyRoom::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "My Room not started: " << reply.errorText();
                         return;
                     }
                     if (guarded)
                         guarded->commsSessionController()->createMyRoomSession(
                             QString(), reply.chat(), QString());
                 });
}

} // namespace MyRoom
} // namespace Kelvo
