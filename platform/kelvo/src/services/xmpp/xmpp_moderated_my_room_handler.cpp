/*
 * Keeps the join approval of the user's own room as a mode text and sends changes to the server.
 * onMyRoomReady loads the values from the dial-in details; the three setters go through
 * requestMode, which stores a new mode only once the server has agreed.
 */
#include "kelvo/services/xmpp/xmpp_moderated_my_room_handler.h"

#include "kelvo/my_room/controller.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Services {
namespace Xmpp {

XmppModeratedMyRoomHandler::XmppModeratedMyRoomHandler(MyRoom::Controller *rooms,
                                                       Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Rooms(rooms)
    , m_Link(link)
{
    if (!rooms)
        return;
    connect(rooms, &MyRoom::Controller::myRoomReady, this,
            &XmppModeratedMyRoomHandler::onMyRoomReady);
    // The room may have become ready before this handler existed, and then the signal connected
    // above would come too late.
    if (rooms->isReady())
        onMyRoomReady();
}

void XmppModeratedMyRoomHandler::onMyRoomReady()
{
    const QJsonObject details = m_Rooms->dialInDetails();
    m_Enabled = details.value(QStringLiteral("moderated")).toBool();
    m_Mode = details.value(QStringLiteral("approval")).toString();
    LOG_INFO << "Own room moderated: " << m_Enabled << ", approval: " << m_Mode;
    emit settingsChanged();
}

void XmppModeratedMyRoomHandler::readModeratedMyRoomServerSettings()
{
    emit serverSettingsReady(guestRequiresApproval(), allRequiresApproval());
}

void XmppModeratedMyRoomHandler::setGuestJoinLocked(bool checked)
{
    // There is one mode at a time, so unchecking sends nothing; the choice checked instead brings
    // the new mode.
    if (checked)
        requestMode(QStringLiteral("guests"));
}

void XmppModeratedMyRoomHandler::setAllJoinLocked(bool checked)
{
    if (checked)
        requestMode(QStringLiteral("all"));
}

void XmppModeratedMyRoomHandler::setNoOneJoinLocked(bool checked)
{
    if (checked)
        requestMode(QStringLiteral("none"));
}

void XmppModeratedMyRoomHandler::requestMode(const QString &mode)
{
    Link::ServerLink *server = m_Link;
    // A request that cannot be made leaves m_Mode as it is and emits no signal.
    if (!server || !m_Rooms || !m_Enabled) {
        LOG_WARNING << "Join approval " << mode << " not set: no moderated own room";
        return;
    }
    const Link::Requests::ModerateParticipants request{QStringLiteral("approval"), mode,
                                                       QJsonArray(), m_Rooms->ownRoomChat()};
    server->send(
        this, request, [this, mode](const Link::Requests::ModerateParticipants::Reply &reply) {
            if (!reply.ok()) {
                LOG_WARNING << "Join approval " << mode << " refused: " << reply.errorText();
                // The mode is unchanged, but the signal lets views that already show the new
                // choice go back to the stored one.
                emit settingsChanged();
                return;
            }
            // Stored before the signals, so that their receivers read the new mode.
            m_Mode = mode;
            emit settingsChanged();
            readModeratedMyRoomServerSettings();
        });
}

} // namespace Xmpp
} // namespace Services
} // namespace Kelvo
