#include "kelvo/sessions/live_meeting_session.h"

#include "kelvo/sessions/live_meeting.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sessions {

LiveMeetingSession::LiveMeetingSession(LiveMeeting *meeting, QObject *parent)
    : QObject(parent)
    , m_Meeting(meeting)
{ }

void LiveMeetingSession::setGuestName(const QString &name)
{
    if (m_GuestName == name)
        return;
    m_GuestName = name;
    emit guestNameChanged();
}

void LiveMeetingSession::setCloseCode(int code)
{
    if (m_CloseCode == code)
        return;
    m_CloseCode = code;
    emit closeCodeChanged(code);
}

void LiveMeetingSession::dismissParticipant(const QString &participantId)
{
    moderate(QStringLiteral("dismissMeetingParticipant"), participantId, {});
}

void LiveMeetingSession::muteParticipant(const QString &participantId, bool mute)
{
    moderate(QStringLiteral("muteMeetingParticipant"), participantId,
             {{QStringLiteral("mute"), mute}});
}

void LiveMeetingSession::moderate(const QString &request, const QString &participantId,
                                  const QJsonObject &args)
{
    LOG_WARNING << "Live-meeting moderation is not built yet: " << request << " will fail";
    Link::ServerLink *server = Link::ServerLink::of(this);
    if (!server) {
        emit participantActionFailed(participantId, Link::ServerLink::NotServed,
                                     QStringLiteral("No server"));
        return;
    }
    QJsonObject all = args;
    all.insert(QStringLiteral("meeting"), meetingId());
    all.insert(QStringLiteral("participant"), participantId);
    server->send(this, request, all, [this, participantId](const Link::ServerLink::Reply &reply) {
        if (!reply.ok())
            emit participantActionFailed(participantId, reply.code, reply.text);
    });
}

QString LiveMeetingSession::meetingId() const
{
    return m_Meeting ? m_Meeting->meetingId() : QString();
}

} // namespace Sessions
} // namespace Kelvo
