// The chat-room rows of the context menu handler: a room's own menu and
// "Add Room" under the My Room button.
#include "Utils/chat_room_actions.h"
#include "Utils/checked_connect.h"
#include "Utils/menu_handler.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sub_session.h>

#include <QtCore/QPointer>
#include <QtWidgets/QMenu>

namespace Utils {

using Kelvo::Configuration::ConfigItem;

// Without chat-room actions (no XMPP chat controller) no menu opens.
void MenuHandler::showChatRoomMenu(const QString &roomJid, const QString &roomName)
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    if (!m_ChatRoomActions) {
        LOG_WARNING << "No menu for room " << roomJid << ": the session has no chat rooms";
        return;
    }
    emitMenu(m_ChatRoomActions->createMenu(roomJid, roomName));
}

// Chat must be on and connected. The provider offers its Chat action only
// for a selected contact; when it has one, that action must be enabled too.
bool MenuHandler::canAddRoom() const
{
    using Kelvo::Sessions::SubSession;
    const SubSession *xmpp = m_Session ? m_Session->getSubSession(SubSession::XMPP) : nullptr;
    if (!configured(ConfigItem::Chat) || !xmpp || xmpp->getState() != SubSession::Connected)
        return false;
    const Kelvo::Actions::Action *chat = m_ActionsProvider
        ? m_ActionsProvider->getActionById(Kelvo::Actions::Action::Chat)
        : nullptr;
    return !chat || chat->isEnabled();
}

QAction *MenuHandler::createAddRoomAction(QObject *parent)
{
    if (!configured(ConfigItem::ProjectRooms) || !configured(ConfigItem::ProjectRoomCreation))
        return nullptr;
    auto *action = new QAction(tr("Add Room"), parent);
    action->setEnabled(canAddRoom());
    // The row follows the chat connection while its menu is open.
    using Kelvo::Sessions::SubSession;
    if (const SubSession *xmpp = m_Session ? m_Session->getSubSession(SubSession::XMPP) : nullptr) {
        QPointer<MenuHandler> handler(this);
        CONNECT(xmpp, &SubSession::stateChanged, action,
                [handler, action] { action->setEnabled(handler && handler->canAddRoom()); });
    }
    if (Kelvo::Controllers::CommsSessionController *comms = m_CommsController)
        CONNECT(action, &QAction::triggered, comms,
                [comms] { comms->createChat(QList<Kelvo::Contacts::IContact *>(), true); });
    return action;
}

} // namespace Utils
