#include "kelvo/sessions/live_meeting_session.h"

#include "../sim/server.h"
#include "kelvo/sessions/live_meeting.h"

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
    Sim::Server::instance().record(
        QStringLiteral("dismissMeetingParticipant"),
        {{QStringLiteral("meeting"), meetingId()}, {QStringLiteral("participant"), participantId}});
}

void LiveMeetingSession::muteParticipant(const QString &participantId, bool mute)
{
    Sim::Server::instance().record(QStringLiteral("muteMeetingParticipant"),
                                   {{QStringLiteral("meeting"), meetingId()},
                                    {QStringLiteral("participant"), participantId},
                                    {QStringLiteral("mute"), mute}});
}

QString LiveMeetingSession::meetingId() const
{
    return m_Meeting ? m_Meeting->meetingId() : QString();
}

} // namespace Sessions
} // namespace Kelvo
