#pragma once

#include "kelvo/actions/action_data.h"

#include <QtCore/QList>
#include <QtCore/QObject>

namespace Kelvo {
namespace Controllers {

class CommunicationSession;

// The actions a session offers as a source of actions: the call with its
// peer in its forms, following the state of the session's call.
class SessionCallActions : public QObject
{
    Q_OBJECT
public:
    // session: the session offering the actions; it owns this.
    explicit SessionCallActions(CommunicationSession *session);

    QList<Actions::ActionData> list() const;

private:
    const CommunicationSession *const m_Session;
};

} // namespace Controllers
} // namespace Kelvo
