/*
 * Collects log records in memory for as long as a LogCapture exists. The constructor registers it
 * with LogSystem, whose write() then calls append() from whichever thread logs, so a mutex guards
 * the list.
 */
#include "quor/log_capture.h"

#include "log_system.h"

#include <QtCore/QMutex>
#include <QtCore/QStringList>

namespace Quor {
namespace Core {
namespace Logging {

struct LogCapture::Private
{
    mutable QMutex mutex;
    QVector<LogRecord> records;
};

// The private data exists before registration, since records may arrive from other threads at
// once.
LogCapture::LogCapture()
    : d(new Private)
{
    LogSystem::addCapture(this);
}

LogCapture::~LogCapture()
{
    // write() appends under the same lock that removeCapture() takes, so no append can still be
    // running when d is deleted.
    LogSystem::removeCapture(this);
    delete d;
}

QVector<LogRecord> LogCapture::records() const
{
    QMutexLocker lock(&d->mutex);
    return d->records;
}

QStringList LogCapture::messages() const
{
    QStringList result;
    // Works on a copy, so the lock is not held while the list is built.
    const QVector<LogRecord> all = records();
    for (const LogRecord &record : all)
        result.append(record.message);
    return result;
}

bool LogCapture::contains(const QString &message) const
{
    return count(message) > 0;
}

int LogCapture::count(const QString &message) const
{
    QMutexLocker lock(&d->mutex);
    int n = 0;
    for (const LogRecord &record : qAsConst(d->records))
        n += record.message == message ? 1 : 0;
    return n;
}

void LogCapture::clear()
{
    QMutexLocker lock(&d->mutex);
    d->records.clear();
}

void LogCapture::append(const LogRecord &record)
{
    QMutexLocker lock(&d->mutex);
    d->records.append(record);
}

} // namespace Logging
} // namespace Core
} // namespace Quor
