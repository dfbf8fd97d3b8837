/*
 * Applies the stored proxy settings to the whole application, a given delay after start. Mode 2
 * with a usable server and port sets an HTTP proxy, mode 1 follows the system, and anything else
 * means no proxy.
 */
#include "kelvo/utils/proxy_initializer.h"

#include "kelvo/network_proxy/session_proxy_factory.h"
#include "kelvo/setting/settings.h"

#include <quor/apache_logger.h>

#include <QtCore/QTimer>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkProxyFactory>

namespace Kelvo {
namespace Utils {

using Setting::SettingKey;

ProxyInitializer::ProxyInitializer(QObject *parent)
    : QObject(parent)
{ }

void ProxyInitializer::start(int delayMs)
{
    // The flag is not cleared after finishing, so one object starts only once.
    if (m_Started) {
        LOG_WARNING << "Proxy initializer already started";
        return;
    }
    m_Started = true;
    // With this as the context, the call is dropped if the initializer is deleted first.
    QTimer::singleShot(delayMs, this, [this] {
        applyProxySettings();
        m_Finished = true;
        emit finished();
    });
}

void ProxyInitializer::applyProxySettings()
{
    const Setting::Settings proxy(SettingKey::ProxyType);
    const int mode = proxy.value(SettingKey::ProxyMode).toInt();
    const QString server = proxy.value(SettingKey::ProxyServer).toString();
    const int port = proxy.value(SettingKey::ProxyPort).toInt();
    // The range is checked before the cast to quint16, which would turn 65537 into port 1.
    if (mode == 2 && !server.isEmpty() && port > 0 && port < 65536) {
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, server, quint16(port)));
        LOG_INFO << "Proxy: " << server << ":" << port;
        // Made once and owned by this object, so applying the settings again adds no second
        // factory.
        if (!m_Factory)
            m_Factory = new NetworkProxy::SessionProxyFactory(this);
        return;
    }
    if (mode == 2)
        LOG_ERROR << "Proxy mode 2 without a usable server and port; using no proxy";
    QNetworkProxyFactory::setUseSystemConfiguration(mode == 1);
    if (mode != 1)
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    LOG_INFO << "Proxy: " << (mode == 1 ? "system settings" : "none");
}

} // namespace Utils
} // namespace Kelvo
