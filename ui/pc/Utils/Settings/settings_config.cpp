#include "settings_config.h"

#include <kelvo/sessions/session_manager_base.h>
#include <quor/checks.h>

namespace Utils {
namespace Settings {

// The core library's sessions have no call controller or local user data of
// their own yet; the record carries what a session has.
SettingsConfig::SettingsConfig(Kelvo::Sessions::SessionManagerBase *session)
{
    CHECK_RETURN(session);
    kind = SignedIn;
    this->session = session;
    configuration = session->getConfig();
}

} // namespace Settings
} // namespace Utils
