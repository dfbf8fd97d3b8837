/*
 * Tracks the recording of a voice mail and sends the requests about it. The media state leads from
 * NoMedia through MediaDownloading to MediaAvailable, then between MediaPlaying and MediaPaused;
 * listeners follow it by signals, as no sound is produced here. Read and unread marks go through
 * markNew and change only after the server has agreed.
 */
#include "kelvo/models/timeline_entry_voice_mail.h"

#include "models/timeline_entry_request.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Models {

namespace {

TimelineEntry::Info asVoiceMail(TimelineEntry::Info info)
{
    info.type = TimelineEntry::VoiceMail;
    return info;
}

} // namespace

TimelineEntryVoiceMail::TimelineEntryVoiceMail(Info info, const QString &mediaPath,
                                               Contacts::IContact *contact, QObject *parent)
    : TimelineEntry(asVoiceMail(info), contact, parent)
    , m_MediaPath(mediaPath)
    , m_MediaState(mediaPath.isEmpty() ? NoMedia : MediaAvailable)
{ }

void TimelineEntryVoiceMail::setMediaPosition(qint64 milliseconds)
{
    // Only the lower end is bounded: -5 becomes 0, while a position past the end is kept, as the
    // length is not known here.
    const qint64 position = qMax<qint64>(0, milliseconds);
    if (m_MediaPosition == position)
        return;
    m_MediaPosition = position;
    emit mediaPositionChanged(position);
}

void TimelineEntryVoiceMail::fetchMedia()
{
    // Media already present or on its way is not asked for again; after a failure the path is
    // still empty, so a new call tries once more.
    if (!m_MediaPath.isEmpty() || m_MediaState == MediaDownloading)
        return;
    setMediaState(MediaDownloading);
    sendAboutEntry(Link::Requests::FetchVoiceMailMedia{},
                   [this](const Link::Requests::FetchVoiceMailMedia::Reply &reply) {
                       onMediaFetched(reply.ok(), reply.path());
                   });
}

void TimelineEntryVoiceMail::onMediaFetched(bool ok, const QString &path)
{
    // An accepted reply without a path counts as a failure too, since there would be nothing to
    // play.
    if (!ok || path.isEmpty()) {
        setMediaState(NoMedia);
        emit mediaFetchFailed();
        return;
    }
    // The path is set before the state, so that whoever reacts to MediaAvailable finds it in
    // place.
    m_MediaPath = path;
    emit mediaPathChanged();
    setMediaState(MediaAvailable);
}

void TimelineEntryVoiceMail::playMedia()
{
    if (m_MediaState == NoMedia || m_MediaState == MediaDownloading) {
        LOG_WARNING << "Voicemail " << entryId() << " has no media to play yet";
        return;
    }
    setMediaState(MediaPlaying);
}

void TimelineEntryVoiceMail::pauseMedia()
{
    // Safe to call on every entry, as Timeline::pauseMedia does: other states stay as they are.
    if (m_MediaState == MediaPlaying)
        setMediaState(MediaPaused);
}

void TimelineEntryVoiceMail::voiceMailRead()
{
    markNew(false, Link::Requests::MarkVoiceMailRead{});
}

void TimelineEntryVoiceMail::voiceMailUnRead()
{
    markNew(true, Link::Requests::MarkVoiceMailUnread{});
}

void TimelineEntryVoiceMail::saveMedia()
{
    sendAboutEntry(Link::Requests::SaveMedia{},
                   [this](const Link::Requests::SaveMedia::Reply &reply) {
                       if (reply.ok())
                           LOG_INFO << "Voicemail " << entryId() << ": media saved";
                   });
}

void TimelineEntryVoiceMail::openFaxMessage()
{
    sendAboutEntry(Link::Requests::OpenFaxMessage{},
                   [this](const Link::Requests::OpenFaxMessage::Reply &reply) {
                       if (reply.ok())
                           LOG_INFO << "Voicemail " << entryId() << ": fax opened";
                   });
}

void TimelineEntryVoiceMail::setMediaState(MediaState state)
{
    if (m_MediaState == state)
        return;
    m_MediaState = state;
    emit mediaStateChanged(state);
}

} // namespace Models
} // namespace Kelvo
