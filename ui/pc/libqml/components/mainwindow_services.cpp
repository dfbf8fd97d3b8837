/*
 * Gives the main window's backends guarded access to the configuration, contacts, factory and
 * application settings, with a plain fallback where one is absent.
 */
#include "mainwindow_services.h"

#include "Providers/factory.h"

#include <kelvo/client.h>
#include <kelvo/configuration/config.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>

namespace QML {

Kelvo::Configuration::Config *MainWindowServices::config() const
{
    return client.getConfig();
}

// A missing configuration reads as off, just like an item whose value converts to false.
bool MainWindowServices::isConfigOn(int item) const
{
    const Kelvo::Configuration::Config *configuration = config();
    return configuration && configuration->value(item).toBool();
}

Kelvo::Contacts::Contacts *MainWindowServices::contacts() const
{
    return session ? session->contactsManager() : nullptr;
}

bool MainWindowServices::questionsOnTop() const
{
    return factory && factory->isWindowAlwaysOnTop();
}

Kelvo::Setting::Settings MainWindowServices::applicationSettings()
{
    return Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType);
}

// A setting never stored converts to an empty string and so gives "en"; a stored one is returned
// unchanged.
QString MainWindowServices::interfaceLanguage()
{
    const QString language
        = applicationSettings().value(Kelvo::Setting::SettingKey::InterfaceLanguage).toString();
    return language.isEmpty() ? QStringLiteral("en") : language;
}

} // namespace QML
