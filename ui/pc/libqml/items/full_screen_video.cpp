#include "full_screen_video.h"

#include "Utils/checked_connect.h"

#include <quor/apache_logger.h>

namespace QML {

FullScreenVideo::FullScreenVideo(QQuickItem *parent)
    : QQuickItem(parent)
{
    CONNECT(this, &FullScreenVideo::enterFullScreen, this, &FullScreenVideo::refuseFullScreen,
            Qt::QueuedConnection);
}

QObject *FullScreenVideo::entry() const
{
    return m_Entry;
}

void FullScreenVideo::setEntry(QObject *entry)
{
    if (m_Entry == entry)
        return;
    m_Entry = entry;
    emit entryChanged(entry);
}

void FullScreenVideo::refuseFullScreen(bool continuePlayback)
{
    LOG_WARNING << "Full-screen video is not available: no video is decoded here; the voice "
                   "mail stays in its history entry";
    emit exitFullScreen(continuePlayback, false);
}

} // namespace QML
