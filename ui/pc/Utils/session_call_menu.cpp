/*
 * Tells a session's call menu which action to offer, which entries lie beneath it and which icon
 * it carries. Actions are looked up by type in the window's menu actions on each request, so no
 * answer is cached. Only what m_Entries holds is deleted here; the recording entries belong to the
 * window's own menu.
 */
#include "session_call_menu.h"

#include "Providers/branded_image_provider.h"
#include "Utils/Actions/communications_window_menu_actions.h"

#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <quor/checks.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace Utils {

using Actions::CommunicationsWindowMenuActions;
using Kelvo::MediaEngine::CallBasePtr;

SessionCallMenu::SessionCallMenu(Kelvo::Controllers::CommunicationSession *session,
                                 CommunicationsWindowMenuActions *menuActions, QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_MenuActions(menuActions)
{ }

SessionCallMenu::~SessionCallMenu()
{
    deleteEntries();
}

// Gives null without menu actions. Plain record start is also withheld when a recording submenu
// exists, so that recording is not offered twice.
QObject *SessionCallMenu::action(int type) const
{
    CHECK_RETURN_VAL(m_MenuActions, nullptr);
    if (type == CommunicationsWindowMenuActions::ActionCallRecordStart
        && m_MenuActions->getAction(CommunicationsWindowMenuActions::ActionCallRecordSubmenu))
        return nullptr;
    return m_MenuActions->getAction(CommunicationsWindowMenuActions::ActionType(type));
}

QList<QObject *> SessionCallMenu::subMenu(int type)
{
    switch (type) {
    case CommunicationsWindowMenuActions::ActionCallRecordSubmenu:
        return recordEntries();
    case CommunicationsWindowMenuActions::ActionTransferCall:
    case CommunicationsWindowMenuActions::ActionAddParticipants:
        return transferOrConferenceEntries(type);
    default:
        return {};
    }
}

// Lists the submenu's actions in menu order. No menu actions, no submenu action or an action
// without a menu all give an empty list. The pointers are borrowed, so callers must not delete
// them.
QList<QObject *> SessionCallMenu::recordEntries() const
{
    QAction *record = m_MenuActions
        ? m_MenuActions->getAction(CommunicationsWindowMenuActions::ActionCallRecordSubmenu)
        : nullptr;
    QList<QObject *> entries;
    if (record && record->menu()) {
        for (QAction *entry : record->menu()->actions())
            entries.append(entry);
    }
    return entries;
}

// The other communications a call can go to are listed with the window
// actions; this session offers none of its own yet, so only what an earlier
// ask made is cleared.
QList<QObject *> SessionCallMenu::transferOrConferenceEntries(int type)
{
    Q_UNUSED(type)
    deleteEntries();
    return {};
}

// An entry deleted elsewhere reads as null through its QPointer, and deleting null does nothing.
// Clearing the list afterwards makes a repeated call harmless, such as the destructor's after an
// earlier request.
void SessionCallMenu::deleteEntries()
{
    for (const QPointer<QAction> &entry : qAsConst(m_Entries))
        delete entry.data();
    m_Entries.clear();
}

// Recognises the action by pointer identity, not by its text or type. Actions other than record
// start and stop get an empty path.
QString SessionCallMenu::icon(QObject *action) const
{
    if (!m_MenuActions || !action)
        return QString();
    const QString folder = Providers::BrandedImageProvider::instance()->pathPrefix()
        + QStringLiteral("windows/CommunicationsWindow/advanced_call/");
    // Tested before the call is looked up, so the stop icon does not depend on a running call.
    if (action == m_MenuActions->getAction(CommunicationsWindowMenuActions::ActionCallRecordStop))
        return folder + QStringLiteral("stop_recording.png");
    const CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    if (!call
        || action
            != m_MenuActions->getAction(CommunicationsWindowMenuActions::ActionCallRecordStart))
        return QString();
    // The picture shows what a click does next, not the present state: a call being recorded gets
    // the pause icon, a paused one the resume icon.
    switch (call->getCallRecordingState()) {
    case CallBasePtr::CRS_RECORDING:
        return folder + QStringLiteral("pause_recording.png");
    case CallBasePtr::CRS_PAUSED:
        return folder + QStringLiteral("resume_recording.png");
    default:
        return folder + QStringLiteral("record_call.png");
    }
}

} // namespace Utils
