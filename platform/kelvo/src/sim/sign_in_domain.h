#pragma once

#include "server_domain.h"

namespace Kelvo {
namespace Sim {

// Signing in and the signed-in session: the library's start and its notices,
// the password and its expiry, sign-in refusals the world scripts, the
// session's configuration, and what ends or troubles the session (session
// errors, forced logouts, lost connections, the application asked to close).
class SignInDomain : public ServerDomain
{
public:
    using ServerDomain::ServerDomain;

    void registerWith(RequestTable &requests, EventRoutes &events) override;

private:
    Reply handleInitialize(const QJsonObject &args);
    Reply handleSignIn(const QJsonObject &args);
    Reply handleSignOut(const QJsonObject &args);
    Reply handleChangePassword(const QJsonObject &args);
    Reply handleRequestLoginToken(const QJsonObject &args);
    Reply handleFetchServerAddress(const QJsonObject &args);
    Reply handleFetchConfiguration(const QJsonObject &args);
    // The presence steps of the world's peers, on the session's own timers.
    void schedulePeerPresence();

    // What ends the session: a session error that disconnects, a forced logout, a close.
    void carryOutSessionEnd(const WorldEvent &event);
    // Reports of the signed-in session that change nothing on the server.
    void carryOutSessionNotice(const WorldEvent &event);
    // The password's expiry and the account's configuration changed by the server.
    void carryOutAccountChange(const WorldEvent &event);
    // What reaches the client whether or not anybody is signed in.
    void carryOutClientNotice(const WorldEvent &event);
    void carryOutSignInFailure(const WorldEvent &event);
};

} // namespace Sim
} // namespace Kelvo
