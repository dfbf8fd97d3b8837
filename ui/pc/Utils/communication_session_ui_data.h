#pragma once

#include "Utils/tab_data.h"

#include <kelvo/controllers/communication_session.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAbstractItemModel;

namespace Kelvo {
namespace Actions {
class Provider;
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
class MenuBarHandler;
class TextFieldActionsHandler;

namespace Actions {
class CommunicationsWindowMenuActions;
class ParticipantMenuActions;
} // namespace Actions
namespace Menu {
class MenuModel;
}

// The user-interface side of one communication session of the core library:
// what its tab or window shows, its actions and menu bar, and the rules for
// ending it. QML reaches it as "commsSessionUiData".
class CommunicationSessionUiData : public TabData
{
    Q_OBJECT
    Q_PROPERTY(QObject *session READ getSession CONSTANT)
    Q_PROPERTY(QObject *actionsProvider READ getActionsProvider CONSTANT)
    Q_PROPERTY(QObject *configXML READ getConfigXML CONSTANT)
    Q_PROPERTY(QObject *messageModel READ getMessageModel NOTIFY messageModelChanged)
    Q_PROPERTY(QObject *commsSessionUiHelper READ getCommsSessionUiHelper CONSTANT)
    Q_PROPERTY(QObject *menuBarHandler READ getMenuBarHandler CONSTANT)
    Q_PROPERTY(QObject *plexaUrlLoader READ getPlexaUrlLoader CONSTANT)
    Q_PROPERTY(bool infoPaneVisible READ isInfoPaneVisible WRITE setInfoPaneVisible NOTIFY
                   infoPaneVisibleChanged)
    Q_PROPERTY(
        bool plexaVisible READ isPlexaVisible WRITE setPlexaVisible NOTIFY plexaVisibleChanged)
    Q_PROPERTY(bool previewing READ isPreviewing WRITE setPreviewing NOTIFY previewingChanged)
    Q_PROPERTY(bool uiVisible READ isUiVisible WRITE setUiVisible NOTIFY uiVisibleChanged)
    Q_PROPERTY(bool dialpadVisible READ isDialpadVisible WRITE setDialpadVisible NOTIFY
                   dialpadVisibleChanged)
    Q_PROPERTY(bool myroomMeetingMethod READ getMyroomMeetingMethod NOTIFY meetingMethodChanged)

public:
    CommunicationSessionUiData(Kelvo::Controllers::CommunicationSession *session,
                               Providers::Factory *factory,
                               Kelvo::Sessions::SessionManagerBase *sessionManager,
                               Menu::MenuModel *myRoomInvitationsMenuModel, QObject *parent);
    ~CommunicationSessionUiData() override;

    // Null once the core library deleted the session.
    Kelvo::Controllers::CommunicationSession *getSession() const;
    // The session's core-library actions provider (a Kelvo::Actions::Provider).
    QObject *getActionsProvider() const;
    QObject *getConfigXML() const;
    QObject *getMessageModel() const;
    QObject *getCommsSessionUiHelper() const;
    MenuBarHandler *getMenuBarHandler() const;
    QObject *getPlexaUrlLoader() const;
    Actions::CommunicationsWindowMenuActions *getMenuActions() const;
    TextFieldActionsHandler *getTextFieldActionsHandler() const;
    // The contact card of the info pane, a Utils::ContactCardData; null
    // until the session's contact card is made.
    QObject *getContactCardData() const;
    // The helper of the session's call menu; null until the call menu needs one.
    CallSettingsToolbarHelper *getCallSettingsToolbarHelper() const;
    // The participants sorted, without group entries; null until the
    // participant models are made.
    QAbstractItemModel *getParticipantsSortedNoGroup() const;

    bool isInfoPaneVisible() const { return m_InfoPaneVisible; }
    bool isPlexaVisible() const { return m_PlexaVisible; }
    bool isPreviewing() const { return m_Previewing; }
    void setPreviewing(bool previewing);
    bool isUiVisible() const { return m_UiVisible; }
    void setUiVisible(bool visible);
    bool isDialpadVisible() const { return m_DialpadVisible; }
    bool getMyroomMeetingMethod() const { return false; }

    // Whether the session may end without asking the user: always when the
    // user switched the question off; otherwise when no call (and, for a
    // group the user owns, no share) would be cut off.
    bool canCloseWithoutConfirmation() const;

    QString iconPath() const override;
    // Also moves the menu bar's window rows to the window.
    void connectWindowSpecificSignals(QML::Window *window, bool connectClose) override;

signals:
    void infoPaneVisibleChanged(bool visible);
    void plexaVisibleChanged(bool visible);
    void previewingChanged(bool previewing);
    void uiVisibleChanged(bool visible);
    void dialpadVisibleChanged(bool visible);
    void messageModelChanged(QObject *model);
    void meetingMethodChanged();
    // The communication's window or tab is to be shown and activated.
    void showAndActivateWindow(bool force);
    void hideWindow();
    // The communication's QML opens the file selection for a file transfer.
    void openFileSelectionDialog();
    // The communication's QML opens the screen-share target selector.
    void openShareTargetSelector();

public slots:
    // Showing the info pane hides the portal pane.
    void setInfoPaneVisible(bool visible);
    void setPlexaVisible(bool visible);
    void setDialpadVisible(bool visible);
    // Closes the communication's UI, asking first when the session would cut
    // a call or share off.
    void quit();
    void sendFile();
    void openBriskTargetSelector();
    // The chosen chat history link goes to the message model.
    void setHistoryAgeSelected(int historyLink);

private:
    bool isShareBusy() const;
    void createActionsProvider();
    void createMenuActionsAndHandler();

    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Menu::MenuModel> m_MyRoomInvitationsMenuModel;
    Kelvo::Actions::Provider *m_ActionsProvider = nullptr;
    QObject *m_ConfigXML = nullptr;
    QPointer<QObject> m_MessageModel;
    TextFieldActionsHandler *m_TextFieldActionsHandler = nullptr;
    Actions::CommunicationsWindowMenuActions *m_MenuActions = nullptr;
    Actions::ParticipantMenuActions *m_ParticipantMenuActions = nullptr;
    MenuBarHandler *m_MenuBarHandler = nullptr;
    bool m_InfoPaneVisible = false;
    bool m_PlexaVisible = false;
    bool m_Previewing = false;
    bool m_UiVisible = false;
    bool m_DialpadVisible = false;
};

} // namespace Utils
