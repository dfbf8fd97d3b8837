/*
 * Folds two session signals into one enabled state. The slots and the constructor write the
 * connected and reconnecting flags through update, which emits sessionEnabled only when the
 * combined result flips. Enablers added with connect get the present state at once and the flips
 * afterwards.
 */
#include "session_state_watcher_enabler.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"

#include <kelvo/sessions/session_manager_base.h>
#include <quor/checks.h>

namespace Utils {

using Kelvo::Sessions::SessionManagerBase;
using Kelvo::Sessions::SubSession;

SessionStateWatcherEnabler::SessionStateWatcherEnabler(SessionManagerBase *session, int kind,
                                                       QObject *parent)
    : QObject(parent)
    , m_Kind(kind)
{
    CHECK_RETURN(session);
    CONNECT(session, &SessionManagerBase::subSessionStateChanged, this,
            &SessionStateWatcherEnabler::cbSubSessionStateChanged);
    CONNECT(session, &SessionManagerBase::reconnectionStateChanged, this,
            &SessionStateWatcherEnabler::cbReconnectionStateChanged);
    // The flags start as not connected and reconnecting, so the state starts disabled. For a
    // running session the first call still leaves it disabled and the second enables it. Any
    // session state but Connected counts as reconnecting.
    setConnected(initiallyConnected(session, kind));
    setReconnecting(session->getState() != SessionManagerBase::Connected);
}

void SessionStateWatcherEnabler::connect(AggregationEnabler *enabler)
{
    if (!enabler) {
        LOG_ERROR << "(enabler)"
                  << " failed. "
                  << "\"Signal receiver must not be NULL because it causes a crash.\"";
        return;
    }
    // Needed because sessionEnabled is sent only on a flip, so an enabler added later would
    // otherwise not learn the present state.
    enabler->setEnabledBySender(isEnabled(), this);
    CONNECT(this, &SessionStateWatcherEnabler::sessionEnabled, enabler,
            &AggregationEnabler::setEnabled);
}

bool SessionStateWatcherEnabler::isEnabled() const
{
    return m_Connected && !m_Reconnecting;
}

void SessionStateWatcherEnabler::cbSubSessionStateChanged(const SubSession *subSession, int state)
{
    // News of other kinds is ignored. Any state but Connected clears the flag.
    if (subSession && int(subSession->getType()) == m_Kind)
        setConnected(state == SubSession::Connected);
}

void SessionStateWatcherEnabler::cbReconnectionStateChanged(bool reconnecting)
{
    setReconnecting(reconnecting);
}

// An absent sub-session, or a disabled one of the first two kinds, blocks nothing.
bool SessionStateWatcherEnabler::initiallyConnected(const SessionManagerBase *session, int kind)
{
    const SubSession *subSession = session->getSubSession(kind);
    // A disabled Sip or Xmpp sub-session counts as connected, while a disabled Jask one is judged
    // by its state below.
    if (!subSession || (kind != Jask && !subSession->isEnabled()))
        return true;
    return subSession->getState() == SubSession::Connected;
}

void SessionStateWatcherEnabler::setConnected(bool connected)
{
    update(m_Connected, connected);
}

void SessionStateWatcherEnabler::setReconnecting(bool reconnecting)
{
    update(m_Reconnecting, reconnecting);
}

void SessionStateWatcherEnabler::update(bool &flag, bool value)
{
    // flag refers to one of the two members, so isEnabled can differ before and after the
    // assignment. Losing the connection while already reconnecting gives false both times and
    // sends nothing.
    const bool before = isEnabled();
    flag = value;
    if (isEnabled() != before)
        emit sessionEnabled(isEnabled());
}

} // namespace Utils
