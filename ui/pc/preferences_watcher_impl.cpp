#include "preferences_watcher_impl.h"

#include "Utils/Core/checked_connect.h"

namespace Preferences {

WatcherImpl::WatcherImpl(QObject *parent)
    : Watcher(parent)
{
    CONNECT(this, &WatcherImpl::scheduleChanged, this, &WatcherImpl::scheduledChange,
            Qt::QueuedConnection);
}

void WatcherImpl::changed()
{
    LOG_DEBUG << "settings updated";
    m_ChangePending = true;
    emit scheduleChanged();
}

void WatcherImpl::qualityDetectionEnabled()
{
    LOG_DEBUG << "Quality Detection Enabled";
    emit dynamicProfileEnabled();
}

// The first queued call of a burst reports it; the rest find nothing pending.
void WatcherImpl::scheduledChange()
{
    if (!m_ChangePending)
        return;
    m_ChangePending = false;
    emit preferencesChanged(true);
}

} // namespace Preferences
