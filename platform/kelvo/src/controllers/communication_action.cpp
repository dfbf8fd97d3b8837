/*
 * A QAction that carries an action id and two sessions, the one it belongs to and another one
 * involved, so that code handling the action can ask it which sessions are concerned.
 */
#include "kelvo/controllers/communication_action.h"

#include "kelvo/controllers/communication_session.h"

namespace Kelvo {
namespace Controllers {

CommunicationAction::CommunicationAction(const QString &label, int actionId,
                                         CommunicationSession *session, CommunicationSession *other,
                                         QObject *parent)
    : QAction(label, parent)
    , m_ActionId(actionId)
    , m_Session(session)
    , m_Other(other)
{ }

CommunicationSession *CommunicationAction::getSession() const
{
    return m_Session;
}

CommunicationSession *CommunicationAction::getOtherSession() const
{
    return m_Other;
}

} // namespace Controllers
} // namespace Kelvo
