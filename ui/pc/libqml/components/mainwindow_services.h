#pragma once

#include <QtCore/QPointer>

namespace Kelvo {
class Client;
namespace Setting {
class Settings;
}
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Providers {
class Factory;
class MenuActionProvider;
} // namespace Providers

namespace Utils {
class CommunicationsWindowManager;
}

namespace QML {

// What the main window's backends work with, handed to each of them: the
// client and its session, the providers and the application's window manager.
// Any of the pointers may be null (a window made by a test has few of them).
struct MainWindowServices
{
    Kelvo::Client &client;
    QPointer<Kelvo::Sessions::SessionManagerBase> session;
    QPointer<Providers::Factory> factory;
    QPointer<Providers::MenuActionProvider> menuActions;
    QPointer<Utils::CommunicationsWindowManager> commsWindowManager;

    Kelvo::Configuration::Config *config() const;
    bool isConfigOn(int item) const;
    Kelvo::Contacts::Contacts *contacts() const;
    // The factory's windows and questions stay above others.
    bool questionsOnTop() const;
    // The settings of the application, whoever signs in.
    static Kelvo::Setting::Settings applicationSettings();
    // The language of the interface; English when none is chosen.
    static QString interfaceLanguage();
};

} // namespace QML
