#pragma once

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Databases {
class UserLocalData;
}
namespace MediaEngine {
class CallControllerBase;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {
namespace Settings {

// What the settings pages are built for: the run situation and the objects of
// the core library that the page handlers read. A plain record that owns nothing.
struct SettingsConfig
{
    enum Kind { NoSession = 0, SignedIn = 1, CallControllerOnly = 2 };

    // Nobody is signed in: the login window's pages.
    SettingsConfig() = default;
    // A signed-in session with its configuration; a null session gives a
    // record of nobody signed in (logged).
    explicit SettingsConfig(Kelvo::Sessions::SessionManagerBase *session);

    int kind = NoSession;
    Kelvo::Sessions::SessionManagerBase *session = nullptr;
    Kelvo::MediaEngine::CallControllerBase *callController = nullptr;
    const Kelvo::Configuration::Config *configuration = nullptr;
    Kelvo::Databases::UserLocalData *userLocalData = nullptr;
};

} // namespace Settings
} // namespace Utils
