/*
 * Builds the context menu of a chat room and turns a click on one of its rows into a request
 * signal. createMenu() stamps the room's id and name on each row, and the private slots read them
 * back from the row that sent the signal, so one object serves the menus of many rooms without
 * keeping a current one. The constructor wires the request signals to the two controllers and the
 * chat helper.
 */
#include "chat_room_actions.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Windows/window_manager_chat_helper.h"

#include <kelvo/controllers/chat_types.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/xmpp_chat_controller.h>

#include <QtWidgets/QMenu>

namespace Utils {

namespace {
const char s_RoomJid[] = "roomJid";
const char s_RoomName[] = "roomName";
} // namespace

ChatRoomActions::ChatRoomActions(Kelvo::Controllers::CommsSessionController *commsController,
                                 Kelvo::Controllers::XmppChatController *chatCtrl,
                                 WindowManagerChatHelper *chatHelper, QObject *parent)
    : QObject(parent)
{
    CONNECT(this, &ChatRoomActions::requestRoomConfig, chatCtrl,
            &Kelvo::Controllers::XmppChatController::requestRoomConfiguration);
    CONNECT(this, &ChatRoomActions::createGroupChat, commsController,
            &Kelvo::Controllers::CommsSessionController::createGroupChat);
    CONNECT(this, &ChatRoomActions::deleteRoom, chatHelper, &WindowManagerChatHelper::deleteRoom);
}

QMenu *ChatRoomActions::createMenu(const QString &roomJid, const QString &roomName)
{
    auto *menu = new QMenu();
    // The properties are the link between a row and its room: the slots take no arguments, so a
    // row added without them would do nothing when clicked.
    auto addRow = [&](const QString &text, void (ChatRoomActions::*slot)()) {
        QAction *action = menu->addAction(text);
        action->setShortcut(QKeySequence());
        action->setProperty(s_RoomJid, roomJid);
        action->setProperty(s_RoomName, roomName);
        CONNECT(action, &QAction::triggered, this, slot);
    };
    addRow(tr("Join Room"), &ChatRoomActions::joinRoom);
    addRow(tr("Edit Room"), &ChatRoomActions::editRoom);
    menu->addSeparator();
    addRow(tr("Delete Room"), &ChatRoomActions::onDeleteRoom);
    return menu;
}

// Gives a value only while a slot runs for a signal, since sender() is null in a plain call. A row
// without the property yields an invalid QVariant, which also ends as an empty string.
QString ChatRoomActions::senderProperty(const char *name) const
{
    const QObject *action = sender();
    if (!action) {
        LOG_ERROR << "sender()"
                  << " "
                  << "failed. Returning from failed assertion";
        return QString();
    }
    return action->property(name).toString();
}

void ChatRoomActions::join(const QString &roomJid)
{
    if (!roomJid.isEmpty())
        emit createGroupChat(roomJid, Kelvo::Controllers::ChatType::GroupChat);
}

void ChatRoomActions::joinRoom()
{
    join(senderProperty(s_RoomJid));
}

void ChatRoomActions::editRoom()
{
    const QString roomJid = senderProperty(s_RoomJid);
    if (!roomJid.isEmpty())
        emit requestRoomConfig(roomJid);
}

void ChatRoomActions::onDeleteRoom()
{
    // The id alone decides whether the request goes out; the name is passed on even when it is
    // empty.
    const QString roomJid = senderProperty(s_RoomJid);
    if (!roomJid.isEmpty())
        emit deleteRoom(roomJid, senderProperty(s_RoomName));
}

} // namespace Utils
