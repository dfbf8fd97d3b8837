#pragma once

#include "kelvo/models/timeline_entry.h"

namespace Kelvo {
namespace Models {

// A voicemail (or video message, or fax) of the history, with its media's
// playback state and position. The entry plays nothing itself: the history's
// player follows its state and keeps the position here, so that every view of
// the message (inline, full screen) goes on from the same place. A message's
// media is fetched from the server on request (fetchMedia).
class KELVO_EXPORT TimelineEntryVoiceMail : public TimelineEntry
{
    Q_OBJECT
    Q_PROPERTY(Kelvo::Models::TimelineEntryVoiceMail::MediaState mediaState READ getMediaState
                   NOTIFY mediaStateChanged)
    Q_PROPERTY(QString mediaPath READ mediaPath NOTIFY mediaPathChanged)
    Q_PROPERTY(
        qint64 mediaPosition READ mediaPosition WRITE setMediaPosition NOTIFY mediaPositionChanged)
public:
    enum MediaState {
        NoMedia = 0,
        MediaAvailable = 1,
        // Being fetched from the server: it cannot be played yet.
        MediaDownloading = 7,
        MediaStopped = 8,
        MediaPaused = 9,
        MediaPlaying = 10
    };
    Q_ENUM(MediaState)

    // The entry type is always VoiceMail; mediaPath may be empty until fetched.
    TimelineEntryVoiceMail(Info info, const QString &mediaPath, Contacts::IContact *contact,
                           QObject *parent = nullptr);

    MediaState getMediaState() const { return m_MediaState; }
    QString mediaPath() const { return m_MediaPath; }
    // Milliseconds into the media.
    qint64 mediaPosition() const { return m_MediaPosition; }

public slots:
    void setMediaPosition(qint64 milliseconds);
    // Asks the server for the media once (MediaDownloading meanwhile); the
    // path arrives with mediaPathChanged, a refusal with mediaFetchFailed.
    void fetchMedia();
    void playMedia();
    void pauseMedia();
    void voiceMailRead();
    void voiceMailUnRead();
    // Ask the server to save the message's media, or to open a fax; a
    // refusal is logged.
    void saveMedia();
    void openFaxMessage();

signals:
    void mediaStateChanged(Kelvo::Models::TimelineEntryVoiceMail::MediaState state);
    void mediaPathChanged();
    void mediaPositionChanged(qint64 milliseconds);
    void mediaFetchFailed();

private:
    void setMediaState(MediaState state);
    void onMediaFetched(bool ok, const QString &path);

    QString m_MediaPath;
    MediaState m_MediaState;
    qint64 m_MediaPosition = 0;
};

} // namespace Models
} // namespace Kelvo
