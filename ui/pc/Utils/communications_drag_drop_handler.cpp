/*
 * Checks and joins the comma-separated id texts that a drop carries. The contacts are taken from
 * the session manager once, at construction, and held by a guarded pointer, so after they are
 * deleted every id text is refused.
 */
#include "communications_drag_drop_handler.h"

#include "Utils/communication_session_ui_helper.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/sessions/session_manager_base.h>

#include <algorithm>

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
    // Joining "3,5" and "12" gives "3,5,12"; the empty cases return earlier because a stray comma
    // would make an empty part, which areKnownContactIds() refuses.
    return actives + QLatin1Char(',') + contacts;
}

bool CommunicationsDragDropHandler::areKnownContactIds(const QString &ids) const
{
    if (!m_ContactsManager || ids.isEmpty())
        return false;
    const QStringList parts = ids.split(QLatin1Char(','));
    for (const QString &part : parts) {
        // Nine digits reach at most 999999999, which fits an int, so toInt() below cannot
        // overflow. Signs, blanks and non-ASCII digits fail too.
        const bool decimal = !part.isEmpty() && part.size() <= 9
            && std::all_of(part.cbegin(), part.cend(),
                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        // Id 0 is the own contact, never a participant to add.
        if (!decimal || part.toInt() == 0 || !m_ContactsManager->getContact(part.toInt()))
            return false;
    }
    return true;
}

} // namespace Utils
