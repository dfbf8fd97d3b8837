#pragma once

#include "kelvo/kelvo_export.h"

#include <QXmppDataForm.h>

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Contacts {
class IContact;
}
namespace Models {
class ChatRoomsFilter;
}

namespace Controllers {

class XmppChat;

// Chat over the chat and presence connection: the user's chat rooms, their
// configuration forms, passwords and members. The room requests are not
// served by this library yet: each is logged and answered with a failure.
class KELVO_EXPORT XmppChatController : public QObject
{
    Q_OBJECT
public:
    explicit XmppChatController(QObject *parent = nullptr);

    Models::ChatRoomsFilter *getChatRoomsFilter() const { return m_ChatRoomsFilter; }
    void requestRoomConfiguration(const QString &roomJid);
    void requestRoomMembers(const QString &roomJid);

public slots:
    void passwordEntered(const QString &roomJid, const QString &password);
    void passwordEnterCanceled(const QString &roomJid);
    void roomConfigured(const QString &roomJid, const QXmppDataForm &configuration);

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

private:
    void sendRoomRequest(const QString &request, const QString &roomJid);

    Models::ChatRoomsFilter *m_ChatRoomsFilter;
};

} // namespace Controllers
} // namespace Kelvo
