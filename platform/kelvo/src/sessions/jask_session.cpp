/*
 * Asks the server whether a number is a known bridge of one of two kinds. Both checks share
 * isKnownBridge, which gets its reply at once from sendNow. It also returns false when there is no
 * server or the request fails, so false does not prove that the number is unknown.
 */
#include "kelvo/sessions/jask_session.h"
#include "kelvo/sessions/session_manager_base.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sessions {

JaskSession::JaskSession(const QString &host, bool enabled, SessionManagerBase *session)
    : SubSession(JASK, host, enabled, session)
{ }

bool JaskSession::isKnownDirectDialBridge(const QString &number) const
{
    return isKnownBridge(number, QStringLiteral("directDial"));
}

bool JaskSession::isKnownUlvoBridge(const QString &number) const
{
    return isKnownBridge(number, QStringLiteral("ulvo"));
}

bool JaskSession::isKnownBridge(const QString &number, const QString &kind) const
{
    Link::ServerLink *server = link();
    if (!server)
        return false;
    const auto reply = server->sendNow(Link::Requests::IsKnownBridge{number, kind});
    if (!reply.ok()) {
        LOG_WARNING << "Bridge check of " << number << " failed: " << reply.code() << " "
                    << reply.errorText();
        return false;
    }
    return reply.known();
}

} // namespace Sessions
} // namespace Kelvo
