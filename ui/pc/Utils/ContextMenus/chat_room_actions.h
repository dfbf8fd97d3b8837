#pragma once

#include <QtCore/QObject>

class QMenu;

namespace Kelvo {
namespace Controllers {
class CommsSessionController;
class XmppChatController;
} // namespace Controllers
} // namespace Kelvo

namespace Utils {

class WindowManagerChatHelper;

// The context menu of a chat room in the room list: join the room, edit its
// configuration, delete it. The rows carry the room ("roomJid", "roomName").
class ChatRoomActions : public QObject
{
    Q_OBJECT

public:
    ChatRoomActions(Kelvo::Controllers::CommsSessionController *commsController,
                    Kelvo::Controllers::XmppChatController *chatCtrl,
                    WindowManagerChatHelper *chatHelper, QObject *parent);

    // A new parentless menu for the room; the caller owns it.
    QMenu *createMenu(const QString &roomJid, const QString &roomName);
    // Enters the room, as "Join Room" does (a double-click or Enter on its row).
    void join(const QString &roomJid);

signals:
    void requestRoomConfig(QString roomJid);
    // type: a Kelvo::Controllers::ChatType::Value.
    void createGroupChat(QString roomJid, int type);
    void deleteRoom(QString roomJid, QString roomName);

private slots:
    void joinRoom();
    void editRoom();
    void onDeleteRoom();

private:
    // The sending row's property name; empty (logged) without a sending row.
    QString senderProperty(const char *name) const;
};

} // namespace Utils
