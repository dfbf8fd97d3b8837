#pragma once

#include "kelvo/sessions/sub_session.h"

namespace Kelvo {
namespace Sessions {

// The signalling connection of the session (calls).
class KELVO_EXPORT SipSession : public SubSession
{
    Q_OBJECT
public:
    SipSession(const QString &host, bool enabled, SessionManagerBase *session = nullptr);
};

} // namespace Sessions
} // namespace Kelvo
