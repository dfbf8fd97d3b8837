#pragma once

#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

namespace Kelvo {
namespace Models {
class TimelineEntryVoiceMail;
}
} // namespace Kelvo

namespace QML {

class FullScreenVideoWindow;

// The non-visual item of a video voice mail's player that switches its video
// to a full-screen window and back. The player pauses its own video, calls
// enterFullScreen with whether it was playing, and on exitFullScreen shows
// its video again from the entry's position. The window is made on the first
// switch (a history full of video messages makes none) and kept for the next.
// (QQuickItem is the parser-status interface already.)
class FullScreenVideo : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QObject *entry READ entry WRITE setEntry NOTIFY entryChanged)
    // The entry's media as the players open it; empty until fetched.
    Q_PROPERTY(QUrl mediaSource READ mediaSource NOTIFY mediaSourceChanged)

public:
    explicit FullScreenVideo(QQuickItem *parent = nullptr);
    ~FullScreenVideo() override;

    QObject *entry() const;
    // Anything but a voice-mail entry counts as none.
    void setEntry(QObject *entry);
    QUrl mediaSource() const;
    // The window while it exists (made on the first switch).
    FullScreenVideoWindow *fullScreenWindow() const;

signals:
    void entryChanged(QObject *entry);
    void mediaSourceChanged();
    // Called by the player; answered by exitFullScreen.
    void enterFullScreen(bool continuePlayback);
    void exitFullScreen(bool continuePlayback, bool mediaAtEnd);

private:
    void openWindow(bool continuePlayback);

    QPointer<Kelvo::Models::TimelineEntryVoiceMail> m_Entry;
    QPointer<FullScreenVideoWindow> m_Window;
};

} // namespace QML
