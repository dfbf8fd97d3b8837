/*
 * Drives one sub-session over the server link: start and stop send requests, and their replies
 * move the state on. All state changes pass through setState(), which announces them. m_Started
 * holds what was last asked for, and the reply handlers check it so that a late answer does not
 * override a newer call. The two force settings are turned into the address record types sent to
 * the server.
 */
#include "kelvo/sessions/sub_session.h"
#include "kelvo/sessions/session_manager_base.h"

#include "../utils/enum_key.h"
#include "kelvo/utils/settings_value_bool.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sessions {

// A null session is allowed: it gives a null link, which the other constructor logs and start()
// refuses.
SubSession::SubSession(Type type, const QString &host, bool enabled, SessionManagerBase *session)
    : SubSession(type, host, enabled, session ? session->link() : nullptr, session)
{ }

SubSession::SubSession(Type type, const QString &host, bool enabled, Link::ServerLink *link,
                       QObject *parent)
    : QObject(parent)
    , m_Link(link)
    , m_Type(type)
    , m_Host(host)
    , m_Enabled(enabled)
{
    if (!m_Link)
        LOG_ERROR << enumToString(type) << " sub-session made without a session: it never starts";
}

Link::ServerLink *SubSession::link() const
{
    return m_Link;
}

QString SubSession::enumToString(State state)
{
    return Utils::enumKey(state);
}

QString SubSession::enumToString(Type type)
{
    return Utils::enumKey(type);
}

void SubSession::start()
{
    if (!m_Enabled) {
        LOG_INFO << enumToString(m_Type) << " sub-session is not enabled; not started";
        return;
    }
    if (m_Started)
        return;
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << enumToString(m_Type) << " sub-session cannot start: no server";
        return;
    }
    // Set before sending, so a second start() returns early while the first is still waiting for
    // its reply.
    m_Started = true;
    setState(Connecting);
    server->send(this, Link::Requests::StartSubSession{{enumToString(m_Type), m_Host}},
                 [this](const Link::Requests::StartSubSession::Reply &reply) {
                     // stop() has run in the meantime; this reply must not put Connected over the
                     // stopping state.
                     if (!m_Started)
                         return;
                     if (!reply.ok()) {
                         LOG_ERROR << enumToString(m_Type)
                                   << " sub-session failed to connect: " << reply.errorText();
                         // Cleared on failure so that start() can be tried again; the state goes
                         // from Connecting back to Initialized.
                         m_Started = false;
                     }
                     setState(reply.ok() ? Connected : Initialized);
                 });
}

void SubSession::setConnectionLost(bool lost)
{
    // A report that arrives before start() or after stop() is ignored; otherwise it could show a
    // stopped sub-session as connected.
    if (!m_Started)
        return;
    m_Reconnecting = lost;
    setState(lost ? Reconnecting : Connected);
}

void SubSession::setMucServer(const QString &host)
{
    if (host == m_MucServer)
        return;
    m_MucServer = host;
    emit mucServerChanged(host);
}

void SubSession::stop()
{
    if (!m_Started)
        return;
    // Cleared before sending, which also makes the handler of a start still under way ignore its
    // reply.
    m_Started = false;
    setState(Disconnecting);
    Link::ServerLink *server = m_Link;
    // Without a link no reply will come, so the final state is set at once.
    if (!server) {
        setState(Initialized);
        return;
    }
    server->send(this, Link::Requests::StopSubSession{{enumToString(m_Type), m_Host}},
                 [this](const Link::Requests::StopSubSession::Reply &) {
                     // If start() was called again before this reply, Initialized would wrongly
                     // replace its Connecting state.
                     if (!m_Started)
                         setState(Initialized);
                 });
}

void SubSession::setForceSettings(Utils::SettingsValueBool *forceIPv4,
                                  Utils::SettingsValueBool *forceIPv6)
{
    m_ForceIPv4 = forceIPv4;
    m_ForceIPv6 = forceIPv6;
}

// Forcing both, or neither, looks up both kinds of address.
void SubSession::updateServiceDiscoveryRecordTypes()
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Service discovery not updated: no server";
        return;
    }
    // A setting that was not given counts as not forced.
    const bool ipv4 = m_ForceIPv4 && m_ForceIPv4->value();
    const bool ipv6 = m_ForceIPv6 && m_ForceIPv6->value();
    QJsonArray recordTypes;
    // With only IPv4 forced, this test holds and the next one fails, so the list is just "A"; with
    // only IPv6 forced it is just "AAAA".
    if (ipv4 || !ipv6)
        recordTypes.append(QStringLiteral("A"));
    if (ipv6 || !ipv4)
        recordTypes.append(QStringLiteral("AAAA"));
    LOG_INFO << enumToString(m_Type) << " sub-session looks up "
             << recordTypes.toVariantList().size() << " address record types";
    server->send(this,
                 Link::Requests::UpdateServiceDiscovery{enumToString(m_Type), m_Host, recordTypes});
}

void SubSession::setState(State state)
{
    if (m_State == state)
        return;
    LOG_INFO << enumToString(m_Type) << " sub-session state: " << enumToString(state);
    // Stored before the signal, so a receiver that reads the state sees the new one. The check
    // above keeps repeated states silent.
    m_State = state;
    emit stateChanged(this, state);
}

} // namespace Sessions
} // namespace Kelvo
