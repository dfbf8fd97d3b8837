#pragma once

#include "quor_export.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace Quor {
namespace Core {
namespace Logging {

// One written log record as a capture sees it.
struct LogRecord
{
    int level = 0;
    QString logger;
    QString function;
    QString file;
    int line = 0;
    QString message;
};

// Collects every record written while it exists, whether or not file
// logging runs. Meant for tests and diagnostics windows; thread-safe.
class QUOR_EXPORT LogCapture
{
public:
    LogCapture();
    ~LogCapture();

    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QVector<LogRecord> records() const;
    QStringList messages() const;
    bool contains(const QString &message) const;
    int count(const QString &message) const;
    void clear();

    // Called by the logger for every record.
    void append(const LogRecord &record);

private:
    struct Private;
    Private *d;
};

} // namespace Logging
} // namespace Core
} // namespace Quor
