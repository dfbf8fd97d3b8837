// The server's handling of what changes during a signed-in session: the
// microphone of a call, the own share, the own personal room, the
// configuration fetched again, and the share, busy-lamp-field, configuration
// and mute events.
#include "server.h"

#include "kelvo/configuration/config_item.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

namespace Kelvo {
namespace Sim {

Server::Reply Server::handleSetMute(const QJsonObject &args)
{
    const Call *call = findCall(args.value(QLatin1String("call")).toString());
    if (!call || !call->active)
        return Reply::failure(NoSuchCall, QStringLiteral("No such call in progress."));
    if (!args.value(QLatin1String("muted")).isBool())
        return Reply::failure(BadRequest, QStringLiteral("Mute or unmute?"));
    return Reply();
}

// The user's own share starts or ends: the session hears of it after the
// answer, as of a share event.
Server::Reply Server::handleShare(const QJsonObject &args)
{
    const QString op = args.value(QLatin1String("op")).toString();
    if (op == QLatin1String("start") || op == QLatin1String("stop")) {
        const bool active = op == QLatin1String("start");
        push(this, [this, active] { emit shareStateChanged(active); });
    }
    return Reply();
}

// Another meeting platform's share is joined at the address it was offered with.
Server::Reply Server::handleAcceptExternalShare(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QUrl url(args.value(QLatin1String("url")).toString());
    if (!url.isValid() || url.scheme() != QLatin1String("https"))
        return Reply::failure(BadRequest, QStringLiteral("No share at that address."));
    return Reply();
}

// Asking for access puts the user in the moderator's waiting list; giving up
// closes the room for the user.
Server::Reply Server::handleChangeRoomApprovalState(const QJsonObject &args)
{
    // The admission states as the client library numbers them.
    const int waitingForApproval = 2;
    const int closed = 7;
    const int state = args.value(QLatin1String("approved")).toBool() ? waitingForApproval : closed;
    const QJsonObject event{{QStringLiteral("sessionId"), args.value(QLatin1String("sessionId"))},
                            {QStringLiteral("state"), state}};
    push(this, [this, event] { emit shareEvent(QStringLiteral("roomApproval"), event); });
    return Reply();
}

// The user's own room opens by its group chat; another user's room is not
// served this way.
Server::Reply Server::handleStartMyRoom(const QJsonObject &args)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    if (!configurationJson(*account)
             .value(QString::number(Configuration::ConfigItem::MyRoom))
             .toBool())
        return Reply::failure(MethodNotAllowed, QStringLiteral("The account has no My Room."));
    if (!args.value(QLatin1String("room")).toString().isEmpty())
        return Reply::failure(NotServed, QStringLiteral("Only the own room can be started."));
    const DirectoryEntry *own = ownEntry(*account);
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("chat"), myRoomChatOf(own ? own->jid : account->username)},
                  {QStringLiteral("invited"), QJsonArray::fromStringList(m_MyRoomInvited)}}};
}

// The account's configuration as it stands now.
Server::Reply Server::handleFetchConfiguration(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    return Reply{Ok, QString(), {{QStringLiteral("configuration"), configurationJson(*account)}}};
}

void Server::carryOutSessionStateEvent(const WorldEvent &event)
{
    switch (event.kind) {
    case WorldEvent::ShareState:
        emit shareStateChanged(event.active);
        break;
    case WorldEvent::BlfAvailable:
        emit blfAvailable(event.available);
        break;
    case WorldEvent::ConfigUpdated: {
        Account *account = m_World.findAccount(m_SignedIn);
        QJsonObject items;
        for (auto it = event.configuration.begin(); it != event.configuration.end(); ++it) {
            if (account)
                account->configuration.insert(it.key(), it.value());
            items.insert(QString::number(it.key()), QJsonValue::fromVariant(it.value()));
        }
        emit sessionConfigurationRenewed(items);
        break;
    }
    case WorldEvent::MicrophoneMuted:
        if (const Call *call = findCall(event.call))
            emit microphoneMutedChanged(call->id, event.muted);
        else
            LOG_WARNING << "Server event microphoneMuted dropped: no call " << event.call;
        break;
    case WorldEvent::PlexaVisibility:
        if (const Call *call = findCall(event.call))
            emit plexaVisibilityChanged(call->id, event.visible);
        else
            LOG_WARNING << "Server event plexaVisibility dropped: no call " << event.call;
        break;
    default:
        break;
    }
}

} // namespace Sim
} // namespace Kelvo
