/*
 * Fixes the type of a SubSession to SIP and passes the other arguments through.
 */
#include "kelvo/sessions/sip_session.h"
#include "kelvo/sessions/session_manager_base.h"

namespace Kelvo {
namespace Sessions {

SipSession::SipSession(const QString &host, bool enabled, SessionManagerBase *session)
    : SubSession(SIP, host, enabled, session)
{ }

} // namespace Sessions
} // namespace Kelvo
