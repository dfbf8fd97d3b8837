#pragma once

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>

// Runs the event loop of this thread until a pass finds nothing to do: the
// events posted, the timers already due (the simulated server answers on
// zero-millisecond timers at the tests' latency 0) and the deferred deletes
// have run, and so has whatever they queued in turn. Returns at once when
// everything is done, so a test asserting that something did not happen
// checks after the last answer instead of after a guessed time; false when
// the thread never went quiet within maxPasses.
inline bool settleEvents(int maxPasses = 10000)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return false;
    // Two quiet passes in a row: a source of a lower priority that became
    // ready in the first one runs in the second.
    int quietPasses = 0;
    for (int pass = 0; pass < maxPasses; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (dispatcher->processEvents(QEventLoop::AllEvents))
            quietPasses = 0;
        else if (++quietPasses == 2)
            return true;
    }
    return false;
}
