// The server's handling of the requests on one communication session of the
// signed-in user: the chat offered in it accepted or ignored, its conference
// ended, the session closed, its call pushed to an executive, the executive
// the user's calls go out for, contacts invited into it, a file sent in it.
// The server keeps each session's state by the session id the client gave
// it; a closed session takes no further request.
#include "server.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Sim {

namespace {

QString sessionIdOf(const QJsonObject &args)
{
    return args.value(QLatin1String("sessionId")).toString();
}

} // namespace

Server::SessionState Server::sessionState(const QString &sessionId) const
{
    return m_SessionStates.value(sessionId, SessionState::Open);
}

Server::Reply Server::checkOpenSession(const QJsonObject &args) const
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString id = sessionIdOf(args);
    if (id.isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("No session named."));
    if (sessionState(id) == SessionState::Closed)
        return Reply::failure(NotFound, QStringLiteral("The session is closed."));
    return Reply();
}

// Moves an open session to state. A closed one, or one without an id,
// refuses; one whose conference has ended can only be closed.
Server::Reply Server::changeSession(const QJsonObject &args, SessionState state)
{
    const Reply open = checkOpenSession(args);
    if (!open.ok())
        return open;
    const QString id = sessionIdOf(args);
    const SessionState current = sessionState(id);
    if (current == SessionState::ConferenceClosed && state != SessionState::Closed)
        return Reply::failure(NotFound, QStringLiteral("The conference has ended."));
    m_SessionStates.insert(id, state);
    return Reply();
}

Server::Reply Server::handleAcceptChat(const QJsonObject &args)
{
    return changeSession(args, SessionState::ChatAccepted);
}

Server::Reply Server::handleIgnoreChat(const QJsonObject &args)
{
    return changeSession(args, SessionState::ChatIgnored);
}

Server::Reply Server::handleCloseConference(const QJsonObject &args)
{
    return changeSession(args, SessionState::ConferenceClosed);
}

Server::Reply Server::handleCloseSession(const QJsonObject &args)
{
    return changeSession(args, SessionState::Closed);
}

// The contacts ("contacts", the client's ids) are invited into the session.
Server::Reply Server::handleAddParticipants(const QJsonObject &args)
{
    const Reply open = checkOpenSession(args);
    if (!open.ok())
        return open;
    if (args.value(QLatin1String("contacts")).toArray().isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("No contacts to add."));
    return Reply();
}

// A file ("name", "size") is offered to the other side of the session.
Server::Reply Server::handleTransferFile(const QJsonObject &args)
{
    const Reply open = checkOpenSession(args);
    if (!open.ok())
        return open;
    if (args.value(QLatin1String("name")).toString().isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("No file named."));
    return Reply();
}

// The call ("callId") leaves the user and goes to the executive on whose
// behalf the user took it: the user's side of it ends.
Server::Reply Server::handlePushCallToExecutive(const QJsonObject &args)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    if (m_World.contactLists.value(account->username).executives.isEmpty())
        return Reply::failure(MethodNotAllowed, QStringLiteral("The user serves no executive."));
    const QString callId = args.value(QLatin1String("callId")).toString();
    if (!m_Calls.contains(callId))
        return Reply::failure(NoSuchCall, QStringLiteral("No such call."));
    LOG_INFO << "Call " << callId << " goes to the executive";
    endCall(callId, false);
    return Reply();
}

// The user's calls go out on behalf of "executive" (a directory id), one of
// the executives the user serves; "" makes them the user's own again.
Server::Reply Server::handleSetExecutiveCallContact(const QJsonObject &args)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString executive = args.value(QLatin1String("executive")).toString();
    if (!executive.isEmpty()
        && !m_World.contactLists.value(account->username).executives.contains(executive))
        return Reply::failure(AccountExpired,
                              QStringLiteral("The user does not serve that executive."));
    m_ExecutiveCallContact = executive;
    LOG_INFO << "Calls go out on behalf of "
             << (executive.isEmpty() ? QStringLiteral("the user") : executive);
    return Reply{Ok, QString(), {{QStringLiteral("executive"), executive}}};
}

} // namespace Sim
} // namespace Kelvo
