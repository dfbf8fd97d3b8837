#pragma once

#include "kelvo/controllers/chat_types.h"
#include "kelvo/kelvo_export.h"

#include <QXmppDataForm.h>

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Contacts {
class IContact;
}
namespace Models {
class ChatRoomsFilter;
class Smileys;
} // namespace Models

namespace Controllers {

class XmppChat;

// Chat over the chat and presence connection: the user's chat rooms, their
// configuration forms, passwords, members, creation and destruction. Every
// change the server accepts is fetched again into the rooms list. Room
// passwords are never logged.
class KELVO_EXPORT XmppChatController : public QObject
{
    Q_OBJECT
public:
    XmppChatController(Link::ServerLink *link, QObject *parent);

    Models::ChatRoomsFilter *getChatRoomsFilter() const { return m_ChatRoomsFilter; }
    // The smileys every chat offers and draws.
    Models::Smileys *getSmileys() const { return m_Smileys; }
    // The owner's form arrives through xmppRoomConfigReceived (without a
    // chat); anybody else's request is refused (roomConfigurationForbidden).
    void requestRoomConfiguration(const QString &roomJid);
    void requestRoomMembers(const QString &roomJid);
    // Reserves a new room: its form comes through xmppRoomConfigReceived with
    // the room's chat in state Creating; closing that chat gives the room up.
    void createRoom();
    // Asks to enter chat's room; a refusal reaches the chat's
    // authorizationFailed, an entry its state Joined and roomJoined.
    void joinRoom(Kelvo::Controllers::XmppChat *chat, const QString &password = QString());

    // A form as the server sends it (fields "var", "type", "value") and back.
    static QXmppDataForm formFromJson(const QJsonArray &fields);
    static QJsonObject fieldsToJson(const QXmppDataForm &form);

public slots:
    void passwordEntered(const QString &roomJid, const QString &password);
    void passwordEnterCanceled(const QString &roomJid);
    void roomConfigured(const QString &roomJid, const QXmppDataForm &configuration);
    void removeParticipantsFromChat(const QString &roomJid, const QStringList &jids);
    void destroyRoom(const QString &roomJid);
    // The server sent the owner a room's form unasked.
    void onRoomConfigurationPushed(const QString &roomJid, const QJsonArray &form);

signals:
    // A room's form to fill in, with the room's chat when the room is new.
    void xmppRoomConfigReceived(QString roomJid, QXmppDataForm configuration,
                                Kelvo::Controllers::XmppChat *chat);
    void roomDestructionFailed(QString roomJid);
    void roomConfigurationForbidden();
    void memberListReceived(QString roomJid, QStringList members);
    void incomingUCaaSMyRoomInvitation(Kelvo::Contacts::IContact *contact);
    // A room request the server refused (code and text of the server).
    void roomRequestFailed(QString request, QString roomJid, int code, QString text);
    // The user entered the room: its name and the other members ("jid", "name").
    void roomJoined(Kelvo::Controllers::XmppChat *chat, QString name, QJsonArray participants);

private:
    // Sends a request of the catalogue about a room; a refusal is logged and
    // reported (roomRequestFailed) before onReply runs.
    template<class Request, class OnReply>
    void sendRoomRequest(const Request &request, OnReply onReply);
    template<class Request>
    void sendRoomRequest(const Request &request);
    void onCreated(const QString &roomJid, const QJsonArray &form);
    void onJoinRefused(XmppChat *chat, int reason);
    void leaveRoom(const QString &roomJid);
    void refreshRooms();

    Models::ChatRoomsFilter *m_ChatRoomsFilter;
    Models::Smileys *m_Smileys;
    // Chats whose join waits for the user's password, by room.
    QHash<QString, QPointer<XmppChat>> m_PendingJoins;
    // Rooms being created, by room.
    QHash<QString, QPointer<XmppChat>> m_Creating;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Controllers
} // namespace Kelvo

// Forms travel in signals, also queued ones.
Q_DECLARE_METATYPE(QXmppDataForm)
