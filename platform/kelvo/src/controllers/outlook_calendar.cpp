/*
 * Logs the user's answer about the Outlook calendar and stores it in the settings, under the user
 * data of the session given at construction. A refusal is written as false rather than left unset.
 */
#include "kelvo/controllers/outlook_calendar.h"

#include "kelvo/sessions/session_manager_base.h"
#include "kelvo/setting/setting_key.h"
#include "kelvo/setting/settings.h"
#include "kelvo/utils/settings_value_bool.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

OutlookCalendar::OutlookCalendar(Sessions::SessionManagerBase *session)
    : QObject(session)
    , m_Session(session)
{ }

void OutlookCalendar::outlookQueryResponse(bool accepted)
{
    LOG_INFO << "Outlook calendar " << (accepted ? "allowed" : "not allowed");
    Setting::Settings(Setting::SettingKey::UserType,
                      Utils::SettingsValueBool::userDataOf(m_Session))
        .setValue(Setting::SettingKey::OutlookCalendarAnswer, accepted);
}

} // namespace Controllers
} // namespace Kelvo
