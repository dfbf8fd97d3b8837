/*
 * Feeds the connector model from the server's link and turns the add-ins' API commands into
 * signals for the rest of the client. A command passes only if its add-in is accepted in the
 * model. Tabs opened by a command are remembered under that command's id, so later commands can
 * name a tab by it. The remaining calls keep a settings cache or just write to the log.
 */
#include "kelvo/api_provider/controller.h"

#include "kelvo/client.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace ApiProvider {

// The add-ins that ask the client's server to connect: the controller is an object of the client.
Controller::Controller(Client *client)
    : QObject(client)
    , m_Link(client ? client->link() : nullptr)
    , m_NewConnectors(new ConnectorModel(m_Link, this))
{
    Link::ServerLink *server = m_Link;
    if (!server)
        return;
    connect(server, &Link::ServerLink::connectorAdded, m_NewConnectors,
            [this](const QString &name, const QString &vendor, const QString &description,
                   const QString &version) {
                m_NewConnectors->add({name, vendor, description, version, false});
            });
    connect(server, &Link::ServerLink::connectorRemoved, m_NewConnectors, &ConnectorModel::remove);
    connect(server, &Link::ServerLink::apiCommand, this, &Controller::onApiCommand);
}

void Controller::onApiCommand(const QString &command, const QJsonObject &args)
{
    const QString client = args.value(QLatin1String("client")).toString();
    // Checked before any argument is used; a missing client name reads as an empty string and goes
    // through the same check.
    if (!m_NewConnectors->isEnabled(client)) {
        LOG_WARNING << "Local API command " << command << " refused: add-in " << client
                    << " is not enabled";
        return;
    }
    const QString url = args.value(QLatin1String("url")).toString();
    const QString name = args.value(QLatin1String("name")).toString();
    const QString tab = tabIdOf(args.value(QLatin1String("tab")).toString());
    if (command == QLatin1String("apiOpenWebTab")) {
        // Set only while the signal is being emitted: a directly connected slot that calls
        // onWebTabOpened() during the emit gets its tab tied to this command, while a tab opened
        // at any other time finds the id empty.
        m_OpeningCommandId = args.value(QLatin1String("id")).toString();
        emit openWebTab(client, url, name);
        m_OpeningCommandId.clear();
    } else if (command == QLatin1String("apiUpdateWebTab")) {
        emit updateWebTab(tab, url, name);
    } else if (command == QLatin1String("apiCloseWebTab")) {
        emit closeWebTab(tab);
    } else if (command == QLatin1String("apiCallVoicemail")) {
        emit callVoicemail();
    }
}

QString Controller::tabIdOf(const QString &name) const
{
    // A command id gives the tab it opened, anything else is taken as the tab id itself: after
    // command "7" opened tab {a}, both "7" and "{a}" lead to {a}.
    return m_TabsByCommandId.value(name, name);
}

void Controller::onWebTabOpened(const QString &clientId, const QUuid &tab, const QString &url)
{
    const QString tabId = tab.toString();
    // Recorded before the server check, so the mapping is kept even when there is no server to
    // tell.
    if (!m_OpeningCommandId.isEmpty())
        m_TabsByCommandId.insert(m_OpeningCommandId, tabId);
    Link::ServerLink *server = m_Link;
    if (!server)
        return;
    server->send(this, Link::Requests::WebTabOpened{clientId, tabId, url});
}

QAbstractItemModel *Controller::getModel(ConnectorModelType type) const
{
    return type == NewConnectors ? m_NewConnectors : nullptr;
}

QString Controller::getIdentification()
{
    return QStringLiteral("KelvoApiProvider/1.0");
}

void Controller::InitializeController()
{
    if (m_Initialized) {
        LOG_WARNING << "API provider already initialized";
        return;
    }
    m_Initialized = true;
    LOG_INFO << "API provider initialized; no connectors are installed";
}

void Controller::clearLogs()
{
    LOG_INFO << "API provider keeps no log files of its own";
}

void Controller::languageChanged()
{
    LOG_INFO << "Language change not forwarded: no connector is connected";
}

void Controller::onCustomPlexaUrlClicked(const QString &url)
{
    LOG_WARNING << "Custom web portal link not forwarded: no connector is connected (" << url
                << ")";
}

void Controller::setSettingCache(const QMap<QString, QString> &settings)
{
    // Replaces the whole cache, whereas settingChanged() overwrites or adds a single key.
    m_SettingCache = settings;
}

void Controller::settingChanged(const QString &key, const QString &value)
{
    m_SettingCache.insert(key, value);
}

} // namespace ApiProvider
} // namespace Kelvo
