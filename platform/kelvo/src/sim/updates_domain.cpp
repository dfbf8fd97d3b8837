// The server's handling of updates, of what the client's web views and
// banners learn of it, and of the add-ins on the local API.
#include "updates_domain.h"

#include "server.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sim {

// Accepted without a change: the user's answers to an offered update, what
// the client tells add-ins ("webTabOpened"), the screen-view analytics
// ("screenView") and the branding download ("downloadBrandingImages": the
// images are the world's own files).
void UpdatesDomain::registerWith(RequestTable &requests, EventRoutes &events)
{
    requests.add(QStringLiteral("checkForUpdate"), this, &UpdatesDomain::handleCheckForUpdate);
    requests.add(QStringLiteral("updateTriggered"), this, &UpdatesDomain::handleUpdateTriggered);
    requests.add(QStringLiteral("fetchUpdateAvailable"), this,
                 &UpdatesDomain::handleFetchUpdateAvailable);
    requests.add(QStringLiteral("setConnectorState"), this,
                 &UpdatesDomain::handleSetConnectorState);
    requests.add(QStringLiteral("plexaLogin"), this, &UpdatesDomain::handlePlexaLogin);
    requests.add(QStringLiteral("fetchPasswordExpiry"), this,
                 &UpdatesDomain::handleFetchPasswordExpiry);
    requests.add(QStringLiteral("fetchUrlReloadPolicy"), this,
                 &UpdatesDomain::handleFetchUrlReloadPolicy);
    requests.accept({"updateRejected", "updateVersionSkipped", "webTabOpened", "screenView",
                     "downloadBrandingImages"});

    events.add({WorldEvent::NewVersion, WorldEvent::NoNewUpdate, WorldEvent::DownloadInProgress,
                WorldEvent::UpdateDownloadError, WorldEvent::ErrorInStartingUpdater},
               this, &UpdatesDomain::carryOutUpdateEvent, EventRoutes::Needs::Nothing);
    events.add({WorldEvent::ConnectorAdded, WorldEvent::ConnectorRemoved}, this,
               &UpdatesDomain::carryOutConnectorEvent, EventRoutes::Needs::Nothing);
    events.add({WorldEvent::ApiOpenWebTab, WorldEvent::ApiUpdateWebTab, WorldEvent::ApiCloseWebTab,
                WorldEvent::ApiCallVoicemail},
               this, &UpdatesDomain::carryOutApiCommand);
}

UpdatesDomain::Reply UpdatesDomain::handleCheckForUpdate(const QJsonObject &args)
{
    offerLatestUpdate(args.value(QStringLiteral("triggeredByMenu")).toBool());
    if (m_State.world.updates.isEmpty())
        return Reply{ServerLink::Ok, QString(), {{QStringLiteral("found"), false}}};
    const AvailableUpdate &update = m_State.world.updates.last();
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("found"), true},
                  {QStringLiteral("version"), update.version},
                  {QStringLiteral("url"), update.url},
                  {QStringLiteral("mandatory"), update.mandatory},
                  {QStringLiteral("isAlreadyDownloaded"), update.isAlreadyDownloaded}}};
}

void UpdatesDomain::offerLatestUpdate(bool triggeredByMenu)
{
    if (m_State.world.updates.isEmpty()) {
        emit m_Server.noNewUpdate();
        return;
    }
    const AvailableUpdate &update = m_State.world.updates.last();
    emit m_Server.newVersionFound(update.version, update.url, update.mandatory,
                                  update.isAlreadyDownloaded, true, triggeredByMenu);
}

// Nothing is downloaded or run here: the reply says which version was meant
// and whether its package counts as downloaded already.
UpdatesDomain::Reply UpdatesDomain::handleUpdateTriggered(const QJsonObject &)
{
    if (m_State.world.updates.isEmpty())
        return Reply::failure(ServerLink::NotFound,
                              QStringLiteral("The server offers no new version."));
    const AvailableUpdate &update = m_State.world.updates.last();
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("version"), update.version},
                  {QStringLiteral("url"), update.url},
                  {QStringLiteral("isAlreadyDownloaded"), update.isAlreadyDownloaded}}};
}

UpdatesDomain::Reply UpdatesDomain::handleFetchUpdateAvailable(const QJsonObject &)
{
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("available"), !m_State.world.updates.isEmpty()}}};
}

// The user's decision on an add-in that asked to connect: "name" and "state".
UpdatesDomain::Reply UpdatesDomain::handleSetConnectorState(const QJsonObject &args)
{
    const QString name = args.value(QStringLiteral("name")).toString();
    if (!m_State.connectors.contains(name))
        return Reply::failure(ServerLink::NotFound, QStringLiteral("No such add-in."));
    m_State.connectors.insert(name, args.value(QStringLiteral("state")).toInt());
    return Reply();
}

UpdatesDomain::Reply UpdatesDomain::handlePlexaLogin(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    if (!account->plexaLogin)
        return Reply::failure(ServerLink::NotFound,
                              QStringLiteral("The account has no portal sign-in."));
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("token"), account->plexaToken},
                  {QStringLiteral("tokenInQuery"), account->plexaTokenInQuery}}};
}

// The days until the signed-in user's password expires.
UpdatesDomain::Reply UpdatesDomain::handleFetchPasswordExpiry(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    return Reply{
        ServerLink::Ok, QString(), {{QStringLiteral("days"), account->passwordExpiresInDays}}};
}

UpdatesDomain::Reply UpdatesDomain::handleFetchUrlReloadPolicy(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("reloadAfterMs"), account ? account->reloadAfterMs : 10000}}};
}

// An add-in asking again keeps the state it has; one that is not known cannot leave.
void UpdatesDomain::carryOutConnectorEvent(const WorldEvent &event)
{
    if (event.kind == WorldEvent::ConnectorAdded) {
        if (m_State.connectors.contains(event.name)) {
            LOG_WARNING << "Add-in " << event.name << " asked to connect again";
            return;
        }
        m_State.connectors.insert(event.name, 0);
        emit m_Server.connectorAdded(event.name, event.vendor, event.description, event.version);
        return;
    }
    if (!m_State.connectors.remove(event.name)) {
        LOG_WARNING << "Add-in " << event.name << " is not connected; nothing removed";
        return;
    }
    emit m_Server.connectorRemoved(event.name);
}

// What the server reports of new versions and of their download.
void UpdatesDomain::carryOutUpdateEvent(const WorldEvent &event)
{
    switch (event.kind) {
    case WorldEvent::NewVersion:
        m_State.world.updates.append(
            {event.version, event.url, event.mandatory, event.isAlreadyDownloaded});
        emit m_Server.newVersionFound(event.version, event.url, event.mandatory,
                                      event.isAlreadyDownloaded, event.isAutomaticUpdate,
                                      event.triggeredByMenu);
        break;
    case WorldEvent::NoNewUpdate:
        emit m_Server.noNewUpdate();
        break;
    case WorldEvent::DownloadInProgress:
        emit m_Server.downloadInProgress(event.received, event.total);
        break;
    case WorldEvent::UpdateDownloadError:
        emit m_Server.updateDownloadError(event.mandatory);
        break;
    case WorldEvent::ErrorInStartingUpdater:
        emit m_Server.errorInStartingUpdater();
        break;
    default:
        break;
    }
}

// A connected add-in's command through the local API, as the world names it.
void UpdatesDomain::carryOutApiCommand(const WorldEvent &event)
{
    emit m_Server.apiCommand(WorldEvent::kindName(event.kind), event.toJson());
}

} // namespace Sim
} // namespace Kelvo
