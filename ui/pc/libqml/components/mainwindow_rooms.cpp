/*
 * Links the main window to the chat rooms and to the user's own meeting room. The constructor
 * takes the room filter and the row actions from the session's chat controller; when there is none
 * they stay null, and the methods using them test for that. Refreshing also depends on the active
 * view, joining on the current status. The link methods share one helper made on first use, while
 * starting the room and resetting its link go to the session's room controller.
 */
#include "mainwindow_rooms.h"

#include "Dialogs/message_window.h"
#include "Utils/Communications/myroom_helper.h"
#include "Utils/ContextMenus/chat_room_actions.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/window_manager_chat_helper.h"
#include "mainwindow_navigation.h"
#include "mainwindow_status.h"
#include "mainwindow_views.h"

#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/controllers/xmpp_chat_controller.h>
#include <kelvo/models/chat_rooms_filter.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/setting/settings.h>
#include <quor/checks.h>

namespace QML {

using Kelvo::Configuration::ConfigItem;

// The rooms are fetched again when the chat service moves its room server.
MainWindowRooms::MainWindowRooms(const MainWindowServices &services,
                                 const MainWindowNavigation &navigation,
                                 const MainWindowStatus &status, QObject *parent)
    : QObject(parent)
    , m_Services(services)
    , m_Navigation(navigation)
    , m_Status(status)
{
    const Kelvo::Controllers::XmppChatController *chat
        = m_Services.session ? m_Services.session->xmppChatController() : nullptr;
    if (chat)
        m_Filter = chat->getChatRoomsFilter();
    createActions();
    Kelvo::Sessions::SubSession *xmpp = m_Services.session
        ? m_Services.session->getSubSession(Kelvo::Sessions::SubSession::XMPP)
        : nullptr;
    // The subscription is made once, at construction, so it depends on the option being on at that
    // moment. A null sub-session simply leaves the rooms without this refresh.
    if (xmpp && m_Services.isConfigOn(ConfigItem::ProjectRooms))
        CONNECT(xmpp, &Kelvo::Sessions::SubSession::mucServerChanged, this,
                &MainWindowRooms::clearAndFetchRooms);
}

// The room rows' menu, when the session has an XMPP chat controller.
void MainWindowRooms::createActions()
{
    Kelvo::Controllers::XmppChatController *chat
        = m_Services.session ? m_Services.session->xmppChatController() : nullptr;
    // Returning here leaves both m_Actions and m_ChatHelper null, which is what joinRoom and the
    // getters then report.
    if (!chat)
        return;
    m_ChatHelper
        = m_Services.commsWindowManager ? m_Services.commsWindowManager->getChatHelper() : nullptr;
    // A non-null chat implies a non-null session, so the session is used here without a test of
    // its own. The chat helper may still be null.
    m_Actions = new Utils::ChatRoomActions(m_Services.session->commsSessionController(), chat,
                                           m_ChatHelper, this);
}

Kelvo::Models::ChatRoomsFilter *MainWindowRooms::filter() const
{
    return m_Filter;
}

Utils::ChatRoomActions *MainWindowRooms::actions() const
{
    return m_Actions;
}

Utils::WindowManagerChatHelper *MainWindowRooms::chatHelper() const
{
    return m_ChatHelper;
}

bool MainWindowRooms::hasMyRoom() const
{
    return m_Services.session && m_Services.session->myroomController();
}

bool MainWindowRooms::isMyRoomReady() const
{
    return m_MyRoomReady;
}

QString MainWindowRooms::myRoomToolTip() const
{
    Kelvo::Contacts::Contacts *contacts = m_Services.contacts();
    // Without contacts a null contact is handed on, together with the two options as they are at
    // the time of the call.
    return Utils::MyRoomHelper::getMyRoomDetails(contacts ? contacts->ownContact() : nullptr,
                                                 m_Services.isConfigOn(ConfigItem::ProjectRooms),
                                                 m_Services.isConfigOn(ConfigItem::RoomsUseUlvo));
}

void MainWindowRooms::joinRoom(const QString &roomJid)
{
    // The status is asked on every join because it can change while the list is on screen. A
    // refused join is only logged; it is not queued for later.
    if (m_Actions && m_Status.canJoinRooms())
        m_Actions->join(roomJid);
    else
        LOG_INFO << "Room " << roomJid << " not joined: chat rooms are not available now";
}

void MainWindowRooms::clearAndFetchRooms()
{
    // A server change that arrives while another view is active is skipped, and nothing here
    // remembers it for the next time the rooms show.
    if (m_Navigation.isActiveView(s_RoomsView) && m_Filter)
        m_Filter->clearAndFetchRooms();
}

void MainWindowRooms::setMyRoomReady()
{
    // Nothing in this class sets the flag back to false. The signal is sent on every call, even
    // when the room was already ready.
    m_MyRoomReady = true;
    emit myRoomReadyChanged();
}

void MainWindowRooms::startMyRoom(const QString &dropped)
{
    Kelvo::MyRoom::Controller *rooms
        = m_Services.session ? m_Services.session->myroomController() : nullptr;
    if (!rooms)
        return;
    // The dropped contacts serve only for this log line; the controller below does not receive
    // them.
    if (!dropped.isEmpty())
        LOG_INFO << "My Room started without inviting the dropped contacts";
    rooms->startMyRoom(QString());
}

Utils::MyRoomHelper &MainWindowRooms::myRoomHelper()
{
    // The helper and its connection are made together, once. Connecting on every call instead
    // would announce a single copied link several times. As the member is a QPointer, a helper
    // that was destroyed is replaced on the next call.
    if (!m_MyRoomHelper) {
        m_MyRoomHelper = new Utils::MyRoomHelper(m_Services.session, this);
        if (m_Services.session)
            CONNECT(m_MyRoomHelper.data(), &Utils::MyRoomHelper::guestInvitationCopied,
                    m_Services.session.data(),
                    &Kelvo::Sessions::SessionManagerBase::guestLinkCopied);
    }
    return *m_MyRoomHelper;
}

void MainWindowRooms::copyMeetingLink()
{
    myRoomHelper().copyVyzioMeetingInvitation();
}

void MainWindowRooms::emailMeetingLink()
{
    myRoomHelper().sendVyzioMeetingInvitationViaEmail();
}

void MainWindowRooms::copyGuestLink()
{
    myRoomHelper().copyInvitation();
}

void MainWindowRooms::emailGuestLink()
{
    myRoomHelper().emailGuestLink();
}

void MainWindowRooms::getInvitation()
{
    myRoomHelper().getInvitation();
}

void MainWindowRooms::resetGuestLink()
{
    const QString text = Kelvo::Setting::Settings::isUCaaSVariant()
        ? tr("A new Meeting ID will be created. Future meetings in your Room will not be able to "
             "be reached using the existing Guest Links or Meeting ID. Please be sure to update "
             "any future meetings with the new link and Meeting ID.")
        : tr("The current meeting link will be replaced. New guests will not be able to access "
             "your Room using the previous link.");
    // The call returns while the question is still open, so the answer cannot be read here. It
    // arrives later through messageAccepted, connected at the end.
    Dialogs::MessageWindow *question = Dialogs::MessageWindow::asynch_question(
        tr("Generate New Meeting Link"), text, false, QDialogButtonBox::Cancel);
    question->addButton(tr("Generate New Link"), QDialogButtonBox::AcceptRole, false);
    // Focus starts on Cancel, so a quick press of the keyboard does not throw away a link that
    // guests may already have.
    question->setFocusOnButton(QDialogButtonBox::Cancel);
    Kelvo::MyRoom::Controller *controller
        = m_Services.session ? m_Services.session->myroomController() : nullptr;
    if (!controller) {
        LOG_ERROR << "m_Session->myroomController() failed. continue with failed assertion";
        return;
    }
    // With the controller as receiver, Qt drops the connection if the controller is destroyed
    // while the question is open, and a late answer then reaches nothing.
    CONNECT(question, &Dialogs::MessageWindow::messageAccepted, controller,
            &Kelvo::MyRoom::Controller::resetGuestLink);
}

} // namespace QML
