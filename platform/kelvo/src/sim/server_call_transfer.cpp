// The server's handling of the user's calls leaving the user: transferred to
// a number or to the user's other call, parked on an extension, and the
// second call made to talk first before a transfer.
#include "server.h"

#include <quor/apache_logger.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Sim {

namespace {

// Dialled numbers go to the log only hashed.
QByteArray hashed(const QString &number)
{
    return QCryptographicHash::hash(number.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
}

// The dial action of a second call placed from the user's desk phone.
constexpr int s_DeskPhoneAction = 6;

} // namespace

// The call that "callId" names exactly, while it is connected; null otherwise.
const Server::Call *Server::callInProgress(const QJsonObject &args) const
{
    const auto call = m_Calls.constFind(args.value(QLatin1String("callId")).toString());
    return call != m_Calls.cend() && call->active ? &call.value() : nullptr;
}

// With "with" the two peers are joined with each other and both of the user's
// calls end; otherwise the peer is connected to "to" and the user's call ends.
Server::Reply Server::handleTransferCall(const QJsonObject &args)
{
    const Call *call = callInProgress(args);
    if (!call)
        return Reply::failure(NoSuchCall, QStringLiteral("No such call in progress."));
    const QString callId = call->id;
    const QString with = args.value(QLatin1String("with")).toString();
    if (!with.isEmpty()) {
        const Call *other = findCall(with);
        if (!other || other->id != with || callId == with || !other->active)
            return Reply::failure(NoSuchCall, QStringLiteral("Both calls must be in progress."));
        LOG_INFO << "Call " << callId << " transferred to call " << with;
        endCall(callId, false);
        endCall(with, false);
        return Reply();
    }
    const QString to = args.value(QLatin1String("to")).toString().trimmed();
    if (to.isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("No number to transfer to."));
    LOG_INFO << "Call " << callId << " transferred to number " << hashed(to);
    endCall(callId, false);
    return Reply{Ok, QString(), {{QStringLiteral("to"), to}}};
}

// The peer of the user's other call ("with") joins the call: that call ends
// for the user, the call goes on as a conference with the joined peers and
// is no longer on hold.
Server::Reply Server::handleAddToConference(const QJsonObject &args)
{
    const Call *call = callInProgress(args);
    const QString with = args.value(QLatin1String("with")).toString();
    const Call *other = findCall(with);
    if (!call || !other || other->id != with || call->id == with || !other->active)
        return Reply::failure(NoSuchCall, QStringLiteral("Both calls must be in progress."));
    const QString callId = call->id;
    const QString peer = other->peer;
    Call &conference = m_Calls[callId];
    conference.held = false;
    conference.joined.append(peer);
    const DirectoryEntry *user = findUser(peer);
    LOG_INFO << "Call " << with << " joined to call " << callId;
    endCall(with, false);
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("peer"), user ? user->jid : peer},
                  {QStringLiteral("name"), user ? user->displayName() : peer},
                  {QStringLiteral("joined"), QJsonArray::fromStringList(conference.joined)}}};
}

// The call ends for the user and waits on the extension (empty: the user's
// own) until it is retrieved; one parked call per extension.
Server::Reply Server::handleParkCall(const QJsonObject &args)
{
    const Call *call = callInProgress(args);
    if (!call)
        return Reply::failure(NoSuchCall, QStringLiteral("No such call in progress."));
    const QString callId = call->id;
    const QString extension = args.value(QLatin1String("extension")).toString();
    if (!std::all_of(extension.cbegin(), extension.cend(), [](QChar c) { return c.isDigit(); }))
        return Reply::failure(BadRequest, QStringLiteral("An extension has digits only."));
    if (m_ParkedCalls.contains(extension))
        return Reply::failure(Busy, QStringLiteral("A call is parked there already."));
    m_ParkedCalls.insert(extension, call->peer);
    LOG_INFO << "Call " << callId << " parked on "
             << (extension.isEmpty() ? QStringLiteral("the own extension") : extension);
    endCall(callId, false);
    return Reply{Ok, QString(), {{QStringLiteral("extension"), extension}}};
}

// A second call for another one (to talk first before a transfer, or to
// join a conference) needs that call in progress; the desk phone cannot
// place one for the client here.
Server::Reply Server::refuseSecondCall(const QJsonObject &args, const QString &key) const
{
    const QString first = args.value(key).toString();
    const auto call = m_Calls.constFind(first);
    if (call == m_Calls.cend() || !call->active)
        return Reply::failure(NoSuchCall, QStringLiteral("The call it is for is not in progress."));
    if (args.value(QLatin1String("action")).toInt() == s_DeskPhoneAction) {
        LOG_WARNING << "A second call from the desk phone is not served by this server";
        return Reply::failure(NotServed,
                              QStringLiteral("Second calls from the desk phone are not served."));
    }
    return Reply();
}

QStringList Server::callParties(const QString &callId) const
{
    const auto call = m_Calls.constFind(callId);
    if (call == m_Calls.cend() || !call->active)
        return {};
    return QStringList{call->peer} + call->joined;
}

} // namespace Sim
} // namespace Kelvo
