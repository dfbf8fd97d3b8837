/*
 * Hosts the video view for one voice mail entry and relays between the two. Setting an entry
 * connects its path and position signals to this window, whose properties the view reads; a
 * position coming back from the view is written to the entry and not kept here. Playback starts
 * from enterFullScreen after a short delay. A close request only emits leaveRequested, and the
 * window hides once exitFullScreenAndHide is called.
 */
#include "full_screen_video_window.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/models/timeline_entry_voice_mail.h>

#include <quor/apache_logger.h>

#include <QtCore/QTimer>
#include <QtGui/QScreen>

namespace QML {

namespace {

const char s_FullScreenVideoQml[] = "qrc:/windows/MainWindow/History/VoiceMailFullScreenVideo.qml";
// The window's first frames come before playback starts.
constexpr int s_PlayAfterShownMs = 50;

} // namespace

FullScreenVideoWindow::FullScreenVideoWindow()
    : Window(true, false, true, nullptr)
{
    setResizeMode(QQuickView::SizeRootObjectToView);
    if (!loadQML(QString::fromLatin1(s_FullScreenVideoQml), true))
        LOG_ERROR << "The full-screen video view could not be loaded";
}

QUrl FullScreenVideoWindow::mediaSource() const
{
    return sourceOf(m_Entry);
}

QUrl FullScreenVideoWindow::sourceOf(const Kelvo::Models::TimelineEntryVoiceMail *entry)
{
    // An absolute local path becomes a file URL, while a string that already has a scheme keeps
    // it.
    return entry ? QUrl::fromUserInput(entry->mediaPath()) : QUrl();
}

qint64 FullScreenVideoWindow::mediaPosition() const
{
    return m_Entry ? m_Entry->mediaPosition() : 0;
}

Kelvo::Models::TimelineEntryVoiceMail *FullScreenVideoWindow::voiceMailEntry() const
{
    return m_Entry;
}

void FullScreenVideoWindow::setVoiceMailEntry(Kelvo::Models::TimelineEntryVoiceMail *entry)
{
    if (entry == m_Entry)
        return;
    // The old entry is disconnected first; otherwise its later changes would still raise signals
    // here for media no longer shown.
    if (m_Entry)
        disconnect(m_Entry, nullptr, this, nullptr);
    m_Entry = entry;
    if (m_Entry) {
        using Kelvo::Models::TimelineEntryVoiceMail;
        CONNECT(m_Entry.data(), &TimelineEntryVoiceMail::mediaPathChanged, this,
                &FullScreenVideoWindow::entryMediaPathChanged);
        CONNECT(m_Entry.data(), &TimelineEntryVoiceMail::mediaPositionChanged, this,
                &FullScreenVideoWindow::mediaPositionChanged);
    }
    // Emitted for a null entry too, so the view falls back to an empty source and position 0.
    emit mediaSourceChanged(mediaSource());
    emit mediaPositionChanged(mediaPosition());
}

QSize FullScreenVideoWindow::minimumSize() const
{
    return QSize(300, 200);
}

bool FullScreenVideoWindow::handleClose()
{
    if (isVisible())
        emit leaveRequested();
    return false;
}

void FullScreenVideoWindow::enterFullScreen(bool continuePlayback)
{
    // Repeated before showing, so the view is told again even when the same entry is reopened and
    // setVoiceMailEntry returned early.
    emit mediaSourceChanged(mediaSource());
    emit mediaPositionChanged(mediaPosition());
    // Without a window manager a full-screen state alone keeps the old size.
    if (QScreen *shown = screen())
        setGeometry(shown->geometry());
    showFullScreen();
    requestActivate();
    if (continuePlayback)
        QTimer::singleShot(s_PlayAfterShownMs, this, &FullScreenVideoWindow::playMedia);
}

void FullScreenVideoWindow::exitFullScreenAndHide(bool continuePlayback, bool mediaAtEnd)
{
    emit exitFullScreen(continuePlayback, mediaAtEnd);
    hide();
}

void FullScreenVideoWindow::setMediaPosition(qint64 position)
{
    if (m_Entry)
        m_Entry->setMediaPosition(position);
}

void FullScreenVideoWindow::entryMediaPathChanged()
{
    emit mediaSourceChanged(mediaSource());
}

} // namespace QML
