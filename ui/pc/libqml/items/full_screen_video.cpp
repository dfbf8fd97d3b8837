/*
 * Ties a voice-mail entry to a full-screen window that is built on demand. A request arrives as
 * the item's own enterFullScreen signal, which runs openWindow(), and the window's exitFullScreen
 * is passed on as the item's signal of that name. Entry and window are both held by guarded
 * pointers, so either may be deleted elsewhere first.
 */
#include "full_screen_video.h"

#include "Utils/Core/checked_connect.h"
#include "libqml/components/full_screen_video_window.h"

#include <kelvo/models/timeline_entry_voice_mail.h>

namespace QML {

FullScreenVideo::FullScreenVideo(QQuickItem *parent)
    : QQuickItem(parent)
{
    CONNECT(this, &FullScreenVideo::enterFullScreen, this, &FullScreenVideo::openWindow);
}

FullScreenVideo::~FullScreenVideo()
{
    // Deferred deletion lets a window that is still handling an event finish first.
    if (m_Window)
        m_Window->deleteLater();
}

FullScreenVideoWindow *FullScreenVideo::fullScreenWindow() const
{
    return m_Window;
}

QObject *FullScreenVideo::entry() const
{
    return m_Entry;
}

void FullScreenVideo::setEntry(QObject *entry)
{
    using Kelvo::Models::TimelineEntryVoiceMail;
    auto *voiceMail = qobject_cast<TimelineEntryVoiceMail *>(entry);
    if (voiceMail == m_Entry)
        return;
    // Otherwise the old entry would go on announcing media changes as if they were the new one's.
    if (m_Entry)
        disconnect(m_Entry, nullptr, this, nullptr);
    m_Entry = voiceMail;
    if (m_Entry)
        CONNECT(m_Entry.data(), &TimelineEntryVoiceMail::mediaPathChanged, this,
                &FullScreenVideo::mediaSourceChanged);
    if (m_Window)
        m_Window->setVoiceMailEntry(voiceMail);
    emit entryChanged(voiceMail);
    emit mediaSourceChanged();
}

QUrl FullScreenVideo::mediaSource() const
{
    return FullScreenVideoWindow::sourceOf(m_Entry);
}

void FullScreenVideo::openWindow(bool continuePlayback)
{
    if (!m_Window) {
        m_Window = new FullScreenVideoWindow();
        CONNECT(m_Window.data(), &FullScreenVideoWindow::exitFullScreen, this,
                &FullScreenVideo::exitFullScreen);
        // A new window has missed the earlier setEntry() calls, so it gets the current entry here.
        m_Window->setVoiceMailEntry(m_Entry);
    }
    m_Window->enterFullScreen(continuePlayback);
}

} // namespace QML
