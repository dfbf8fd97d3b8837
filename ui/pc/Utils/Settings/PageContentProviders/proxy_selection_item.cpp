/*
 * Reads and writes the proxy choice directly in a settings object opened for the proxy key group.
 * The mode is loaded once and mirrored in m_Mode, which the three mode getters compare against,
 * while server and port texts are read from the store on each call. Setters go through chooseMode
 * or writeText, so store and item stay in step.
 */
#include "proxy_selection_item.h"

#include <kelvo/setting/settings.h>

namespace Utils {
namespace Settings {

using Kelvo::Setting::SettingKey;

// m_Mode is read through m_ProxySettings, so the pointer must stay declared before it in the
// class. With no stored mode the item starts as NoProxyMode. A stored number outside 0 to 2 is
// kept, and then none of the three mode getters returns true.
ProxySelectionItem::ProxySelectionItem(PageContentProvider *provider,
                                       SettingsItemTextId::Value textId, QObject *parent)
    : SettingsItem(SettingsItemType::ProxySelection, provider, textId, parent)
    , m_ProxySettings(new Kelvo::Setting::Settings(SettingKey::ProxyType))
    , m_Mode(m_ProxySettings->value(SettingKey::ProxyMode, NoProxyMode).toInt())
{ }

ProxySelectionItem::~ProxySelectionItem()
{
    // The item owns this settings object, which has no parent here to delete it.
    delete m_ProxySettings;
}

bool ProxySelectionItem::isNoProxy() const
{
    return m_Mode == NoProxyMode;
}

bool ProxySelectionItem::isSystemProxy() const
{
    return m_Mode == SystemProxyMode;
}

bool ProxySelectionItem::isClientProxy() const
{
    return m_Mode == ClientProxyMode;
}

QString ProxySelectionItem::getServer() const
{
    return text(SettingKey::ProxyServer);
}

QString ProxySelectionItem::getPort() const
{
    return text(SettingKey::ProxyPort);
}

QString ProxySelectionItem::getSecureServer() const
{
    return text(SettingKey::SecureProxyServer);
}

QString ProxySelectionItem::getSecurePort() const
{
    return text(SettingKey::SecureProxyPort);
}

void ProxySelectionItem::setNoProxy(bool noProxy)
{
    chooseMode(noProxy, NoProxyMode);
}

void ProxySelectionItem::setSystemProxy(bool systemProxy)
{
    chooseMode(systemProxy, SystemProxyMode);
}

void ProxySelectionItem::setClientProxy(bool clientProxy)
{
    chooseMode(clientProxy, ClientProxyMode);
}

void ProxySelectionItem::setServer(const QString &server)
{
    writeText(SettingKey::ProxyServer, server, &ProxySelectionItem::serverChanged);
}

void ProxySelectionItem::setPort(const QString &port)
{
    writeText(SettingKey::ProxyPort, port, &ProxySelectionItem::portChanged);
}

void ProxySelectionItem::setSecureServer(const QString &secureServer)
{
    writeText(SettingKey::SecureProxyServer, secureServer,
              &ProxySelectionItem::secureServerChanged);
}

void ProxySelectionItem::setSecurePort(const QString &securePort)
{
    writeText(SettingKey::SecureProxyPort, securePort, &ProxySelectionItem::securePortChanged);
}

void ProxySelectionItem::chooseMode(bool chosen, Mode mode)
{
    // Ignoring false makes the order of calls irrelevant: going from mode 1 to mode 2,
    // setSystemProxy(false) may come before or after setClientProxy(true), and the result is 2.
    if (!chosen)
        return;
    m_ProxySettings->setValue(SettingKey::ProxyMode, mode);
    m_Mode = mode;
}

QString ProxySelectionItem::text(SettingKey::ProxyKey key) const
{
    return m_ProxySettings->value(key, QString()).toString();
}

template<typename Signal>
void ProxySelectionItem::writeText(SettingKey::ProxyKey key, const QString &value, Signal signal)
{
    // There is no comparison with the old text, so the signal goes out on each write, even when
    // the value is unchanged.
    m_ProxySettings->setValue(key, value);
    emit(this->*signal)(text(key));
}

} // namespace Settings
} // namespace Utils
