#pragma once

#include "kelvo/models/timeline_entry.h"

namespace Kelvo {
namespace Models {

// A voicemail (or video message, or fax) of the history, with its media's
// playback state. Playback is state only here: no sound is played.
class KELVO_EXPORT TimelineEntryVoiceMail : public TimelineEntry
{
    Q_OBJECT
    Q_PROPERTY(Kelvo::Models::TimelineEntryVoiceMail::MediaState mediaState READ getMediaState
                   NOTIFY mediaStateChanged)
    Q_PROPERTY(QString mediaPath READ mediaPath NOTIFY mediaStateChanged)
    Q_PROPERTY(qint64 position READ position WRITE setPosition NOTIFY positionChanged)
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
    qint64 position() const { return m_Position; }
    void setPosition(qint64 milliseconds);

public slots:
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
    void positionChanged();

private:
    void setMediaState(MediaState state);

    QString m_MediaPath;
    MediaState m_MediaState;
    qint64 m_Position = 0;
};

} // namespace Models
} // namespace Kelvo
