/*
 * Maps the row kinds that QML passes as plain numbers to the actions of the session's window,
 * their sub-menu entries and their icons. Two kinds of ownership meet here: the window actions
 * belong to the menu actions object and are only passed on, while transfer and conference entries
 * are made on request under a QMenu that this object keeps for each row kind. Pointers from an
 * earlier subMenu() call for such a row must not be used after the next one.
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
    // The menus are created without a parent, so nothing else here deletes them. Guarded pointers
    // make a menu that is already gone a harmless null.
    qDeleteAll(m_EntriesMenus);
}

QObject *SessionCallMenu::action(int type) const
{
    CHECK_RETURN_VAL(m_MenuActions, nullptr);
    // The start of recording is then an entry of the sub-menu, and handing it out here too would
    // show it twice.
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

QList<QObject *> SessionCallMenu::recordEntries() const
{
    QAction *record = m_MenuActions
        ? m_MenuActions->getAction(CommunicationsWindowMenuActions::ActionCallRecordSubmenu)
        : nullptr;
    QList<QObject *> entries;
    // These entries belong to the record action's own menu and are only listed, so nothing has to
    // be freed.
    if (record && record->menu()) {
        for (QAction *entry : record->menu()->actions())
            entries.append(entry);
    }
    return entries;
}

// The entries live in a menu of their own that the next ask for the same
// row replaces, so that the ones made before go with it.
QList<QObject *> SessionCallMenu::transferOrConferenceEntries(int type)
{
    // Done before the check below, so old entries go even when the session has ended. At the first
    // ask take() gives null, and deleting that does nothing.
    delete m_EntriesMenus.take(type);
    if (!m_MenuActions || !m_Session)
        return {};
    // Stored before the entries are made, so the menu is freed later even when it stays empty.
    auto *menu = new QMenu;
    m_EntriesMenus.insert(type, menu);
    const auto kind = CommunicationsWindowMenuActions::ActionType(type);
    const QList<QAction *> made
        = m_MenuActions->createCallTransferOrConferenceActions(m_Session, kind, menu);
    // Without another call to choose, the row gets no entries at all, not even "New".
    if (made.isEmpty())
        return {};
    // subMenu() lets only two kinds through, so whatever is not a transfer is adding participants.
    const auto newKind = kind == CommunicationsWindowMenuActions::ActionTransferCall
        ? CommunicationsWindowMenuActions::ActionTransferCallNew
        : CommunicationsWindowMenuActions::ActionAddParticipantsNew;
    QList<QObject *> entries;
    for (QAction *entry : made)
        entries.append(entry);
    // "New" follows the existing calls, unless its view is not built yet.
    QAction *newAction = m_MenuActions->getAction(newKind);
    if (newAction && !CommunicationsWindowMenuActions::opensUnbuiltView(newKind))
        entries.append(newAction);
    return entries;
}

QString SessionCallMenu::icon(QObject *action) const
{
    if (!m_MenuActions || !action)
        return QString();
    const QString folder = Providers::BrandedImageProvider::instance()->pathPrefix()
        + QStringLiteral("windows/CommunicationsWindow/advanced_call/");
    // Checked before the call is looked up: the stop icon does not depend on the call or its
    // state.
    if (action == m_MenuActions->getAction(CommunicationsWindowMenuActions::ActionCallRecordStop))
        return folder + QStringLiteral("stop_recording.png");
    const CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    if (!call
        || action
            != m_MenuActions->getAction(CommunicationsWindowMenuActions::ActionCallRecordStart))
        return QString();
    // One action starts, pauses and resumes, so its icon shows what a click would do next: pause
    // while recording, resume while paused, record in any other state.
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
