#pragma once

#include "libqml/window/window.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

namespace Kelvo {
namespace Models {
class TimelineEntryVoiceMail;
}
} // namespace Kelvo

namespace QML {

// The full-screen window of a video voice mail: it plays the entry's media
// from the entry's position and, when the user leaves (Escape, a double
// click, the end of the video, closing the window), stores the position
// reached in the entry and hides again, telling whether it was playing.
class FullScreenVideoWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QUrl mediaSource READ mediaSource NOTIFY mediaSourceChanged)
    Q_PROPERTY(qint64 mediaPosition READ mediaPosition NOTIFY mediaPositionChanged)

public:
    explicit FullScreenVideoWindow();

    QUrl mediaSource() const;
    // The entry's media path as a URL; empty without entry or media.
    static QUrl sourceOf(const Kelvo::Models::TimelineEntryVoiceMail *entry);
    qint64 mediaPosition() const;
    Kelvo::Models::TimelineEntryVoiceMail *voiceMailEntry() const;
    void setVoiceMailEntry(Kelvo::Models::TimelineEntryVoiceMail *entry);

    QSize minimumSize() const override;
    // Closing the window leaves full screen as Escape does; the window stays.
    bool handleClose() override;

signals:
    void exitFullScreen(bool continuePlayback, bool mediaAtEnd);
    void playMedia();
    void mediaSourceChanged(const QUrl &source);
    void mediaPositionChanged(qint64 position);
    // Asks the QML to leave full screen with what it plays.
    void leaveRequested();

public slots:
    void enterFullScreen(bool continuePlayback);
    void exitFullScreenAndHide(bool continuePlayback, bool mediaAtEnd);
    void setMediaPosition(qint64 position);
    void entryMediaPathChanged();

private:
    QPointer<Kelvo::Models::TimelineEntryVoiceMail> m_Entry;
};

} // namespace QML
