#include "kelvo/sessions/sip_session.h"

namespace Kelvo {
namespace Sessions {

SipSession::SipSession(const QString &host, bool enabled, QObject *parent)
    : SubSession(SIP, host, enabled, parent)
{ }

} // namespace Sessions
} // namespace Kelvo
