/*
 * Turns chat events of a session into toasts, sounds, message models and room dialogs. Initialize
 * wires the helper to the session's XMPP chat controller: room results arrive as slots, and
 * passwords and room configurations go back as the helper's own signals. A chat shown in a tab or
 * window gets its models from setChatInComWin, while one that is only announced goes through
 * showChatNotification, which settles on a toast, a sound alone or nothing. Open room
 * configuration dialogs are kept in two maps, one by room and one by window, which have to change
 * together. The session, its configuration and the controller may be missing, so they are tested
 * before use.
 */
#include "window_manager_chat_helper.h"

#include "Dialogs/configure_room.h"
#include "Dialogs/delete_room_dialog.h"
#include "Models/Chat/message_model.h"
#include "Providers/factory.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/shared_screen_overlap.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"
#include "Utils/Sounds/incoming_message_player.h"
#include "Widgets/Conference/xmpp_password_dialog.h"
#include "libqml/components/communication_notification.h"
#include "notificationmanager.h"

#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/chat_types.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/ft_controller.h>
#include <kelvo/controllers/xmpp_chat.h>
#include <kelvo/controllers/xmpp_chat_controller.h>
#include <kelvo/models/chat_history_links_model.h>
#include <kelvo/models/ft_model.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/services/xmpp/xmpp_jid_validator.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/apache_logger.h>

namespace Utils {

using Kelvo::Controllers::ChatInterface;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::Controllers::XmppChat;
using Notification = QML::CommunicationNotification;

namespace {

// Configuration items the helper reads.
constexpr int s_HideNotificationItem = 6;
// Like the hide item, this one is read as text and judged by actsOnMessages, not as a boolean.
constexpr int s_MuteAlertItem = 7;
constexpr int s_MessageRetentionDaysItem = 164;
constexpr int s_GroupFileTransferItem = 199;
constexpr int s_RoomMaxHistoryItem = 90;
// Rooms of this type are ad-hoc group chats, configured by nobody.
constexpr int s_GroupChatRoomType = 1;

// The match is exact and case-sensitive: "all" and "message" count, while "All", "call" or the
// empty text of a missing configuration do not.
bool actsOnMessages(const QString &value)
{
    return value == QLatin1String("all") || value == QLatin1String("message");
}

// Gives null for a null session as well as for a session without a chat, so callers need just one
// test for both.
ChatInterface *chatOf(const CommunicationSession *session)
{
    return session ? session->getChat() : nullptr;
}

} // namespace

// The empty deleter lets a plain contact pointer go where a shared one is expected without being
// deleted at the end. The shared pointer therefore does not keep the contact alive; its real owner
// has to.
WindowManagerChatHelper::ContactPtr
WindowManagerChatHelper::unowned(Kelvo::Contacts::IContact *contact)
{
    return ContactPtr(contact, [](Kelvo::Contacts::IContact *) {});
}

// Stores the two services only. The sound player, the session and the controller connections come
// with Initialize, which has to run before room results can reach the helper.
WindowManagerChatHelper::WindowManagerChatHelper(NotificationManager *notificationManager,
                                                 const ClientServices *services, QObject *parent)
    : QObject(parent)
    , m_NotificationManager(notificationManager)
    , m_Services(services)
{ }

// Returns true even without a chat controller; then the player and the pointers are set but no
// room or password signal is wired. Each call creates another player and connects again, so it is
// meant to run once per helper.
bool WindowManagerChatHelper::Initialize(Kelvo::Contacts::Contacts *contacts,
                                         Kelvo::Sessions::SessionManagerBase *session,
                                         Providers::Factory *factory)
{
    // The helper is the player's parent and deletes it with itself.
    m_IncomingMessagePlayer = new Sounds::IncomingMessagePlayer(session, this);
    m_Contacts = contacts;
    m_Session = session;
    m_Factory = factory;
    using Kelvo::Controllers::XmppChatController;
    XmppChatController *controller = session ? session->xmppChatController() : nullptr;
    if (!controller)
        return true;
    // The helper's own signals stand between dialog and controller: a password prompt created
    // later connects to them and need not know the controller.
    CONNECT(this, &WindowManagerChatHelper::passwordEnterCanceled, controller,
            &XmppChatController::passwordEnterCanceled);
    CONNECT(this, &WindowManagerChatHelper::passwordEntered, controller,
            &XmppChatController::passwordEntered);
    CONNECT(controller, &XmppChatController::xmppRoomConfigReceived, this,
            &WindowManagerChatHelper::xmppRoomConfigReceived);
    CONNECT(this, &WindowManagerChatHelper::roomConfigured, controller,
            &XmppChatController::roomConfigured);
    CONNECT(controller, &XmppChatController::roomDestructionFailed, this,
            &WindowManagerChatHelper::roomDestructionFailed);
    CONNECT(controller, &XmppChatController::roomConfigurationForbidden, this,
            &WindowManagerChatHelper::roomConfigurationForbidden);
    CONNECT(controller, &XmppChatController::memberListReceived, this,
            &WindowManagerChatHelper::onMemberListReceived);
    CONNECT(controller, &XmppChatController::incomingUCaaSMyRoomInvitation, this,
            &WindowManagerChatHelper::showUCaaSMyRoomNotification);
    return true;
}

// The order decides: a file transfer as last event wins over everything else. A shared screen
// counts only for a chat of two without a reason, so web collaboration plus an empty reason gives
// ShareNotification, while the same session with a reason, or with a group chat, gives
// ChatNotification. Null data also gives ChatNotification.
int WindowManagerChatHelper::getChatNotificationType(CommunicationSessionUiData *uiData)
{
    if (!uiData)
        return Notification::ChatNotification;
    if (uiData->lastEventIsFileTransfer())
        return Notification::FiletransferNotification;
    CommunicationSession *session = uiData->getSession();
    const ChatInterface *chat = chatOf(session);
    if (session && (session->getWebCollab() || session->getExternalWebCollab()) && chat
        && !chat->isGroupChat() && chat->reason().isEmpty())
        return Notification::ShareNotification;
    return Notification::ChatNotification;
}

// The type alone is not enough, since ChatNotification is also the answer for group chats and for
// missing data. The chat is therefore tested here as well.
bool WindowManagerChatHelper::isPlainChatNotification(CommunicationSessionUiData *uiData)
{
    const ChatInterface *chat = uiData ? chatOf(uiData->getSession()) : nullptr;
    return getChatNotificationType(uiData) == Notification::ChatNotification && chat
        && !chat->isGroupChat();
}

// A missing session or configuration reads as empty text, which actsOnMessages takes as "do not
// hide" and "do not mute".
QString WindowManagerChatHelper::configText(int item) const
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    return config ? config->value(item).toString() : QString();
}

bool WindowManagerChatHelper::isChatNotificationHidden() const
{
    return actsOnMessages(configText(s_HideNotificationItem));
}

// The mute item is read at each call, so a changed configuration applies to the next message.
// Callers need not test it themselves.
void WindowManagerChatHelper::playIncomingMessageSound()
{
    const QString mute = configText(s_MuteAlertItem);
    if (actsOnMessages(mute)) {
        LOG_INFO << "muteAlert is " << mute << " -> not playing sound";
        return;
    }
    if (m_IncomingMessagePlayer)
        m_IncomingMessagePlayer->play();
}

// Builds the message model and the history-links model of a chat and hands both to the UI data. It
// fails, changing nothing, when there is no session or no chat. It may run again for the same
// chat, which is why the connections to the helper below are unique and those to the new model are
// not.
bool WindowManagerChatHelper::setChatInComWin(CommunicationSessionUiData *uiData)
{
    CommunicationSession *session = uiData ? uiData->getSession() : nullptr;
    if (!session) {
        LOG_ERROR << "\"session\" failed. Returning from failed assertion with return value";
        return false;
    }
    ChatInterface *chat = chatOf(session);
    if (!chat) {
        LOG_ERROR << "\"chat\" failed. Returning from failed assertion with return value";
        return false;
    }
    // Null for a chat of another kind, which then has no JID and skips the XMPP-only connections
    // below.
    auto *xmppChat = qobject_cast<XmppChat *>(chat);
    const QString jid = xmppChat ? xmppChat->getJid() : QString();
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    const bool groupTransfers = config && config->value(s_GroupFileTransferItem).toBool();
    Kelvo::Controllers::FtController *transfers = m_Session ? m_Session->ftController() : nullptr;
    // A chat of two always asks for a file-transfer model, a group chat only when item 199 is on.
    // Without a transfer controller the message model gets null here.
    Kelvo::Models::FTModel *ftModel = (!chat->isGroupChat() || groupTransfers) && transfers
        ? transfers->getCreateFTModel(jid)
        : nullptr;
    // Only the UCaaS variant passes its session to the model; otherwise the model gets null.
    QObject *ucaasSession = Kelvo::Setting::Settings::isUCaaSVariant() ? session : nullptr;
    auto *model = new Models::Chat::MessageModel(chat->getChatModel(), ftModel, ucaasSession,
                                                 sharedContacts(), uiData,
                                                 m_Factory ? m_Factory->services() : nullptr);
    model->setParticipants(session->getParticipants());
    uiData->setMessageModel(model);
    if (xmppChat) {
        // The receiver is the model just built, so each rebuilt model needs its own connection. Qt
        // drops the connection when either side is destroyed.
        CONNECT(xmppChat, &ChatInterface::typersChanged, model,
                &Models::Chat::MessageModel::typersChanged);
        CONNECT(xmppChat, &ChatInterface::ftRejectedByExtension, model,
                &Models::Chat::MessageModel::onFtRejectedByExtension);
        // The helper's own connections stay one each, however often the
        // models are rebuilt: one refusal shows one window.
        UNIQUE_CONNECT(xmppChat, &XmppChat::messageSendingFailed, this,
                       &WindowManagerChatHelper::onMessageSendingFailed);
    }
    // Every chat's refusals reach the room flows once; a toast needs no
    // connection of its own for them.
    UNIQUE_CONNECT(chat, &ChatInterface::authorizationFailed, this,
                   &WindowManagerChatHelper::handleAuthFailError);
    // The file-transfer store has no context of its own yet.
    const int retentionDays = config ? config->value(s_MessageRetentionDaysItem).toInt() : 0;
    // The UI data is passed as parent, so these links live no longer than it does. Without a
    // configuration the retention value is 0, and without a session the database is null.
    uiData->setHistoryLinksModel(new Kelvo::Models::ChatHistoryLinksModel(
        chat->getMessageContext(), -1, groupTransfers,
        m_Session ? m_Session->getCommsDatabase() : nullptr, retentionDays, true, uiData));
    return true;
}

// The tests run from "nothing to announce" through "hidden by configuration" and "suppressed by
// the caller" to the real toast. Their order matters, because each exit treats the sound and the
// chat differently.
void WindowManagerChatHelper::showChatNotification(CommunicationSessionUiData *uiData,
                                                   bool suppressToast, bool playSoundWhenSuppressed)
{
    CommunicationSession *session = uiData ? uiData->getSession() : nullptr;
    ChatInterface *chat = chatOf(session);
    if (!chat) {
        LOG_ERROR << "\"session && session->getChat()\" failed";
        return;
    }
    const int type = getChatNotificationType(uiData);
    // A chat of two with no reason, no file transfer and no web collaboration has nothing to
    // announce yet: no toast, no sound, and the chat is not ignored. A group chat always passes
    // this test.
    if (!chat->isGroupChat() && chat->reason().isEmpty()
        && type != Notification::FiletransferNotification && !session->getExternalWebCollab()
        && !session->getWebCollab())
        return;
    // Comes before suppressToast, so with toasts hidden the sound plays whatever
    // playSoundWhenSuppressed says, unless muted, and the chat stays unanswered instead of being
    // ignored.
    if (isChatNotificationHidden()) {
        playIncomingMessageSound();
        return;
    }
    // Here the caller decides on the sound, and the chat is ignored because no toast will be there
    // to answer it.
    if (suppressToast) {
        if (playSoundWhenSuppressed)
            playIncomingMessageSound();
        session->ignoreChat();
        return;
    }
    Notification *toast = m_NotificationManager
        ? m_NotificationManager->showNotification(uiData, Notification::NotificationType(type))
        : nullptr;
    // The sound follows only once a toast exists, so a notification that could not be shown is
    // silent too.
    if (!toast)
        return;
    playIncomingMessageSound();
    connectToast(uiData, chat, toast);
}

// Accepting first shows the session (chatAccepted), then takes up the chat;
// the session-wide connections are made once however many toasts it had.
void WindowManagerChatHelper::connectToast(CommunicationSessionUiData *uiData, ChatInterface *chat,
                                           Notification *toast)
{
    // UI data and session outlive a single toast, so connections between them are unique. Those
    // that end at the toast are made for each toast and vanish with it.
    CommunicationSession *session = uiData->getSession();
    UNIQUE_CONNECT(uiData, &CommunicationSessionUiData::chatNotificationAccepted, this,
                   &WindowManagerChatHelper::chatNotificationAccepted);
    UNIQUE_CONNECT(uiData, &CommunicationSessionUiData::chatNotificationIgnored, session,
                   &CommunicationSession::ignoreChat);
    // Any change of visibility closes the toast, because close takes no notice of the signal's
    // argument.
    CONNECT(uiData, &CommunicationSessionUiData::uiVisibleChanged, toast, &QWindow::close);
    // Qt calls slots in the order they were connected. This has to stay below the connection to
    // chatNotificationAccepted, or the chat would be accepted before its session is shown.
    UNIQUE_CONNECT(uiData, &CommunicationSessionUiData::chatNotificationAccepted, session,
                   &CommunicationSession::acceptChat);
    CONNECT(chat, &ChatInterface::closed, toast, &QWindow::close);
}

// Relies on sender(), so it works only as a slot of the UI data's signal; called directly it finds
// no sender and emits nothing.
void WindowManagerChatHelper::chatNotificationAccepted()
{
    auto *uiData = qobject_cast<CommunicationSessionUiData *>(sender());
    if (uiData && uiData->getSession())
        emit chatAccepted(uiData->getSession(), false);
}

// Unlike showChatNotification, the sound comes first and plays even when the toast is suppressed
// or cannot be shown. The UI data is used without a test once there is a toast, so it must not be
// null.
void WindowManagerChatHelper::showGuestNotification(CommunicationSessionUiData *uiData,
                                                    Kelvo::Contacts::IContact *contact,
                                                    bool isGuest, bool suppressToast)
{
    playIncomingMessageSound();
    if (suppressToast || !m_NotificationManager)
        return;
    Notification *toast
        = m_NotificationManager->showNotification(uiData, Notification::GuestNotification);
    if (!toast)
        return;
    // The toast gets a pointer that does not own the contact, so the contact has to live as long
    // as the toast uses it.
    toast->setGuestContact(unowned(contact), isGuest);
    // The chat is optional here: without one the toast still closes when the UI data's visibility
    // changes.
    if (ChatInterface *chat = chatOf(uiData->getSession()))
        CONNECT(chat, &ChatInterface::closed, toast, &QWindow::close);
    CONNECT(uiData, &CommunicationSessionUiData::uiVisibleChanged, toast, &QWindow::close);
}

void WindowManagerChatHelper::showUCaaSMyRoomNotification(Kelvo::Contacts::IContact *contact)
{
    // Both cases give up the toast but keep the sound, which the mute item can still silence.
    if (isChatNotificationHidden() || Utils::getSharedScreenOverlap(m_Session) == 2) {
        playIncomingMessageSound();
        return;
    }
    Notification *toast = m_NotificationManager
        ? m_NotificationManager->showUCaaSMyRoomNotification(unowned(contact))
        : nullptr;
    if (!toast)
        return;
    playIncomingMessageSound();
    // Letting a colleague into the user's room comes with the rooms.
    CONNECT(toast, &Notification::uCaaSMyRoomNotificationAccepted, this, [] {
        LOG_INFO << "My Room request accepted: rooms are not built yet, nobody is let in";
    });
}

// The library owns its contacts: the models' shared pointer does not.
Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts>
WindowManagerChatHelper::sharedContacts() const
{
    // A copy held by a model does not keep the contacts alive either. If the contacts are already
    // gone, the result holds null.
    return Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts>(
        m_Contacts.data(), [](Kelvo::Contacts::Contacts *) {});
}

// Read anew for each window, so a changed preference applies to the next message; without a
// factory the answer is false.
bool WindowManagerChatHelper::alwaysOnTop() const
{
    return m_Factory && m_Factory->isWindowAlwaysOnTop();
}

// The names are joined by line breaks, so "Ann" and "Bob" appear on two lines below the sentence.
void WindowManagerChatHelper::failedToAddContacts(const QStringList &contactNames)
{
    const QString text = tr("Unable to add the following people to the session because they "
                            "have no IM address:\n%1",
                            "ERROR DESCRIPTION Unable to add the following people to the session "
                            "because they have no IM address:")
                             .arg(contactNames.join(QLatin1Char('\n')));
    QWidget *window = showMessage(
        Prompts::Kind::Critical,
        tr("Error adding people",
           "ERROR TITLE for Unable to add the following people to the session because they have "
           "no IM address:"),
        text);
    closeWithHelper(window);
}

void WindowManagerChatHelper::onMessageSendingFailed()
{
    static const char description[]
        = "Your message could not be sent due to a network issue. Because of this some chat "
          "messages might not be visible in the history.";
    showMessage(
        Prompts::Kind::Warning,
        tr("Error Sending Message",
           "ERROR TITLE for Your message could not be sent due to a network issue. Because of "
           "this some chat messages might not be visible in the history."),
        tr(description,
           "ERROR DESCRIPTION Your message could not be sent due to a network issue. Because of "
           "this some chat messages might not be visible in the history."));
}

// A My Room chat is never configured here; a group chat has no dialog;
// every other room gets one dialog, raised when asked again.
void WindowManagerChatHelper::xmppRoomConfigReceived(const QString &roomJid,
                                                     const QXmppDataForm &configuration,
                                                     XmppChat *chat)
{
    // The My Room test comes first because such a room must never reach the dialog. An open dialog
    // is looked for next, so a repeated configuration raises it and leaves what the user has
    // entered untouched; the newly received form is dropped.
    Kelvo::MyRoom::Controller *myRoom = m_Session ? m_Session->myroomController() : nullptr;
    if (myRoom && myRoom->isMyRoomChat(roomJid)) {
        showMessage(
            Prompts::Kind::Information, tr("Unable to Join"),
            tr("It seems the room you have selected has not been configured. We are sorry for "
               "the inconvenience."));
        // The chat may be null, as the configuration can arrive for a room that has no chat here.
        if (chat)
            chat->close();
        return;
    }
    if (Dialogs::ConfigureRoom *open = roomConfigWindow(roomJid)) {
        open->raise();
        return;
    }
    if (Kelvo::Services::Xmpp::XmppJidValidator::getRoomType(roomJid) == s_GroupChatRoomType)
        return;
    Dialogs::ConfigureRoom *dialog = createRoomConfigWindow(roomJid, configuration, chat);
    // Two maps are needed because rooms are looked up by JID, but a destroyed window reports only
    // its pointer. Both entries are made before the dialog shows, and roomConfigDestroyed removes
    // both.
    m_RoomConfigWindows.insert(roomJid, dialog);
    m_RoomConfigRooms.insert(dialog, roomJid);
    dialog->show();
}

Dialogs::ConfigureRoom *
WindowManagerChatHelper::createRoomConfigWindow(const QString &roomJid,
                                                const QXmppDataForm &configuration, XmppChat *chat)
{
    // True only with a chat in the Creating state, so the createMode branch below can use the chat
    // without testing it again.
    const bool createMode = chat && chat->getState() == XmppChat::Creating;
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    const int maxHistory = config ? config->value(s_RoomMaxHistoryItem).toInt() : 0;
    // The dialog has no parent and is not deleted with the helper; its destroyed signal is what
    // clears the maps.
    auto *dialog = new Dialogs::ConfigureRoom(roomJid, configuration, createMode, maxHistory,
                                              sharedContacts(), nullptr);
    using Kelvo::Sessions::SubSession;
    if (SubSession *xmpp = m_Session ? m_Session->getSubSession(SubSession::XMPP) : nullptr) {
        CONNECT(xmpp, &SubSession::stateChanged, dialog,
                &Dialogs::ConfigureRoom::onXmppSessionStateChanged);
        // Offline, a room cannot be created: the dialog starts from the state as it is.
        dialog->onXmppSessionStateChanged(xmpp, xmpp->getState());
    }
    CONNECT(dialog, &Dialogs::ConfigureRoom::roomConfigAccepted, this,
            &WindowManagerChatHelper::roomConfigAccepted);
    CONNECT(dialog, &QObject::destroyed, this, &WindowManagerChatHelper::roomConfigDestroyed);
    using Kelvo::Controllers::XmppChatController;
    XmppChatController *chatCtrl = m_Session ? m_Session->xmppChatController() : nullptr;
    // Cancelling a new room closes the chat that was creating it. Cancelling the edit of an
    // existing room leaves its chat alone; there the dialog needs the current members and a way to
    // remove some.
    if (createMode) {
        CONNECT(dialog, &Dialogs::ConfigureRoom::roomConfigCanceled, chat, &XmppChat::close);
    } else if (chatCtrl) {
        // The answer comes back through onMemberListReceived, which finds the dialog only by the
        // map. That entry is made after this function returns, so the answer has to arrive later
        // than this call.
        chatCtrl->requestRoomMembers(roomJid);
        CONNECT(dialog, &Dialogs::ConfigureRoom::removeParticipants, chatCtrl,
                &XmppChatController::removeParticipantsFromChat);
    } else {
        LOG_ERROR << "(chatCtrl) failed. \"Signal receiver must not be NULL because it causes a "
                     "crash.\"";
    }
    return dialog;
}

Dialogs::ConfigureRoom *WindowManagerChatHelper::roomConfigWindow(const QString &roomJid) const
{
    // An unknown room gives null, which callers take as "no dialog open".
    return m_RoomConfigWindows.value(roomJid);
}

void WindowManagerChatHelper::roomConfigAccepted(const QString &roomJid,
                                                 const QXmppDataForm &configuration,
                                                 bool createMode)
{
    // The configuration goes to the controller before projectRoomCreated is announced, so
    // listeners hear of a new room only after its form was passed on. Editing an existing room
    // sends the first signal alone.
    emit roomConfigured(roomJid, configuration);
    if (createMode)
        emit projectRoomCreated();
}

void WindowManagerChatHelper::roomConfigDestroyed(QObject *window)
{
    if (!window)
        return;
    // The window is already being destroyed, so its pointer serves as a key only and must not be
    // used as a dialog. For example, after the dialog of room R closes, both maps forget R and the
    // next configuration opens a new dialog instead of raising a dead one.
    const QString roomJid = m_RoomConfigRooms.take(window);
    if (!roomJid.isEmpty())
        m_RoomConfigWindows.remove(roomJid);
}

void WindowManagerChatHelper::onMemberListReceived(const QString &roomJid,
                                                   const QStringList &members)
{
    // Members are of use only to an open dialog. If the user closed it before the answer came, the
    // list is logged and dropped.
    if (Dialogs::ConfigureRoom *dialog = roomConfigWindow(roomJid)) {
        dialog->addMembers(members);
        return;
    }
    LOG_INFO << "Received member list for room without config window: " << roomJid;
}

// Reached from the unique connection in setChatInComWin, so one refusal of a chat gives one window
// however often its models were rebuilt.
void WindowManagerChatHelper::handleAuthFailError(const QString &roomJid, int reason)
{
    using namespace Kelvo::Controllers::ChatError;
    switch (reason) {
    case PasswordRequired:
    case WrongPassword: {
        // Both password cases share the prompt, and the reason passed on tells it which one
        // applies. Its answers leave through the helper's signals, which Initialize connected to
        // the controller.
        auto *prompt = new Widgets::Conference::XmppPasswordDialog(
            roomJid, ChatRoomJoinError(reason), false);
        CONNECT(prompt, &Widgets::Conference::XmppPasswordDialog::passwordEnterCanceled, this,
                &WindowManagerChatHelper::passwordEnterCanceled);
        CONNECT(prompt, &Widgets::Conference::XmppPasswordDialog::passwordEntered, this,
                &WindowManagerChatHelper::passwordEntered);
        prompt->show();
        break;
    }
    case MembersOnly:
        showMessage(
            Prompts::Kind::Warning,
            tr("Private Room",
               "ERROR TITLE for This private room is restricted to members only. Since you are "
               "not a member of this room, you are not able to join."),
            tr("This private room is restricted to members only. Since you are not a member of "
               "this room, you are not able to join.",
               "ERROR DESCRIPTION This private room is restricted to members only. Since you are "
               "not a member of this room, you are not able to join."));
        break;
    case Banned:
        showMessage(Prompts::Kind::Warning,
                    tr("Error joining room",
                       "ERROR TITLE for You are banned from the room and cannot join"),
                    tr("You are banned from the room and cannot join",
                       "ERROR DESCRIPTION You are banned from the room and cannot join"));
        break;
    // Other reasons show nothing here.
    default:
        break;
    }
}

// Asked first while user setting 32 holds; otherwise destroyed at once.
void WindowManagerChatHelper::deleteRoom(const QString &roomJid, const QString &roomName)
{
    using Kelvo::Controllers::XmppChatController;
    XmppChatController *chatCtrl = m_Session ? m_Session->xmppChatController() : nullptr;
    // Tested before the setting is read, because the user the setting belongs to is taken from the
    // session.
    if (!m_Session) {
        LOG_ERROR << "m_Session failed. Returning from failed assertion";
        return;
    }
    // The default is true, so a user who never stored a choice is asked.
    const bool ask
        = Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::UserType,
                                   Kelvo::Utils::SettingsValueBool::userDataOf(m_Session))
              .value(Kelvo::Setting::SettingKey::ConfirmRoomDeletion, true)
              .toBool();
    if (!ask) {
        if (chatCtrl)
            chatCtrl->destroyRoom(roomJid);
        else
            LOG_ERROR << "(m_Session->xmppChatController()) failed. Returning from failed "
                         "assertion";
        return;
    }
    // The dialog passes its acceptance straight to the controller. A refusal by the server comes
    // back later through roomDestructionFailed, whichever way the deletion began.
    auto *dialog = new Dialogs::DeleteRoomDialog(roomJid, roomName, m_Session, nullptr);
    if (chatCtrl)
        CONNECT(dialog, &Dialogs::DeleteRoomDialog::accepted, chatCtrl,
                &XmppChatController::destroyRoom);
    else
        LOG_ERROR << "(m_Session->xmppChatController()) failed. \"Signal receiver must not be "
                     "NULL because it causes a crash.\"";
    dialog->show();
}

// Accepts null, so the result of showMessage can be passed on untested. If the window goes first,
// Qt drops the connection.
void WindowManagerChatHelper::closeWithHelper(QWidget *window)
{
    if (window)
        CONNECT(this, &QObject::destroyed, window, &QWidget::close);
}

// Returns null when there are no services or no prompts, in which case the user sees nothing; a
// caller that uses the window has to allow for that. The helper is passed along as the context of
// the prompt.
QWidget *WindowManagerChatHelper::showMessage(Prompts::Kind kind, const QString &title,
                                              const QString &text)
{
    Prompts *prompts = m_Services ? m_Services->prompts() : nullptr;
    if (!prompts)
        return nullptr;
    Prompts::Message message;
    message.kind = kind;
    message.title = title;
    message.text = text;
    message.alwaysOnTop = alwaysOnTop();
    return prompts->show(message, this, {});
}

void WindowManagerChatHelper::roomDestructionFailed()
{
    // The window is tied to the helper, so it does not stay open after the session's helper is
    // gone.
    closeWithHelper(showMessage(
        Prompts::Kind::Critical,
        tr("Error Deleting Room",
           "ERROR TITLE for You are not the owner of this room. Only the owner can delete the "
           "room."),
        tr("You are not the owner of this room. Only the owner can delete the room.",
           "ERROR DESCRIPTION You are not the owner of this room. Only the owner can delete the "
           "room.")));
}

void WindowManagerChatHelper::roomConfigurationForbidden()
{
    // Arrives instead of a configuration form, so no dialog was opened for this request and
    // neither map needs a change.
    closeWithHelper(showMessage(
        Prompts::Kind::Critical,
        tr("Error Editing Room",
           "ERROR TITLE for You are not the owner of this room. Only the owner can edit the "
           "room."),
        tr("You are not the owner of this room. Only the owner can edit the room.",
           "ERROR DESCRIPTION You are not the owner of this room. Only the owner can edit the "
           "room.")));
}

} // namespace Utils
