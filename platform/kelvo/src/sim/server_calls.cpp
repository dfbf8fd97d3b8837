// The server's handling of what communication sessions ask of it beyond the
// calls themselves: the account's limit of open sessions and its feature
// codes, and the presence a session follows.
#include "server.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sim {

// The signed-in account's limit of open communication sessions (0: none).
Server::Reply Server::handleFetchMaxCommunications(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    return Reply{
        Ok, QString(), {{QStringLiteral("max"), account ? account->maxCommunications : 0}}};
}

Server::Reply Server::handleFetchCallRecordingMode(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    return Reply{
        Ok, QString(), {{QStringLiteral("mode"), account ? account->callRecordingMode : 0}}};
}

// Recording runs in an established call only: "start" and "resume" record,
// "pause" pauses a recording, "stop" ends it. The answer carries the state.
Server::Reply Server::handleRecordCall(const QJsonObject &args)
{
    Call *call = findCall(args.value(QLatin1String("callId")).toString());
    if (!call || !call->active || call->held)
        return Reply::failure(NoSuchCall, QStringLiteral("No such call in progress."));
    const QString op = args.value(QLatin1String("op")).toString();
    int state = -1;
    if (op == QLatin1String("start") && call->recording == 0)
        state = 1;
    else if (op == QLatin1String("pause") && call->recording == 1)
        state = 2;
    else if (op == QLatin1String("resume") && call->recording == 2)
        state = 1;
    else if (op == QLatin1String("stop") && call->recording != 0)
        state = 0;
    if (state < 0)
        return Reply::failure(BadRequest,
                              QStringLiteral("Recording cannot %1 now.").arg(op.toHtmlEscaped()));
    call->recording = state;
    return Reply{Ok, QString(), {{QStringLiteral("state"), state}}};
}

// The codes the account dials to retrieve a parked call and to pull a call.
Server::Reply Server::handleFetchFeatureCodes(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("retrieveParkedCall"), account->retrieveParkedCallCode},
                  {QStringLiteral("pullCall"), account->pullCallCode},
                  {QStringLiteral("callPickup"), account->callPickupCode}}};
}

// A session follows (watch true) or stops following the presence of its
// peer; the peer must be a user of the world.
Server::Reply Server::handleWatchPresence(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString contact = args.value(QLatin1String("contact")).toString();
    if (!findUser(contact))
        return Reply::failure(NotFound, QStringLiteral("No such user."));
    if (!args.value(QLatin1String("watch")).isBool())
        return Reply::failure(BadRequest, QStringLiteral("Watch or not?"));
    return Reply{Ok, QString(), {{QStringLiteral("presence"), presenceOf(contact)}}};
}

} // namespace Sim
} // namespace Kelvo
