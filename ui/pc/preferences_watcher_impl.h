/*
 * Merges a burst of changed() calls into one report by queueing a signal to itself.
 */
#pragma once

#include "preferences_watcher.h"

namespace Preferences {

class WatcherImpl : public Watcher
{
    Q_OBJECT

public:
    explicit WatcherImpl(QObject *parent);

public slots:
    void changed() override;
    void qualityDetectionEnabled() override;

signals:
    void scheduleChanged();

private slots:
    void scheduledChange();

private:
    // Set by changed() and cleared by the first scheduledChange(), which makes later queued calls
    // return early.
    bool m_ChangePending = true;
};

} // namespace Preferences
