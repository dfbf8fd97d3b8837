/*
 * Carries a client's session from sign-in to its end and tells the client about scripted session
 * events. Requests arrive through the handle methods, which check or change the shared ServerState
 * and answer with a Reply; world events arrive through the carryOut methods, which update that
 * state where needed and then emit a signal of the server. A successful sign-in first ends the
 * events of the session before it, then sets the signed-in account, and only then starts the new
 * session's events. Every way of ending a session here goes through handleSignOut(). Scripted
 * refusals are queued by one event and used up by later sign-ins.
 */
#include "sign_in_domain.h"

#include "server.h"

#include <quor/apache_logger.h>

#include <QtCore/QUuid>

namespace Kelvo {
namespace Sim {

// Of the notices accepted here, none asks the server for a change: the steps
// of starting the library and reaching the server ("createProxyInitializer",
// "discover", "updateServiceDiscovery", and "startSubSession" and
// "stopSubSession", whose connection state is the client's), credentials
// handed to a proxy ("proxyCredentials"), what the user answered to a window
// the client showed ("pwdUpdateFailedOrCancelled", "pwdUpdateSuccessful",
// "disclaimerAccepted", "disclaimerRejected", "callProtocolQueryResponse"; the
// client keeps the answer where it needs one) and "quit".
void SignInDomain::registerWith(RequestTable &requests, EventRoutes &events)
{
    requests.add(QStringLiteral("initialize"), this, &SignInDomain::handleInitialize,
                 RequestTable::Needs::RulesOnly);
    requests.accept({"createProxyInitializer", "discover", "proxyCredentials",
                     "pwdUpdateFailedOrCancelled", "pwdUpdateSuccessful", "disclaimerAccepted",
                     "disclaimerRejected", "callProtocolQueryResponse", "quit", "startSubSession",
                     "stopSubSession", "updateServiceDiscovery"});
    requests.add(QStringLiteral("signIn"), this, &SignInDomain::handleSignIn);
    requests.add(QStringLiteral("changePassword"), this, &SignInDomain::handleChangePassword);
    // Cancelling, signing out and shutting down share one handler, since each has to leave nobody
    // signed in and no session events pending.
    requests.add(QStringLiteral("cancelSignIn"), this, &SignInDomain::handleSignOut);
    requests.add(QStringLiteral("signOut"), this, &SignInDomain::handleSignOut);
    requests.add(QStringLiteral("shutdown"), this, &SignInDomain::handleSignOut);
    requests.add(QStringLiteral("requestLoginToken"), this, &SignInDomain::handleRequestLoginToken);
    requests.add(QStringLiteral("fetchServerAddress"), this,
                 &SignInDomain::handleFetchServerAddress);
    requests.add(QStringLiteral("fetchConfigTriggeredByMenu"), this,
                 &SignInDomain::handleFetchConfiguration);

    events.add({WorldEvent::SessionError, WorldEvent::ForcedLogout, WorldEvent::CloseSession}, this,
               &SignInDomain::carryOutSessionEnd);
    events.add({WorldEvent::XmppDisconnect, WorldEvent::XmppReconnect,
                WorldEvent::ShowConfigureUpdateDialog, WorldEvent::KeyStorageError,
                WorldEvent::SubSessionState, WorldEvent::AutoReconfigureAvailable,
                WorldEvent::ConfigUpdated},
               this, &SignInDomain::carryOutSessionNotice);
    // These are routed without needs, so carryOutAccountChange() has to check for a signed-in
    // account itself.
    events.add({WorldEvent::PasswordExpired, WorldEvent::ConfigurationChange}, this,
               &SignInDomain::carryOutAccountChange, EventRoutes::Needs::Nothing);
    events.add({WorldEvent::CredentialsUpdateNeeded, WorldEvent::ShowDisclaimerDialog,
                WorldEvent::CloseApplication, WorldEvent::ProxyCredentialsRequest,
                WorldEvent::NetworkState, WorldEvent::DesktopVisible},
               this, &SignInDomain::carryOutClientNotice, EventRoutes::Needs::Nothing);
    events.add({WorldEvent::SignInFailure}, this, &SignInDomain::carryOutSignInFailure,
               EventRoutes::Needs::Nothing);
}

// The client initialised: the server starts serving it.
SignInDomain::Reply SignInDomain::handleInitialize(const QJsonObject &)
{
    // Serving begins here and not at sign-in, so events that need no session can reach a client
    // that has not signed in yet.
    m_Server.start();
    return Reply();
}

// The checks run in a fixed order and the first that fails decides the answer: a wrong password on
// a locked account is reported as WrongPassword, not AccountLocked. Each refusal returns before
// any session state is touched, so a failed attempt leaves an existing session as it was.
SignInDomain::Reply SignInDomain::handleSignIn(const QJsonObject &args)
{
    // A scripted refusal answers exactly one attempt, before the user name is even looked up. With
    // two queued, the first two sign-ins fail whatever their credentials, and the third is checked
    // normally.
    if (!m_State.signInFailures.isEmpty())
        return m_State.signInFailures.dequeue();
    const Account *account = m_State.world.findAccount(text(args, "username"));
    if (!account)
        return Reply::failure(ServerLink::NotFound, QStringLiteral("The user is not known."));
    // signInMethods is a set of flags, so an account may allow other methods beside the password;
    // only the Password bit matters here.
    if (!(account->signInMethods & Account::Password))
        return Reply::failure(
            ServerLink::MethodNotAllowed,
            QStringLiteral("The account signs in with single sign-on or a smart card."));
    if (text(args, "password") != account->password)
        return Reply::failure(ServerLink::WrongPassword, QStringLiteral("The password is wrong."));
    if (account->locked)
        return Reply::failure(ServerLink::AccountLocked, QStringLiteral("The account is locked."));
    if (account->expired)
        return Reply::failure(ServerLink::AccountExpired,
                              QStringLiteral("The account has expired."));
    if (account->passwordExpired)
        return Reply::failure(ServerLink::PasswordExpired,
                              QStringLiteral("The password has expired."));

    // This must come before fireAnchor() and schedulePeerPresence() below, or it would end the
    // events that they start for the new session.
    m_Server.endSessionEvents();
    // Set before the anchor fires, because requireSession() drops events while this is empty.
    m_State.signedIn = account->username;
    const DirectoryEntry *own = m_State.ownEntry(*account);
    // The key has the form userKey() gives, the directory id or else the name in lower case, so
    // that presenceOf() finds the record. Only the state is replaced; a status text already in the
    // record stays.
    m_State.presence[own ? own->id : account->username.toLower()].state = account->presence;
    // The reply is put together before the anchor fires, so it shows the account as it was at
    // sign-in, and the account pointer is not used after events have had a chance to run.
    Reply reply;
    reply.result
        = {{QStringLiteral("username"), account->username},
           {QStringLiteral("displayName"),
            account->displayName.isEmpty() && own ? own->displayName() : account->displayName},
           {QStringLiteral("jid"), own ? own->jid : account->username},
           {QStringLiteral("passwordExpiresInDays"), account->passwordExpiresInDays},
           {QStringLiteral("configuration"), m_State.configurationJson(*account)},
           // The region the client reads the account's numbers in.
           {QStringLiteral("country"), m_State.world.country}};
    m_Server.fireAnchor(WorldEvent::AfterSignIn);
    schedulePeerPresence();
    return reply;
}

// Plays out the presence changes scripted for the directory's users, the signed-in one included if
// that entry has any. Each delay is handed over as it stands and not added to the one before:
// steps of 5000 and 8000 ms are scheduled with 5000 and 8000, not 5000 and 13000.
void SignInDomain::schedulePeerPresence()
{
    for (const DirectoryEntry &entry : qAsConst(m_State.world.directory)) {
        for (const PeerBehaviour::PresenceStep &step : entry.behaviour.presenceChanges) {
            WorldEvent change;
            change.kind = WorldEvent::PresenceChange;
            change.from = entry.id;
            change.presence = step.state;
            change.text = step.text;
            // Scheduled within the session, so that endSessionEvents() stops the steps still to
            // come when the user signs out or signs in again.
            m_Server.scheduleInSession(change, step.afterMs);
        }
    }
}

// Succeeds even when nobody is signed in, so it can be repeated without harm. The events are ended
// first so that none of them is left to run against the emptied state.
SignInDomain::Reply SignInDomain::handleSignOut(const QJsonObject &)
{
    m_Server.endSessionEvents();
    m_State.signOut();
    return Reply();
}

// The signed-in user's password changes when the current one is right.
SignInDomain::Reply SignInDomain::handleChangePassword(const QJsonObject &args)
{
    Account *account = m_State.signedInAccount();
    // An account whose password has expired is refused by handleSignIn(), so its user must be able
    // to change the password without a session, naming the account instead. When someone is signed
    // in, their account is used and "username" is ignored.
    if (!account)
        account = m_State.world.findAccount(text(args, "username"));
    if (!account)
        return Reply::failure(ServerLink::NotFound, QStringLiteral("The user is not known."));
    if (text(args, "oldPassword") != account->password)
        return Reply::failure(ServerLink::WrongPassword,
                              QStringLiteral("The current password is wrong."));
    if (text(args, "newPassword").isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("The new password is empty."));
    // The account is the one inside the world, so the new password holds for later sign-ins until
    // another world is installed. Clearing the flag lets handleSignIn() pass its expiry check
    // again.
    account->password = text(args, "newPassword");
    account->passwordExpired = false;
    return {};
}

// A one-time login token of the signed-in user for another service; the
// token is the server's secret and never journaled.
SignInDomain::Reply SignInDomain::handleRequestLoginToken(const QJsonObject &)
{
    if (m_State.signedIn.isEmpty())
        return Reply::failure(ServerLink::NotSignedIn, QStringLiteral("Not signed in."));
    Reply reply;
    // The token is 32 hexadecimal digits followed directly by an id such as "t-7". The id takes a
    // number from the counter that all ids of the run share.
    reply.result
        = {{QStringLiteral("token"),
            QUuid::createUuid().toString(QUuid::Id128) + m_State.nextId(QStringLiteral("t"))}};
    return reply;
}

// Does not look at the session, so the address can be asked for before sign-in.
SignInDomain::Reply SignInDomain::handleFetchServerAddress(const QJsonObject &)
{
    return Reply{
        ServerLink::Ok, QString(), {{QStringLiteral("address"), m_State.world.serverAddress}}};
}

// The account's configuration as it stands now.
SignInDomain::Reply SignInDomain::handleFetchConfiguration(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    // Merged anew on each request, so it includes the items that ConfigUpdated and
    // ConfigurationChange events have written to the account since sign-in.
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("configuration"), m_State.configurationJson(*account)}}};
}

// In each case the state is cleared before the signal goes out, so a receiver that is called
// directly already finds nobody signed in.
void SignInDomain::carryOutSessionEnd(const WorldEvent &event)
{
    switch (event.kind) {
    case WorldEvent::SessionError:
        // Only a disconnected state ends the session; an error with any other state is reported
        // while the user stays signed in.
        if (event.sessionState == WorldEvent::DisconnectedState)
            handleSignOut({});
        emit m_Server.sessionError(event.sessionState, event.sessionError);
        break;
    case WorldEvent::ForcedLogout:
        handleSignOut({});
        emit m_Server.forcedLogout(event.isFromQuillon);
        break;
    case WorldEvent::CloseSession:
        handleSignOut({});
        emit m_Server.sessionEnded();
        break;
    default:
        break;
    }
}

void SignInDomain::carryOutSessionNotice(const WorldEvent &event)
{
    switch (event.kind) {
    case WorldEvent::XmppDisconnect:
    case WorldEvent::XmppReconnect:
        // Both events share one signal: true for a reconnect, false for a disconnect.
        emit m_Server.xmppConnectionChanged(event.kind == WorldEvent::XmppReconnect);
        break;
    case WorldEvent::ShowConfigureUpdateDialog:
        emit m_Server.configurationChanged();
        break;
    case WorldEvent::KeyStorageError:
        emit m_Server.keyStorageError(event.keyType);
        break;
    case WorldEvent::SubSessionState:
        emit m_Server.subSessionStateRequested(event.subSession, event.up);
        break;
    case WorldEvent::AutoReconfigureAvailable:
        emit m_Server.autoReconfigureAvailable();
        break;
    // The items are stored in the account as well as sent, so that a later
    // handleFetchConfiguration() agrees with what the client was told. The signal carries just
    // this event's items, not the whole configuration, and is emitted even when there is no
    // account to store them in.
    case WorldEvent::ConfigUpdated: {
        Account *account = m_State.signedInAccount();
        QJsonObject items;
        for (auto it = event.configuration.begin(); it != event.configuration.end(); ++it) {
            if (account)
                account->configuration.insert(it.key(), it.value());
            items.insert(QString::number(it.key()), QJsonValue::fromVariant(it.value()));
        }
        emit m_Server.sessionConfigurationRenewed(items);
        break;
    }
    default:
        break;
    }
}

// Without a signed-in account the change is dropped (and logged).
void SignInDomain::carryOutAccountChange(const WorldEvent &event)
{
    Account *account = m_State.signedInAccount();
    if (!account) {
        // Called for its log line; the result is not needed, as the event is dropped either way.
        m_State.requireSession(event);
        return;
    }
    if (event.kind == WorldEvent::PasswordExpired) {
        account->passwordExpiresInDays = event.days;
        // The second argument says whether this is only a notice: 3 days left gives true, while
        // -1, a password already past its date, gives false.
        emit m_Server.credentialsUpdateNeeded(event.days, event.days >= 0);
        return;
    }
    for (auto it = event.configuration.begin(); it != event.configuration.end(); ++it)
        account->configuration.insert(it.key(), it.value());
    // Unlike sessionConfigurationRenewed(), this signal carries no items; a receiver that wants
    // the new values has to fetch the configuration.
    emit m_Server.configurationChanged();
}

// Passes each event on as a signal and changes nothing in the server's state.
// CredentialsUpdateNeeded therefore leaves the account's days until expiry alone, whereas
// PasswordExpired in carryOutAccountChange() stores them.
void SignInDomain::carryOutClientNotice(const WorldEvent &event)
{
    switch (event.kind) {
    case WorldEvent::CredentialsUpdateNeeded:
        emit m_Server.credentialsUpdateNeeded(event.days, event.onlyNotify);
        break;
    case WorldEvent::ShowDisclaimerDialog:
        emit m_Server.disclaimerRequested();
        break;
    case WorldEvent::CloseApplication:
        LOG_INFO << "The server asks the application to close";
        emit m_Server.closeApplication();
        break;
    case WorldEvent::ProxyCredentialsRequest:
        emit m_Server.proxyCredentialsRequested(event.host, event.port);
        break;
    case WorldEvent::NetworkState:
        emit m_Server.networkStateChanged(event.available);
        break;
    case WorldEvent::DesktopVisible:
        emit m_Server.desktopVisibleChanged(event.visible);
        break;
    default:
        break;
    }
}

// The next sign-in is refused with the scripted session error.
void SignInDomain::carryOutSignInFailure(const WorldEvent &event)
{
    Reply refusal = Reply::failure(ServerLink::ScriptedRefusal, QStringLiteral("Sign-in refused."));
    refusal.result = {{QStringLiteral("sessionError"), event.sessionError},
                      {QStringLiteral("pivCard"), event.pivCard}};
    // Queued rather than kept as a single value, so that several events refuse as many sign-ins,
    // in the order they occurred. signOut() leaves the queue alone.
    m_State.signInFailures.enqueue(refusal);
}

} // namespace Sim
} // namespace Kelvo
