/*
 * Ties a fixed list of action ids to one sub-session: a listed id is allowed only while that
 * sub-session exists and is Connected, and an unlisted id is allowed regardless. A switch of
 * sub-session, a state change or its destruction emits enabledStatesChanged, the cue to ask
 * allows() again.
 */
#include "kelvo/actions/single_session_enabler.h"

#include "kelvo/actions/provider.h"
#include "kelvo/sessions/sub_session.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Actions {

SingleSessionEnabler::SingleSessionEnabler(const Sessions::SubSession *subSession,
                                           const QList<Action::Id> &ids, Provider *provider)
    : QObject(provider)
    , m_Ids(ids)
{
    follow(subSession);
}

bool SingleSessionEnabler::allows(Action::Id id) const
{
    return !m_Ids.contains(id)
        || (m_SubSession && m_SubSession->getState() == Sessions::SubSession::Connected);
}

const Sessions::SubSession *SingleSessionEnabler::subSession() const
{
    return m_SubSession;
}

void SingleSessionEnabler::onSubSessionChanged(const Sessions::SubSession *subSession)
{
    if (subSession == m_SubSession)
        return;
    // Must come before follow(): a connection left on the old sub-session would, on its
    // destruction, null the pointer to the new one.
    if (m_SubSession)
        disconnect(m_SubSession, nullptr, this, nullptr);
    follow(subSession);
    emit enabledStatesChanged();
}

void SingleSessionEnabler::follow(const Sessions::SubSession *subSession)
{
    m_SubSession = subSession;
    if (!subSession) {
        LOG_INFO << "Actions wait for a sub-session: none yet";
        return;
    }
    connect(subSession, &Sessions::SubSession::stateChanged, this,
            &SingleSessionEnabler::enabledStatesChanged);
    connect(subSession, &QObject::destroyed, this, [this] {
        m_SubSession = nullptr;
        emit enabledStatesChanged();
    });
}

} // namespace Actions
} // namespace Kelvo
