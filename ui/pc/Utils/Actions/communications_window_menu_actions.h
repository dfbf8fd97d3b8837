#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAction;
class QMenu;
class QWidget;

namespace Kelvo {
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
} // namespace Kelvo

namespace QML {
class Window;
}

namespace Utils {

class CommunicationSessionUiData;

namespace Actions {

// The actions of one communication session's window and menus, by kind; a
// kind without an entry has no action. Texts, enabled and visible states
// follow the session; the window's menu bar mirrors the actions row by row.
class CommunicationsWindowMenuActions : public QObject
{
    Q_OBJECT

public:
    enum ActionType {
        ActionInvalid = -1,
        ActionEndCommunications = 0,
        ActionInviteToMyRoom = 1,
        ActionMuteMic = 2,
        ActionHoldCall = 3,
        ActionTransferCall = 4,
        ActionTransferCallNew = 5,
        ActionAddParticipants = 6,
        ActionAddParticipantsNew = 7,
        ActionCallPark = 8,
        ActionCallRecordSubmenu = 9,
        ActionCallRecordStart = 10,
        ActionCallRecordStop = 11,
        ActionDeleteChatHistory = 12,
        ActionEditRoom = 13,
        ActionJoinRoom = 14,
        ActionInviteToMyRoomOne2OneSession = 15,
        ActionJoinHangout = 16,
        ActionViewProfile = 17,
        ActionAddContact = 18,
        ActionEditProfile = 19,
        ActionOpenTabOrWindow = 20,
        ActionCloseTabOrWindow = 21,
        ActionHideAudioOnlyWindow = 22,
        ActionAlwaysOnTop = 23,
        ActionWebPop = 24
    };
    Q_ENUM(ActionType)

    // Whether the kind's action opens a view that is not built yet (adding a
    // participant, the My Room invitation, deleting the chat history): rows
    // and menu entries that would open it stay hidden.
    static bool opensUnbuiltView(ActionType type);

    CommunicationsWindowMenuActions(Kelvo::Contacts::Contacts *contacts,
                                    Kelvo::Controllers::CommsSessionController *controller,
                                    CommunicationSessionUiData *uiData, QObject *parent);
    ~CommunicationsWindowMenuActions() override;

    // Null for a kind that has no action.
    QAction *getAction(ActionType type) const;
    CommunicationSessionUiData *getUiData() const;
    // Follows the call once the session has one; calling it again adds nothing.
    void activateCall();
    // The checkable "Always on Top" of the session's own window.
    void addAlwaysOnTopAction(QML::Window *window);
    void removeAlwaysOnTopAction();
    // The transfer and conference menus of session; kind ActionInvalid asks
    // for both. With subMenus each menu hangs under its stored action.
    QList<QAction *> populateMenu(QWidget *parent,
                                  Kelvo::Controllers::CommunicationSession *session,
                                  ActionType kind = ActionInvalid, bool subMenus = false);
    // One entry per other communication that session can be transferred to
    // (ActionTransferCall) or conferenced with (ActionAddParticipants).
    QList<QAction *>
    createCallTransferOrConferenceActions(Kelvo::Controllers::CommunicationSession *session,
                                          ActionType kind, QMenu *menu);
    // "Scope::Enum(Key)", the number when the value has no key.
    static QString actionTypeToString(ActionType type);

public slots:
    void sessionStateChanged(Kelvo::Controllers::CommunicationSession *session, uint oldState,
                             uint newState, bool incoming);
    void refreshChatSpecificActions();
    void refreshCallSpecificActions();
    void refreshContactSpecificActions();
    void refreshEndCommsAction();
    void setActionTexts();
    void holdTriggered();
    void muteMicrophoneTriggered();
    void endCommunicationsTriggered();
    void onUiShowModeChanged();

protected:
    bool event(QEvent *event) override;

private:
    void createActions();
    void createCallActions();
    void addCallRecordingActions();
    QAction *addAction(ActionType type);
    QString textOf(ActionType type) const;
    QString recordStartText() const;
    bool configFlag(int item) const;
    void setEnabled(ActionType type, bool enabled);
    void setTextAndEnabled(ActionType type, bool enabled);
    bool isWindowShown() const;

    CommunicationSessionUiData *m_CommsSessionUiData;
    QMap<ActionType, QAction *> m_Actions;
    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
    QPointer<Kelvo::Controllers::CommsSessionController> m_CommsController;
    // The account's call recording mode, read once with the recording actions.
    int m_RecordingMode = 0;
};

} // namespace Actions
} // namespace Utils
