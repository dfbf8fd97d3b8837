#pragma once

#include "kelvo/api_provider/connector_model.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

namespace Kelvo {
class Client;
namespace Link {
class ServerLink;
}
namespace ApiProvider {

// The local API through which connectors (add-ins of other programs) drive
// the client. The add-ins that ask to connect come from the simulated server
// and are listed in the model of NewConnectors; none of them can drive the
// client here: the controller keeps the settings it is given and reports
// what it cannot forward.
class KELVO_EXPORT Controller : public QObject
{
    Q_OBJECT
public:
    // An object of client, which talks through the client's link.
    explicit Controller(Client *client = nullptr);

    // How the client names itself to the local API and to web pages.
    static QString getIdentification();

    void InitializeController();
    bool isInitialized() const { return m_Initialized; }
    QMap<QString, QString> settingCache() const { return m_SettingCache; }
    void clearLogs();
    // The local API servers that connectors reach; this library runs none.
    int serverCount() const { return 0; }
    // The interface language changed; connectors would be told.
    void languageChanged();
    // The list of that type; null for a type the controller does not keep.
    QAbstractItemModel *getModel(ConnectorModelType type) const;

public slots:
    void onCustomPlexaUrlClicked(const QString &url);
    void setSettingCache(const QMap<QString, QString> &settings);
    // One changed entry of the cache.
    void settingChanged(const QString &key, const QString &value);
    // The client opened the web tab an add-in asked for: the add-in is told
    // the tab's id (the server journals "webTabOpened").
    void onWebTabOpened(const QString &clientId, const QUuid &tab, const QString &url);

signals:
    // Commands of enabled add-ins; commands of others are refused and logged.
    // tabId: the tab's uuid as QUuid::toString writes it.
    void openWebTab(const QString &clientId, const QString &url, const QString &name);
    void updateWebTab(const QString &tabId, const QString &url, const QString &name);
    void closeWebTab(const QString &tabId);
    void callVoicemail();

private:
    void onApiCommand(const QString &command, const QJsonObject &args);
    // A tab named by the id of the command that opened it, or by its uuid.
    QString tabIdOf(const QString &name) const;

    QPointer<Link::ServerLink> m_Link;
    ConnectorModel *m_NewConnectors = nullptr;
    // The id of the open command being carried out, and the tabs opened by
    // commands with an id.
    QString m_OpeningCommandId;
    QHash<QString, QString> m_TabsByCommandId;
    bool m_Initialized = false;
    QMap<QString, QString> m_SettingCache;
};

} // namespace ApiProvider
} // namespace Kelvo
