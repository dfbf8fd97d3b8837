#include "communications_drag_drop_handler.h"

#include "Utils/communication_session_ui_helper.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/sessions/session_manager_base.h>

namespace Utils {

CommunicationsDragDropHandler::CommunicationsDragDropHandler(
    Kelvo::Sessions::SessionManagerBase *session, bool transferOffered,
    CommunicationSessionUiHelper *uiHelper, QObject *parent)
    : QObject(parent)
    , m_CommsSessionController(session ? session->commsSessionController() : nullptr)
    , m_ContactsManager(session ? session->contactsManager() : nullptr)
    , m_UiHelper(uiHelper)
    , m_TransferOffered(transferOffered)
{ }

QString CommunicationsDragDropHandler::mergeSelections(const QString &actives,
                                                       const QString &contacts) const
{
    if (contacts.isEmpty())
        return actives;
    if (actives.isEmpty())
        return contacts;
    return actives + QLatin1Char(',') + contacts;
}

} // namespace Utils
