/*
 * Passes presence requests to the server link and turns the link's events into signals. The
 * constructor does the wiring, so a controller built without a link gets neither the failure
 * signal nor locations. Watch requests and the published location are answered later through reply
 * callbacks, while isSuperPresence takes its answer from the call itself. Offline mode is a flag
 * kept here and announced on change.
 */
#include "kelvo/controllers/i_presence_controller.h"

#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/presence/presence_data.h"
#include "kelvo/presence/presence_state.h"
#include "kelvo/sessions/session_manager_base.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

IPresenceController::IPresenceController(Sessions::SessionManagerBase *session)
    : QObject(session)
    , m_Session(session)
    , m_Link(session->link())
{
    Link::ServerLink *server = m_Link;
    if (!server)
        return;
    connect(server, &Link::ServerLink::advancedPresenceFailed, this,
            &IPresenceController::settingAdvancedPresenceFailed);
    connect(server, &Link::ServerLink::locationReceived, this,
            [this](const QString &source, const QJsonObject &location) {
                // The source is tested first, so the server is asked about super presence only for
                // a location of the user's own.
                if (source == QLatin1String("own") && isSuperPresence())
                    emit ownLocationReceived(Utils::Location::Info::fromJson(location));
            });
}

bool IPresenceController::isSuperPresence() const
{
    Link::ServerLink *server = m_Link;
    // The answer is not kept: each call sends the request again, and without a link it is false.
    return server && server->sendNow(Link::Requests::FetchSuperPresence{}).superPresence();
}

void IPresenceController::addContactPresence(Contacts::IContact *contact)
{
    watchPresence(contact, true);
}

void IPresenceController::removeContactPresence(Contacts::IContact *contact)
{
    watchPresence(contact, false);
}

// A contact is named by its chat address, else by its number.
void IPresenceController::watchPresence(Contacts::IContact *contact, bool watch)
{
    Link::ServerLink *server = m_Link;
    // A null contact yields an empty key and so ends in the same warning as a contact with neither
    // address nor number.
    const QString key = !contact   ? QString()
        : contact->jid().isEmpty() ? contact->getCallDisplayName()
                                   : contact->jid();
    if (key.isEmpty() || !server) {
        LOG_WARNING << "Presence not watched: no contact address or no server";
        return;
    }
    server->send(this, Link::Requests::WatchPresence{key, watch},
                 [key](const Link::Requests::WatchPresence::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "Presence of " << key
                                     << " not watched: " << reply.errorText();
                 });
}

void IPresenceController::ownLocationChanged()
{
    Presence::PresenceData *own = getOwnPresence();
    Link::ServerLink *server = m_Link;
    if (!own || !server) {
        LOG_ERROR << "Own location not published: no own presence or no server";
        return;
    }
    // The reply comes later, when the presence object may already be gone; the guarded pointer is
    // then null and the location is dropped.
    QPointer<Presence::PresenceData> guarded(own);
    server->send(this, Link::Requests::SetLocation{own->getLocationInfo().toJson()},
                 [guarded](const Link::Requests::SetLocation::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Own location not published: " << reply.code() << " "
                                     << reply.errorText();
                         return;
                     }
                     // What is stored is the location from the reply, not the one that was sent.
                     if (guarded)
                         guarded->setLocation(reply.location());
                 });
}

void IPresenceController::setOfflineMode(bool offline)
{
    // Setting the current mode again neither logs nor signals.
    if (m_OfflineMode == offline)
        return;
    LOG_INFO << "Presence offline mode " << (offline ? "on" : "off");
    m_OfflineMode = offline;
    emit offlineModeChanged(offline);
}

Presence::PresenceData *IPresenceController::getOwnPresence() const
{
    // The contact at index 0 is taken as the user's own; while there is none, callers get null.
    const Contacts::IContact *own = m_Session->contactsManager()->getContact(0);
    return own ? own->getPresence() : nullptr;
}

bool IPresenceController::isAdvancedPresenceState(int state)
{
    // The range includes both ends and relies on the enumerators from BusinessTrip to Vacation
    // staying contiguous; Unavailable is tested by itself.
    return state == Presence::PresenceState::Unavailable
        || (state >= Presence::PresenceState::BusinessTrip
            && state <= Presence::PresenceState::Vacation);
}

} // namespace Controllers
} // namespace Kelvo
