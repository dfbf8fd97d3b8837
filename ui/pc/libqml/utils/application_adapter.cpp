/*
 * Answers QML's questions about the running application and keeps no values of its own. The
 * variant tests and the access code come from Settings, while the version and the two page
 * addresses are macros fixed at build time. The constructor passes the network monitor's change
 * signal on as its own, and QML then reads the new state from the monitor through the property.
 */
#include "application_adapter.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/setting/settings.h>
#include <kelvo/utils/network_interface_monitor.h>

#include <QtGui/QGuiApplication>

namespace QML {

using Kelvo::Setting::Settings;
using Kelvo::Utils::NetworkInterfaceMonitor;

ApplicationAdapter::ApplicationAdapter(QObject *parent)
    : QObject(parent)
{
    CONNECT(NetworkInterfaceMonitor::instance(), &NetworkInterfaceMonitor::networkAvailableChanged,
            this, &ApplicationAdapter::networkAvailableChanged);
}

bool ApplicationAdapter::isLiveMeetingVariant() const
{
    return Settings::isLiveMeetingVariant();
}

bool ApplicationAdapter::isConferenceRoomVariant() const
{
    return Settings::isConferenceRoomVariant();
}

bool ApplicationAdapter::isDesktopVariant() const
{
    return Settings::isDesktopVariant();
}

bool ApplicationAdapter::isUCaaSVariant() const
{
    return Settings::isUCaaSVariant();
}

bool ApplicationAdapter::is2dRendererEnabled() const
{
    return Settings::is2dRendererEnabled();
}

QString ApplicationAdapter::version() const
{
    return QStringLiteral(PELLAM_VERSION);
}

QString ApplicationAdapter::patchVersion() const
{
    const QString full = version();
    return full.left(full.lastIndexOf(QLatin1Char('.')));
}

QString ApplicationAdapter::accessCode() const
{
    return Settings::getAccessCode();
}

QString ApplicationAdapter::privacyPolicyUrl() const
{
    // The branding file cannot hold a bare "&", so it writes the word.
    return QStringLiteral(PELLAM_PRIVACY_POLICY_URL)
        .replace(QLatin1String("AMPERSAND"), QLatin1String("&"));
}

QString ApplicationAdapter::termsUrl() const
{
    return QStringLiteral(PELLAM_TERMS_URL);
}

bool ApplicationAdapter::isNetworkAvailable() const
{
    return NetworkInterfaceMonitor::instance()->isNetworkAvailable();
}

int ApplicationAdapter::keyboardModifiers() const
{
    // As a plain number it can be tested in QML with, for example, keyboardModifiers() &
    // Qt.ShiftModifier.
    return static_cast<int>(QGuiApplication::keyboardModifiers());
}

} // namespace QML
