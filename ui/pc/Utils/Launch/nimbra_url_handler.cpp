/*
 * Turns the payload of a product link into one request to open a room session, sent once what the
 * link needs is ready. initialize() reads the items, finds the room's chat address and starts
 * watching the connections involved. From then on each state change, room signal or received vCard
 * ends in tryCreateMyRoomSession(), which holds the request back until the address is known and no
 * awaited part is missing. A timer limits the wait for the connections and ends it with a message
 * to the user. The request is emitted at most once per object.
 */
#include "nimbra_url_handler.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Launch/nimbra_link_payload.h"
#include "Utils/Services/prompts.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/services/xmpp/xmpp_contact_data_service.h>
#include <kelvo/services/xmpp/xmpp_jid_validator.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sip_session.h>
#include <kelvo/sessions/xmpp_session.h>

#include <QXmppVCardIq.h>

namespace Utils {

namespace {
// The wait starts when the room's address is known and begins anew at each attempt that finds a
// part still missing.
const int JoinTimeoutMs = 20000;
// The owner part of a personal room's chat address.
const int PersonalRoomType = 2;

// Readiness has three states: an invalid value means that the part is not awaited, false that it
// is still missing, and true that it is ready. Unset therefore counts as no obstacle.
bool isUnsetOrTrue(const QVariant &readiness)
{
    return !readiness.isValid() || readiness.toBool();
}
} // namespace

NimbraUrlHandler::NimbraUrlHandler(const QString &payload, Prompts *prompts)
    : m_Payload(payload)
    , m_Prompts(prompts)
{
    m_Timeout.setSingleShot(true);
    m_Timeout.setInterval(JoinTimeoutMs);
    CONNECT(&m_Timeout, &QTimer::timeout, this, &NimbraUrlHandler::onTimeout);
}

void NimbraUrlHandler::initialize(Kelvo::Sessions::SessionManagerBase *session)
{
    if (!session)
        return;
    m_Contacts = session->contactsManager();
    m_XmppSession = qobject_cast<Kelvo::Sessions::XmppSession *>(
        session->getSubSession(Kelvo::Sessions::SubSession::XMPP));
    // The order matters: findChat() needs the contact address that readItems() fills in, and
    // watchSession() chooses what to wait for by the items and the chat address found.
    readItems();
    findChat();
    watchSession(session);
}

void NimbraUrlHandler::readItems()
{
    const QString text = NimbraLinkPayload::decode(m_Payload);
    LOG_INFO << "uri: " << text;
    m_Call = NimbraLinkPayload::item(text, QStringLiteral("call"));
    m_Webcollab = NimbraLinkPayload::item(text, QStringLiteral("webcollab"));
    m_ContactJid = NimbraLinkPayload::item(text, QStringLiteral("jid"));
    LOG_INFO << "m_ContactJid: " << m_ContactJid;
    // A contact address takes precedence: the link's own chat item is then ignored and the room is
    // looked up through the contact.
    if (m_ContactJid.isEmpty())
        m_Chat = NimbraLinkPayload::item(text, QStringLiteral("chat"));
}

// The room of a contact: its room chat address, else the one of its vCard.
void NimbraUrlHandler::findChat()
{
    if (m_ContactJid.isEmpty())
        return;
    if (const Kelvo::Contacts::IContact *contact
        = m_Contacts ? m_Contacts->findContactByAddress(m_ContactJid) : nullptr) {
        m_Chat = contact->getPropertyValue(Kelvo::Contacts::Properties::RoomChatAddress).toString();
        LOG_INFO << "m_Chat: " << m_Chat;
    }
    // Ends here when the address is known, when a vCard is on its way, or when there is no session
    // to ask. Otherwise the request is made up for once the session connects.
    if (!m_Chat.isEmpty() || requestVCard() || !m_XmppSession)
        return;
    m_XmppStateLink = CONNECT(
        m_XmppSession.data(), &Kelvo::Sessions::SubSession::stateChanged, this,
        [this](const Kelvo::Sessions::SubSession *, Kelvo::Sessions::SubSession::State state) {
            if (state == Kelvo::Sessions::SubSession::Connected)
                requestVCard();
        });
}

void NimbraUrlHandler::watchSession(Kelvo::Sessions::SessionManagerBase *session)
{
    Kelvo::Controllers::CommsSessionController *controller = session->commsSessionController();
    if (!controller)
        return;
    // Has to be connected before the attempt at the end of this method, which may already emit the
    // request.
    CONNECT(this, &NimbraUrlHandler::createMyRoomSession, controller,
            &Kelvo::Controllers::CommsSessionController::createMyRoomSession);
    // Only parts that the link names are awaited; a link without a call item does not wait for the
    // SIP connection.
    if (!m_Call.isEmpty())
        addSubsession(session->getSubSession(Kelvo::Sessions::SubSession::SIP), m_CallReady);
    if (!m_Chat.isEmpty() || !m_Webcollab.isEmpty())
        addSubsession(m_XmppSession, m_ChatReady);
    Kelvo::MyRoom::Controller *myRoom = session->myroomController();
    if (myRoom && myRoom->isMyRoomChat(m_Chat)) {
        m_Tracked.append(myRoom);
        m_MyRoomReady = myRoom->isReady();
        LOG_INFO << "is MyRoom: " << myRoom << " ready: " << myRoom->isReady();
        CONNECT(myRoom, &Kelvo::MyRoom::Controller::myRoomReady, this,
                &NimbraUrlHandler::onMyRoomReady);
    }
    // Covers the case where everything is ready already and no further signal would set off the
    // request.
    tryCreateMyRoomSession();
}

void NimbraUrlHandler::addSubsession(Kelvo::Sessions::SubSession *subSession, QVariant &readiness)
{
    // A missing or disabled subsession leaves its readiness unset, so the room is not held up by a
    // connection that is not in use.
    if (!subSession || !subSession->isEnabled())
        return;
    m_Tracked.append(subSession);
    readiness = subSession->getState() == Kelvo::Sessions::SubSession::Connected;
    LOG_INFO << "Subsession included: " << subSession << " ("
             << Kelvo::Sessions::SubSession::enumToString(subSession->getType())
             << ")  ready: " << readiness.toBool();
    CONNECT(subSession, &Kelvo::Sessions::SubSession::stateChanged, this,
            &NimbraUrlHandler::onStateChanged);
}

void NimbraUrlHandler::onStateChanged(const Kelvo::Sessions::SubSession *subSession,
                                      Kelvo::Sessions::SubSession::State state)
{
    LOG_INFO << subSession << " ("
             << Kelvo::Sessions::SubSession::enumToString(subSession->getType())
             << ") in state: " << Kelvo::Sessions::SubSession::enumToString(state);
    const bool connected = state == Kelvo::Sessions::SubSession::Connected;
    // The kind of session is told by its class. The isValid() test keeps a part that is not
    // awaited unset, so that a disconnect there cannot block the request.
    if (qobject_cast<const Kelvo::Sessions::SipSession *>(subSession) && m_CallReady.isValid())
        m_CallReady = connected;
    else if (qobject_cast<const Kelvo::Sessions::XmppSession *>(subSession)
             && m_ChatReady.isValid())
        m_ChatReady = connected;
    tryCreateMyRoomSession();
}

void NimbraUrlHandler::onMyRoomReady()
{
    LOG_INFO << "My Room ready: " << sender();
    m_MyRoomReady = true;
    tryCreateMyRoomSession();
}

bool NimbraUrlHandler::requestVCard()
{
    Kelvo::Services::Xmpp::XmppContactDataService *service
        = m_XmppSession ? m_XmppSession->getXmppContactDataService() : nullptr;
    if (!service)
        return false;
    // Connected before the request is made, so an immediate answer is not lost. The queued
    // delivery lets initialize() finish its set-up before the answer is handled.
    CONNECT(service, &Kelvo::Services::Xmpp::XmppContactDataService::vCardReceivedForJid, this,
            &NimbraUrlHandler::vCardReceived, Qt::QueuedConnection);
    service->requestVCard(m_ContactJid, false);
    return true;
}

void NimbraUrlHandler::vCardReceived(const QXmppVCardIq &vCard, const QString &bareJid)
{
    // The service may report the vCards of other contacts too, so answers for a different address
    // are passed over and the wait goes on.
    if (bareJid != m_ContactJid)
        return;
    m_Chat = NimbraLinkPayload::decodeConferenceChat(
        Kelvo::Services::Xmpp::XmppContactDataService::conferenceChat(vCard));
    LOG_INFO << "m_Chat: " << m_Chat;
    tryCreateMyRoomSession();
    // The service is not among the tracked objects, so stopTracking() does not reach it; its
    // connection is cut here after the matching answer.
    if (QObject *service = sender())
        service->disconnect(this);
}

void NimbraUrlHandler::tryCreateMyRoomSession()
{
    if (m_Chat.isEmpty() || m_SessionRequested)
        return;
    endXmppStateLink();
    // Started before the readiness test, so a waiting room has a running limit. An attempt at 15 s
    // that still finds a part missing moves the timeout to 35 s; a successful one stops the timer
    // in stopTracking().
    m_Timeout.start();
    if (!isUnsetOrTrue(m_CallReady) || !isUnsetOrTrue(m_ChatReady) || !isUnsetOrTrue(m_MyRoomReady))
        return;
    // Watching ends and the flag is set before the signal goes out, so nothing that the receiver
    // sets off can cause a second request.
    stopTracking();
    m_SessionRequested = true;
    emit createMyRoomSession(m_Call, m_Chat, m_Webcollab);
}

void NimbraUrlHandler::stopTracking()
{
    // The tracked objects belong to others and may have been destroyed meanwhile, in which case
    // the guarded pointer is null.
    for (const QPointer<QObject> &tracked : qAsConst(m_Tracked)) {
        if (tracked)
            tracked->disconnect(this);
    }
    m_Tracked.clear();
    m_Timeout.stop();
}

void NimbraUrlHandler::endXmppStateLink()
{
    // Reached on every attempt that has an address; the handle tests false when the link was never
    // made or is already cut.
    if (m_XmppStateLink)
        disconnect(m_XmppStateLink);
}

void NimbraUrlHandler::onTimeout()
{
    // Done first, so that a connection that comes back late does not open the room after the user
    // has been told that it failed.
    stopTracking();
    if (!m_Prompts)
        return;
    Prompts::Message message;
    message.title = tr(
        "Failed to Join Room",
        "ERROR TITLE for Failed to join %1's room due to network connection issues. Please try "
        "again after the connection is restored");
    message.text
        = tr("Failed to join %1's room due to network connection issues. Please try again after "
             "the connection is restored",
             "ERROR DESCRIPTION Failed to join %1's room due to network connection issues. Please "
             "try again after the connection is restored")
              .arg(roomOwnerName());
    m_Prompts->show(message, this, {});
}

QString NimbraUrlHandler::roomOwnerName() const
{
    // The name falls back in steps: the owner's display name if the contact is known, else the
    // owner's address, else the whole chat address when no owner part can be read from it.
    const QString owner
        = Kelvo::Services::Xmpp::XmppJidValidator::getRoomJidPart(m_Chat, PersonalRoomType);
    if (owner.isEmpty())
        return m_Chat;
    const Kelvo::Contacts::IContact *contact
        = m_Contacts ? m_Contacts->findContactByAddress(owner) : nullptr;
    return contact ? contact->getDisplayName() : owner;
}

} // namespace Utils
