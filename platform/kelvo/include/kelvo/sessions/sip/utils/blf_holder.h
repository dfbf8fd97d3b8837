#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;

namespace Sip {
namespace Utils {

// Whether the server offers the session the busy lamp field: the lines of
// colleagues the user monitors. The server says so after sign-in, and may
// take it back.
class KELVO_EXPORT BlfHolder : public QObject
{
    Q_OBJECT
public:
    explicit BlfHolder(SessionManagerBase *session);

    bool isBlfAvailable() const { return m_Available; }

signals:
    // Every report of the server, also one that repeats the state.
    void blfControllerAvailable(bool available);

private:
    void onBlfAvailable(bool available);

    bool m_Available = false;
};

} // namespace Utils
} // namespace Sip
} // namespace Sessions
} // namespace Kelvo
