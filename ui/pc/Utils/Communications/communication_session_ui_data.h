#pragma once

#include "Utils/Communications/comms_ui_defs.h"
#include "Utils/Communications/session_call.h"
#include "Utils/Communications/session_chat.h"
#include "Utils/Communications/session_close_rules.h"
#include "Utils/Communications/session_contact.h"
#include "Utils/Communications/session_contact_search.h"
#include "Utils/Communications/session_files.h"
#include "Utils/Communications/session_menus.h"
#include "Utils/Communications/session_panes.h"
#include "Utils/Communications/session_participants_ui.h"
#include "Utils/Communications/session_portal.h"
#include "Utils/Communications/session_share_ui.h"
#include "Utils/Communications/tab_data.h"

#include <kelvo/actions/provider.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDir>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>

#include "Utils/TextEditing/text_selection.h"
#include "Utils/TextEditing/text_selection_helper.h"

class QAbstractItemModel;
class QMenu;
class QUrl;

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Contacts {
class IContact;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Providers {
class Factory;
}
namespace QML {
class CallDebugWindowBase;
class ContactMouseOver;
} // namespace QML

namespace Models {
namespace Chat {
class MessageModel;
class SortedMessageModel;
} // namespace Chat
} // namespace Models

namespace Utils {

class CallSettingsToolbarHelper;
class ContactCardData;
class SessionParticipantModels;
class SessionCallMenu;
class SessionCloseRules;
class SessionShareUi;
class SessionContactSearch;
class MenuBarHandler;
class TextFieldActionsHandler;
class SpellCheckerHighlighter;
class TextSelectionHelper;

namespace Communications {
class SessionChat;
class SessionContact;
class SessionDrops;
class SessionFiles;
class SessionMenus;
class SessionPortal;
} // namespace Communications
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
    Q_PROPERTY(QObject *attendedCallActionsProvider READ getAttendedCallActionsProvider CONSTANT)
    Q_PROPERTY(QObject *configXML READ getConfigXML CONSTANT)
    Q_PROPERTY(QObject *mediaAudioHelper READ getMediaAudioHelper CONSTANT)
    Q_PROPERTY(QObject *contactModel READ getContactModel CONSTANT)
    Q_PROPERTY(QObject *selectionHandler READ getContactSelectionHandler CONSTANT)
    Q_PROPERTY(QObject *contactCardData READ getContactCardData NOTIFY contactCardDataChanged)
    Q_PROPERTY(QObject *messageModel READ getMessageModel NOTIFY messageModelChanged)
    Q_PROPERTY(QObject *historyLinksModel READ getHistoryLinksModel NOTIFY historyLinksModelChanged)
    Q_PROPERTY(QObject *textSelectionHelper READ getTextSelectionHelper CONSTANT)
    Q_PROPERTY(QObject *spellCheckerHighlighter READ getSpellCheckerHighlighter CONSTANT)
    Q_PROPERTY(QObject *commsSessionUiHelper READ getCommsSessionUiHelper CONSTANT)
    Q_PROPERTY(QObject *deviceWatcher READ getDeviceWatcher CONSTANT)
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
    Q_PROPERTY(int rightPaneWidth READ getRightPaneWidth WRITE setRightPaneWidth NOTIFY
                   rightPaneWidthChanged)
    Q_PROPERTY(
        bool showOwnVideo READ isShowOwnVideo WRITE setShowOwnVideo NOTIFY showOwnVideoChanged)
    Q_PROPERTY(bool addParticipantsVisible READ isAddParticipantsVisible WRITE
                   setAddParticipantsVisible NOTIFY addParticipantsVisibleChanged)
    Q_PROPERTY(bool callTransferVisible READ isCallTransferVisible WRITE setCallTransferVisible
                   NOTIFY callTransferVisibleChanged)
    Q_PROPERTY(bool callParkVisible READ isCallParkVisible WRITE setCallParkVisible NOTIFY
                   callParkVisibleChanged)
    Q_PROPERTY(bool callTransferButtonVisible READ isCallTransferButtonVisible NOTIFY
                   callTransferButtonVisibleChanged)
    Q_PROPERTY(bool shareDialogVisible READ isShareDialogVisible WRITE setShareDialogVisible NOTIFY
                   shareDialogVisibleChanged)
    Q_PROPERTY(Utils::CommsUIDefs::CommsUIState commsUIState READ getCommsUIState WRITE
                   setCommsUIState NOTIFY commsUIStateChanged)
    Q_PROPERTY(int searchDelay READ getSearchDelay CONSTANT)
    // The participants: the list the info pane shows, their groups, the
    // list's selection, their menu actions and the room's last moderator error.
    Q_PROPERTY(QObject *participants READ getParticipants CONSTANT)
    Q_PROPERTY(QObject *groupedParticipants READ getGroupedParticipants CONSTANT)
    Q_PROPERTY(QObject *participantSelectionHandler READ getParticipantSelectionHandler CONSTANT)
    Q_PROPERTY(QObject *participantActions READ getParticipantActions CONSTANT)
    Q_PROPERTY(QString briskError READ getBriskError NOTIFY briskErrorChanged)
    // A Kelvo::Controllers::RoomApprovalState::State; 6 (connected) unless a
    // moderated room holds the user back.
    Q_PROPERTY(int roomApprovalState READ getRoomApprovalState WRITE setRoomApprovalStateProperty
                   NOTIFY roomApprovalStateChanged)
    Q_PROPERTY(QString meetMeError READ getMeetMeError NOTIFY meetMeErrorChanged)
    // The web-portal context of the session as JSON text; empty for a session
    // that is neither one-to-one nor a group.
    Q_PROPERTY(QString contextualJson READ getContextualJson NOTIFY contextualJsonChanged)
    // Whether the web-portal pane may exist for this session.
    Q_PROPERTY(bool plexaEnabled READ isPlexaEnabled NOTIFY plexaEnabledChanged)

public:
    CommunicationSessionUiData(Kelvo::Controllers::CommunicationSession *session,
                               Providers::Factory *factory,
                               Kelvo::Sessions::SessionManagerBase *sessionManager,
                               Menu::MenuModel *myRoomInvitationsMenuModel, QObject *parent);
    ~CommunicationSessionUiData() override;

    // Null once the core library deleted the session.
    Kelvo::Controllers::CommunicationSession *getSession() const { return m_Session; }
    // The id of the UI data's session for log lines; "(none)" without one.
    static QString idOf(const CommunicationSessionUiData *uiData);
    // The session's core-library actions provider (a Kelvo::Actions::Provider).
    QObject *getActionsProvider() const { return m_Menus->actionsProvider(); }
    // The provider behind the participants' menu rows.
    Kelvo::Actions::Provider *getParticipantActionsProvider() const;
    // The actions offered for the number typed for an attended transfer.
    QObject *getAttendedCallActionsProvider() const;
    // The factory's output volume and audio-device helper; null without one.
    QObject *getMediaAudioHelper() const;
    // The user's contacts found by the text of the session's contact
    // selection, and their selection; made on first use.
    QObject *getContactModel() const { return contactSearch()->model(); }
    QObject *getContactSelectionHandler() const;
    QObject *getConfigXML() const { return m_ConfigXML; }
    // The sorted view of the conversation; null without a chat.
    QObject *getMessageModel() const { return m_Chat->sortedMessageModel(); }
    // The conversation itself (unsorted); null without a chat.
    Models::Chat::MessageModel *chatMessageModel() const { return m_Chat->messageModel(); }
    QObject *getHistoryLinksModel() const { return m_Chat->historyLinksModel(); }
    TextSelectionHelper *getTextSelectionHelper() const { return m_TextSelectionHelper; }
    // Spell checking and capitalisation of the chat input.
    SpellCheckerHighlighter *getSpellCheckerHighlighter() const;
    // Takes the conversation model over (the previous one is deleted) and
    // publishes a new sorted view of it.
    void setMessageModel(Models::Chat::MessageModel *model) { m_Chat->setMessageModel(model); }
    void setHistoryLinksModel(QObject *model) { m_Chat->setHistoryLinksModel(model); }
    // The newest event of the conversation is a file transfer waiting for an answer.
    bool lastEventIsFileTransfer() const { return m_Chat->lastEventIsFileTransfer(); }
    // The unsent text of the chat input, kept while its view is rebuilt.
    Q_INVOKABLE QString getChatMessageInputText() const { return m_Chat->inputText(); }
    Q_INVOKABLE void setChatMessageInputText(const QString &text) { m_Chat->setInputText(text); }
    // Sends a text of the chat input to the session's chat.
    Q_INVOKABLE void sendChatMessage(const QString &text) { m_Chat->sendMessage(text); }
    QObject *getCommsSessionUiHelper() const;
    // Whether a camera is there; null without factory.
    QObject *getDeviceWatcher() const;
    MenuBarHandler *getMenuBarHandler() const { return m_Menus->menuBarHandler(); }
    QObject *getPlexaUrlLoader() const { return m_Portal->urlLoader(); }
    Actions::CommunicationsWindowMenuActions *getMenuActions() const;
    TextFieldActionsHandler *getTextFieldActionsHandler() const;
    // The contact card of the info pane: made for the first peer of a
    // one-to-one session, null before.
    QObject *getContactCardData() const { return m_Contact->contactCard(); }
    // The call-settings menu of the call menu: only in the live-meeting
    // variant with configuration item 413; null otherwise.
    CallSettingsToolbarHelper *getCallSettingsToolbarHelper() const;
    // The participants sorted, without group entries; null until the
    // participant models are made.
    QAbstractItemModel *getParticipantsSortedNoGroup() const;
    QObject *getParticipants() const { return m_Participants->participantList(); }
    QObject *getGroupedParticipants() const { return m_Participants->groupedParticipants(); }
    QObject *getParticipantSelectionHandler() const;
    QObject *getParticipantActions() const;
    QString getMeetMeError() const { return m_Participants->meetMeError(); }
    // The error text goes: its close image was clicked, or it was shown long enough.
    Q_INVOKABLE void clearMeetMeError() { m_Participants->clearMeetMeError(); }
    // The hover card of a participant (a Kelvo::Data::CommsSessionParticipant),
    // only while the session's window has the keyboard focus; made on first
    // use. Hiding keeps it while the pointer is over it.
    Q_INVOKABLE void showParticipantMouseOver(const QVariant &participant)
    {
        m_Participants->showMouseOver(participant);
    }
    Q_INVOKABLE void hideParticipantMouseOver() { m_Participants->hideMouseOver(); }
    // The popup of the chosen participants (objects other than participants
    // are left out), or of the user's own entry, opened at pos (screen
    // coordinates; none: the pointer) in the window that shows the session.
    Q_INVOKABLE void showParticipantPopupMenu(const QVariantList &participants,
                                              const QPoint &pos = QPoint())
    {
        m_Participants->showPopupMenu(participants, pos);
    }
    Q_INVOKABLE void showOwnParticipantPopupMenu(const QPoint &pos = QPoint())
    {
        m_Participants->showOwnPopupMenu(pos);
    }
    // The popups as they would open; the caller owns them.
    QMenu *createParticipantPopupMenu(const QVariantList &participants) const
    {
        return m_Participants->createPopupMenu(participants);
    }
    QMenu *createOwnParticipantPopupMenu() const { return m_Participants->createOwnPopupMenu(); }

    bool isInfoPaneVisible() const { return m_Panes->isInfoPaneVisible(); }
    bool isPlexaVisible() const { return m_Panes->isPlexaVisible(); }
    bool isPreviewing() const { return m_Panes->isPreviewing(); }
    void setPreviewing(bool previewing) { m_Panes->setPreviewing(previewing); }
    bool isUiVisible() const { return m_Panes->isUiVisible(); }
    void setUiVisible(bool visible) { m_Panes->setUiVisible(visible); }
    bool isDialpadVisible() const { return m_Panes->isDialpadVisible(); }
    // True without the cross-launch room (item 492), else user key 22.
    bool getMyroomMeetingMethod() const;
    int getRoomApprovalState() const { return m_Participants->roomApprovalState(); }
    int getRightPaneWidth() const { return m_Panes->rightPaneWidth(); }
    void setRightPaneWidth(int width) { m_Panes->setRightPaneWidth(width); }
    bool isShowOwnVideo() const { return m_Panes->isShowOwnVideo(); }
    void setShowOwnVideo(bool show) { m_Panes->setShowOwnVideo(show); }
    bool isAddParticipantsVisible() const { return m_Panes->isAddParticipantsVisible(); }
    void setAddParticipantsVisible(bool visible) { m_Panes->setAddParticipantsVisible(visible); }
    bool isCallTransferVisible() const { return m_Panes->isCallTransferVisible(); }
    void setCallTransferVisible(bool visible) { m_Panes->setCallTransferVisible(visible); }
    bool isCallParkVisible() const { return m_Panes->isCallParkVisible(); }
    void setCallParkVisible(bool visible) { m_Panes->setCallParkVisible(visible); }
    bool isCallTransferButtonVisible() const { return m_Call->isTransferButtonVisible(); }
    bool isShareDialogVisible() const { return m_Panes->isShareDialogVisible(); }
    CommsUIDefs::CommsUIState getCommsUIState() const { return m_Panes->commsUIState(); }
    // The medium the communication shows by default, from what its view
    // knows (a viewed share, a usable video call, the remote video's first
    // frame, an active chat) and whether the session is a live meeting.
    Q_INVOKABLE Utils::CommsUIDefs::CommsUIState
    defaultCommsUIState(bool viewingShare, bool video, bool remoteFirstFrame, bool chat) const;
    void setCommsUIState(CommsUIDefs::CommsUIState state) { m_Panes->setCommsUIState(state); }
    int getSearchDelay() const { return 1000; }

    // The call menu: the session's window action of a kind (an
    // Actions::CommunicationsWindowMenuActions::ActionType), the entries of
    // a row's sub-menu and a row's image.
    Q_INVOKABLE QObject *getCallMenuAction(int type) const { return m_Menus->callMenuAction(type); }
    Q_INVOKABLE QList<QObject *> getCallSubMenu(int type) { return m_Menus->callSubMenu(type); }
    Q_INVOKABLE QString getCallActionIcon(QObject *action) const;
    // The attended-transfer actions act on this number.
    Q_INVOKABLE void setAttendedCallNumber(const QString &number);
    // The text typed into the session's contact selection (transfer, park).
    Q_INVOKABLE void searchTextChanged(const QString &text);
    // The add-participant panel's choice: uri (a number or address) of the
    // contact contactId, or, for -1, of the user's contact that uri names,
    // if any. The person is called, to be merged into the session's call.
    Q_INVOKABLE void addParticipant(const QString &uri, int contactId)
    {
        m_Participants->addParticipant(uri, contactId);
    }

    // The session's call part started. True.
    bool activateCall();
    // The session's chat part started: a group chat's title follows its
    // subject, and a one-to-one chat's peer has its presence followed.
    void activateChat() { m_Contact->activateChat(); }
    // The contact card of the info pane shows the session's contact in that
    // mode; nothing before the card is made (for the first peer).
    void setContactCardMode(int mode) { m_Contact->setContactCardMode(mode); }
    // The conversation drops its file transfers (a chat became a group);
    // nothing without a conversation.
    void removeAllFileTransfers() { m_Chat->removeAllFileTransfers(); }

    Providers::Factory *getProvidersFactory() const;
    Kelvo::Sessions::SessionManagerBase *getSessionManager() const { return m_SessionManager; }
    SessionShareUi *getShareUi() const { return m_ShareUi; }
    SessionCloseRules *getCloseRules() const { return m_CloseRules; }
    // The share error text the communication's warning area shows.
    QString getBriskError() const { return m_BriskError; }
    void setBriskError(const QString &text);

    // Whether the session may end without asking the user: always when the
    // user switched the question off; otherwise when no call (and, for a
    // group the user owns, no share) would be cut off.
    bool canCloseWithoutConfirmation() const { return m_CloseRules->canCloseWithoutConfirmation(); }
    // Whether the session's call goes to one of the account's conference bridges.
    Q_INVOKABLE bool isBridgeSession() const { return m_Call->isBridgeSession(); }

    QString iconPath() const override { return m_Call->iconPath(); }
    bool isCommunicationSession() const override { return true; }
    // Also moves the menu bar's window rows to the window.
    void connectWindowSpecificSignals(QML::Window *window, bool connectClose) override;
    void disconnectWindowSpecificSignals() override;
    // Ends the session and closes its tab or window when that needs no
    // confirmation; false (logged) keeps both.
    bool closeUi() override { return m_CloseRules->closeUi(); }

signals:
    void contactCardDataChanged();
    void infoPaneVisibleChanged(bool visible);
    void plexaVisibleChanged(bool visible);
    void previewingChanged(bool previewing);
    void uiVisibleChanged(bool visible);
    void dialpadVisibleChanged(bool visible);
    void messageModelChanged(QObject *model);
    void historyLinksModelChanged(QObject *model);
    // A refused message went back to the empty chat input.
    void chatMessageInputTextRestored(const QString &text);
    void meetingMethodChanged();
    // The communication's window or tab is to be shown and activated.
    void showAndActivateWindow(bool force);
    // The user took up or dismissed a toast of this session (emitted by the
    // toast views; a call that opens while its toast shows counts as taken up).
    void chatNotificationAccepted();
    void chatNotificationIgnored();
    void callNotificationAccepted();
    void callNotificationIgnored();
    // The answer buttons of a call toast are about to answer this session's call.
    void aboutToAnswerCall();
    void hideWindow();
    // type: a bit of the alert kinds (1 an incoming message); the session's
    // own window alerts while it is not active.
    void alertUser(int type);
    // A screen share of this session started or stopped.
    void shareStateChanged(bool shareOngoing);
    void rightPaneWidthChanged(int width);
    void showOwnVideoChanged();
    void addParticipantsVisibleChanged();
    void callTransferVisibleChanged();
    void callParkVisibleChanged();
    void callTransferButtonVisibleChanged();
    void shareDialogVisibleChanged(bool visible);
    void commsUIStateChanged();
    void meetMeErrorChanged();
    // The incoming-message sound is due for this session.
    void playIncomingMessageSound(Utils::CommunicationSessionUiData *uiData);
    // A settings page is to open (relayed by the manager to the application).
    void openPreferences(int page, int section, int item);
    void startAndInviteToMyRoom(const QString &ids);
    void dropped();
    void guestLinkReset();
    void guestLinkCopied();
    // A guest asks to join while this session is shown in full screen: the
    // communication view shows the request itself.
    void showGuestNotificationInFullScreen();
    void videoCallDowngraded();
    // The communication's QML opens the file selection for a file transfer.
    void openFileSelectionDialog();
    // The screen-share target selector is opening.
    void openShareTargetSelector();
    void briskErrorChanged();
    void roomApprovalStateChanged(int state);
    // The user asks for access (approved) or gives up, in the room's state.
    void changeRoomApprovalState(int state, bool approved);
    // The communication's window alerts for msecs (0: until activated).
    void alertWindow(int msecs);
    // Someone else shares in this communication now.
    void currentSharerChanged(const QString &sharerName);
    // The web-portal context changed (or is announced again).
    void contextualJsonChanged();
    void plexaEnabledChanged(bool enabled);
    // The web-portal pane is to load its page again.
    void reloadComponent();

public slots:
    // Showing the info pane hides the portal pane.
    void setInfoPaneVisible(bool visible) { m_Panes->setInfoPaneVisible(visible); }
    // Showing the portal pane hides the info pane; modifySettings: the new
    // value is remembered in the user's settings.
    void setPlexaVisible(bool visible, bool modifySettings = true)
    {
        m_Panes->setPlexaVisible(visible, modifySettings);
    }
    void setShareDialogVisible(bool visible) { m_Panes->setShareDialogVisible(visible); }
    void onSessionStateChanged(Kelvo::Controllers::CommunicationSession *session, uint oldState,
                               uint newState, bool incoming);
    // The title follows the session's contact.
    void contactChanged() { m_Contact->contactChanged(); }
    void contactNameChanged() { updateTitle(); }
    void setRoomTitle() { m_Contact->setRoomTitle(); }
    void onContactDisplayNameChanged() { setRoomTitle(); }
    void callChanged();
    void setCallTransferButtonVisibility() { m_Call->updateTransferButton(); }
    // Detaches the video items of the session's call from its renderers.
    void resetVideoRenderers() override { m_Call->resetVideoRenderers(); }
    // The user's home folder as a local-file URL (where file dialogs start).
    QUrl getHomePath() const { return QUrl::fromLocalFile(QDir::homePath()); }
    // Declared here, served by the parts that come with the contact search,
    // the share and the session events: each logs that it does nothing yet.
    void primarySortFieldChanged();
    void onDismissed(int whereState, const QString &dismisserName);
    void onCommWindowActivated();
    void onVideoCallDowngraded();
    void onToggleMuteSelf() { m_Call->toggleMuteSelf(); }
    // Unchanged, or from connected to approved, nothing happens; closed closes the UI.
    void setRoomApprovalStateProperty(int state) { m_Participants->setRoomApprovalState(state); }
    void setRoomApprovalState(const QString &roomJid, int state);
    // Called by the room approval panel.
    Q_INVOKABLE void handleChangeRoomApprovalState(bool approved)
    {
        m_Participants->askForRoomApproval(approved);
    }
    void setDialpadVisible(bool visible) { m_Panes->setDialpadVisible(visible); }
    // Closes the communication's UI, asking first when the session would cut
    // a call or share off.
    void quit() { m_CloseRules->quit(); }
    void sendFile() { emit openFileSelectionDialog(); }
    // The "Share" selector opens (or comes forward); a running share pauses.
    void openBriskTargetSelector();
    void closeBriskTargetSelector() { m_ShareUi->closeBriskTargetSelector(); }
    // Starts the user's My Room with the broadcast chat's participants invited.
    void inviteParticipantsToMyRoom() { m_ShareUi->inviteParticipantsToMyRoom(); }
    void onShareDialogCancelled() { setShareDialogVisible(false); }
    void handleShareChanged(bool shareStarted) { emit shareStateChanged(shareStarted); }
    // The chosen chat history link goes to the message model.
    void setHistoryAgeSelected(int historyLink) { m_Chat->setHistoryAgeSelected(historyLink); }
    // Asks (unless the user said not to) and deletes the conversation's history.
    void deleteChatHistory();
    void deleteChatHistoryAccepted(bool accepted, bool dontAskAgain);
    // A message or a file came in: the window alerts and the sound is due.
    void onIncomingMessage();
    // The server refused a message: its text goes back to an empty input.
    void onMessageSendingFailed(const QString &text) { m_Chat->onMessageSendingFailed(text); }
    // The window actions open their panes (the pane rules hide the others).
    void addParticipantsTriggered() { setAddParticipantsVisible(true); }
    void transferCallTriggered() { setCallTransferVisible(true); }
    void callParkTriggered();
    // The contact list of the transfer, park and add-participant panes
    // closes: all three panes hide.
    void closeContactList() { m_Panes->closeContactList(); }
    // The debug windows come with their own subsystem: each logs that.
    // Opens the media statistics of the session's call (not for calls of
    // type 2 or 5), or raises the window that shows them.
    void showCallDebugInfoWindow() { m_Call->showDebugInfoWindow(); }
    QObject *callDebugWindow() const { return m_Call->debugWindow(); }
    void showLMSessionDebugWindow() { m_Call->showMeetingDebugWindow(); }
    // The web-portal pane may exist (disabling it hides it).
    void setPlexaEnabled(bool enabled) { m_Portal->setPlexaEnabled(enabled); }

public:
    // Files dropped on the session (Communications::SessionFiles): the
    // accepted ones are sent in drop order, the rest refused with one
    // info row in the conversation.
    Q_INVOKABLE void handleDroppedFiles(const QList<QUrl> &urls);
    // The subset of urls that may be sent: existing regular local files
    // whose extension the server does not prohibit.
    QList<QUrl> acceptedFilesToTransfer(const QList<QUrl> &urls) const;
    // The "Read more..." link of the refusal row: the prohibited file types.
    Q_INVOKABLE void showProhibitedExtensionsClicked();
    // A drag of these formats (MIME types) carrying these ids (contacts or
    // communications, comma-separated) may be dropped on the session's view:
    // files when files may be sent, else what the drag-and-drop handler allows.
    Q_INVOKABLE bool acceptsDrop(const QStringList &formats, const QString &ids) const;
    // Carries a drop out (files are sent, contacts and communications go to
    // the drag-and-drop handler); false when it is refused.
    Q_INVOKABLE bool handleDrop(const QStringList &formats, const QString &ids,
                                const QList<QUrl> &urls);
    // Whether files may be sent in the session now: it has a chat with a
    // peer, the session has file transfer and the server allows sending
    // files (item 192).
    Q_INVOKABLE bool canTransferFiles() const { return m_Files->canTransferFiles(); }

    // The web-portal pane (Communications::SessionPortal): the context's
    // skeleton is built when it is not, else only announced again when
    // notify is true (the pane after a load).
    Q_INVOKABLE void initializePlexaJson(bool notify) { m_Portal->initializePlexaJson(notify); }
    QString getContextualJson() const { return m_Portal->getContextualJson(); }
    bool isPlexaEnabled() const { return m_Portal->isPlexaEnabled(); }
    // A group's context id: the user part of its room address.
    QString getPlexaGroupContextId() const { return m_Portal->getPlexaGroupContextId(); }
    // A contact's context id: its chat address, else its server user id, its
    // e-mail address or its first number; empty without any.
    static QString getContactContextId(const Kelvo::Contacts::IContact *contact);

protected:
    bool event(QEvent *event) override;

private:
    void connectCommSessionSignals();
    void connectPanes();
    void connectParticipants();
    void connectContact();
    void connectChat();
    void createDrops();
    void onMessageModelAdopted(Models::Chat::MessageModel *model);
    void updateTitle() { m_Contact->updateTitle(); }
    void createMenuActionsAndHandler();

    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Menu::MenuModel> m_MyRoomInvitationsMenuModel;
    SessionContactSearch *contactSearch() const;
    mutable SessionContactSearch *m_ContactSearch = nullptr;
    QObject *m_ConfigXML = nullptr;
    TextSelectionHelper *m_TextSelectionHelper = nullptr;
    SpellCheckerHighlighter *m_SpellCheckerHighlighter = nullptr;
    TextFieldActionsHandler *m_TextFieldActionsHandler = nullptr;
    Communications::SessionMenus *const m_Menus;
    Communications::SessionParticipantsUi *const m_Participants;
    Communications::SessionContact *const m_Contact;
    Communications::SessionPanes *const m_Panes;
    Communications::SessionCall *const m_Call;
    Communications::SessionChat *const m_Chat;
    Communications::SessionFiles *const m_Files;
    Communications::SessionDrops *m_Drops = nullptr;
    SessionShareUi *m_ShareUi = nullptr;
    SessionCloseRules *m_CloseRules = nullptr;
    QString m_BriskError;
    QPointer<QML::Window> m_WiredWindow;
    Communications::SessionPortal *m_Portal = nullptr;
};

} // namespace Utils
