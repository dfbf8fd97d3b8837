/*
 * Switches the feature actions on when the given sub-session becomes connected and off at a change
 * to another state; the state at construction is not reported.
 */
#include "kelvo/services/xmpp/xmpp_guest_handler.h"

#include "kelvo/sessions/sub_session.h"

namespace Kelvo {
namespace Services {
namespace Xmpp {

XmppGuestHandler::XmppGuestHandler(const Sessions::SubSession *xmpp, QObject *parent)
    : QObject(parent)
{
    connect(xmpp, &Sessions::SubSession::stateChanged, this,
            [this](const Sessions::SubSession *, Sessions::SubSession::State state) {
                emit enableFeatureActions(state == Sessions::SubSession::Connected);
            });
}

} // namespace Xmpp
} // namespace Services
} // namespace Kelvo
