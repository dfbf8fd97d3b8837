/*
 * Stores the id and address of one live meeting as given, without checks.
 */
#include "kelvo/sessions/live_meeting.h"

namespace Kelvo {
namespace Sessions {

LiveMeeting::LiveMeeting(const QString &meetingId, const QUrl &url, QObject *parent)
    : QObject(parent)
    , m_MeetingId(meetingId)
    , m_Url(url)
{ }

} // namespace Sessions
} // namespace Kelvo
