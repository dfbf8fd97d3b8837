#pragma once

#include "Utils/Settings/settings_item.h"

#include <kelvo/setting/setting_key.h>

namespace Kelvo {
namespace Setting {
class Settings;
}
} // namespace Kelvo

namespace Utils {
namespace Settings {

// How the client reaches the network: no proxy, the system's proxy or its own
// web proxies. The choice lives in the proxy key set and takes effect at the
// next start.
class ProxySelectionItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(bool noProxy READ isNoProxy WRITE setNoProxy NOTIFY noProxyChanged)
    Q_PROPERTY(bool systemProxy READ isSystemProxy WRITE setSystemProxy NOTIFY systemProxyChanged)
    Q_PROPERTY(bool clientProxy READ isClientProxy WRITE setClientProxy NOTIFY clientProxyChanged)
    Q_PROPERTY(QString server READ getServer WRITE setServer NOTIFY serverChanged)
    Q_PROPERTY(QString port READ getPort WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(
        QString secureServer READ getSecureServer WRITE setSecureServer NOTIFY secureServerChanged)
    Q_PROPERTY(QString securePort READ getSecurePort WRITE setSecurePort NOTIFY securePortChanged)

public:
    enum Mode { NoProxyMode = 0, SystemProxyMode = 1, ClientProxyMode = 2 };

    ProxySelectionItem(PageContentProvider *provider, SettingsItemTextId::Value textId,
                       QObject *parent);
    ~ProxySelectionItem() override;

    bool isNoProxy() const;
    bool isSystemProxy() const;
    bool isClientProxy() const;
    QString getServer() const;
    QString getPort() const;
    QString getSecureServer() const;
    QString getSecurePort() const;

signals:
    void noProxyChanged(bool noProxy);
    void systemProxyChanged(bool systemProxy);
    void clientProxyChanged(bool clientProxy);
    void serverChanged(const QString &server);
    void portChanged(const QString &port);
    void secureServerChanged(const QString &secureServer);
    void securePortChanged(const QString &securePort);

public slots:
    // Only true chooses; the radio buttons clear the others themselves.
    void setNoProxy(bool noProxy);
    void setSystemProxy(bool systemProxy);
    void setClientProxy(bool clientProxy);
    void setServer(const QString &server);
    void setPort(const QString &port);
    void setSecureServer(const QString &secureServer);
    void setSecurePort(const QString &securePort);

private:
    void chooseMode(bool chosen, Mode mode);
    QString text(Kelvo::Setting::SettingKey::ProxyKey key) const;
    // Writes and reads back, so the signal carries what the store holds.
    template<typename Signal>
    void writeText(Kelvo::Setting::SettingKey::ProxyKey key, const QString &value, Signal signal);

    Kelvo::Setting::Settings *const m_ProxySettings;
    int m_Mode;
};

} // namespace Settings
} // namespace Utils
