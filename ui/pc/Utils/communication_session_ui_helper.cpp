#include "communication_session_ui_helper.h"

#include <kelvo/actions/call_services_enabler.h>
#include <kelvo/sessions/session_manager_base.h>

namespace Utils {

CommunicationSessionUiHelper::CommunicationSessionUiHelper(
    Kelvo::Sessions::SessionManagerBase *session, Kelvo::Actions::CallServicesEnabler *enabler,
    QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_CallServicesEnabler(enabler)
{ }

} // namespace Utils
