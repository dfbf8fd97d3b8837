#pragma once

#include "kelvo/sessions/sub_session.h"

namespace Kelvo {
namespace Sessions {

// The connection of the session to the HTTP services interface. It knows the
// account's conference bridges: a call to one of them is a meeting, not a
// person.
class KELVO_EXPORT JaskSession : public SubSession
{
    Q_OBJECT
public:
    JaskSession(const QString &host, bool enabled, SessionManagerBase *session = nullptr);

    // Whether number is a bridge dialled directly, or the Ulvo bridge, as the
    // server answers at once; false when it cannot answer (logged).
    bool isKnownDirectDialBridge(const QString &number) const;
    bool isKnownUlvoBridge(const QString &number) const;

private:
    bool isKnownBridge(const QString &number, const QString &kind) const;
};

} // namespace Sessions
} // namespace Kelvo
