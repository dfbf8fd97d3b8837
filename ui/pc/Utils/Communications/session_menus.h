#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Contacts {
class IContact;
}
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Providers {
class Factory;
}

namespace Utils {

class CallSettingsToolbarHelper;
class CommunicationSessionUiData;
class MenuBarHandler;
class SessionCallMenu;
class TextFieldActionsHandler;

namespace Actions {
class CommunicationsWindowMenuActions;
class ParticipantMenuActions;
} // namespace Actions

namespace Communications {

// The actions of one communication: the core library's providers of the
// session, of its participants' rows and of the number typed for an
// attended transfer; the window's actions, its menu bar and the call menu.
// What it makes has the session's UI data as parent.
class SessionMenus : public QObject
{
    Q_OBJECT

public:
    SessionMenus(CommunicationSessionUiData *uiData,
                 Kelvo::Controllers::CommunicationSession *session,
                 Kelvo::Sessions::SessionManagerBase *sessionManager, Providers::Factory *factory);

    // The three providers, as the UI data starts.
    void createProviders();
    // The window's actions and, in the live-meeting variant with
    // configuration item 413, the call-settings menu.
    void createWindowActions();
    void createMenuBar(TextFieldActionsHandler *textFieldActions,
                       Actions::ParticipantMenuActions *participantActions);
    // Deletes the session's provider and the attended-transfer contact.
    void release();

    Kelvo::Actions::Provider *actionsProvider() const { return m_ActionsProvider; }
    Kelvo::Actions::Provider *participantActionsProvider() const
    {
        return m_ParticipantActionsProvider;
    }
    Kelvo::Actions::Provider *attendedCallActionsProvider() const
    {
        return m_AttendedCallActionsProvider;
    }
    // The attended-transfer actions act on this number.
    void setAttendedCallNumber(const QString &number);
    Actions::CommunicationsWindowMenuActions *menuActions() const { return m_MenuActions; }
    MenuBarHandler *menuBarHandler() const { return m_MenuBarHandler; }
    CallSettingsToolbarHelper *callSettingsToolbarHelper() const
    {
        return m_CallSettingsToolbarHelper;
    }
    QObject *callMenuAction(int type) const;
    QList<QObject *> callSubMenu(int type);
    QString callActionIcon(QObject *action) const;

private:
    void createMenuActionProvider();
    void createParticipantActionsProvider();
    void createAttendedCallActionsProvider();

    CommunicationSessionUiData *const m_UiData;
    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Providers::Factory> m_Factory;
    Kelvo::Actions::Provider *m_ActionsProvider = nullptr;
    Kelvo::Actions::Provider *m_ParticipantActionsProvider = nullptr;
    Kelvo::Actions::Provider *m_AttendedCallActionsProvider = nullptr;
    Kelvo::Contacts::IContact *m_AttendedCallContact = nullptr;
    Actions::CommunicationsWindowMenuActions *m_MenuActions = nullptr;
    CallSettingsToolbarHelper *m_CallSettingsToolbarHelper = nullptr;
    MenuBarHandler *m_MenuBarHandler = nullptr;
    SessionCallMenu *m_CallMenu = nullptr;
};

} // namespace Communications
} // namespace Utils
