/*
 * Holds the guest name and close code for one live meeting and sends moderation requests about its
 * participants. Dismissing and muting differ in the request type; the moderate template fills in
 * the fields they share, sends the request and reports failure by participantActionFailed.
 */
#include "kelvo/sessions/live_meeting_session.h"

#include "kelvo/sessions/live_meeting.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sessions {

LiveMeetingSession::LiveMeetingSession(LiveMeeting *meeting, Link::ServerLink *link,
                                       QObject *parent)
    : QObject(parent)
    , m_Meeting(meeting)
    , m_Link(link)
{ }

void LiveMeetingSession::setGuestName(const QString &name)
{
    // Setting the same name again emits nothing, so the signal stands for a real change.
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
    moderate(Link::Requests::DismissMeetingParticipant{}, participantId);
}

void LiveMeetingSession::muteParticipant(const QString &participantId, bool mute)
{
    Link::Requests::MuteMeetingParticipant request;
    request.mute = mute;
    moderate(request, participantId);
}

// Request needs meeting and participant fields, a wireName and a Reply type. It comes by value, so
// that it can be completed here.
template<class Request>
void LiveMeetingSession::moderate(Request request, const QString &participantId)
{
    LOG_WARNING << "Live-meeting moderation is not built yet: " << Request::wireName
                << " will fail";
    Link::ServerLink *server = m_Link;
    if (!server) {
        // Emitted while the caller is still inside its own call, so listeners must be connected
        // beforehand.
        emit participantActionFailed(participantId, Link::ServerLink::NotServed,
                                     QStringLiteral("No server"));
        return;
    }
    request.meeting = meetingId();
    request.participant = participantId;
    server->send(this, request, [this, participantId](const typename Request::Reply &reply) {
        if (!reply.ok())
            emit participantActionFailed(participantId, reply.code(), reply.errorText());
    });
}

QString LiveMeetingSession::meetingId() const
{
    // Without a meeting the request carries an empty id.
    return m_Meeting ? m_Meeting->meetingId() : QString();
}

} // namespace Sessions
} // namespace Kelvo
