#pragma once

#include <QtCore/QString>

namespace Quor {
namespace Core {
namespace Logging {

struct LogRecord;
class LogCapture;

// The process-wide state behind ApacheLogger: where logs go, whether they
// are written, and the captures that listen.
namespace LogSystem {

bool copyConfiguration(const QString &programFolder, const QString &dataFolder);
void restart();
bool stop();
void clearLogs(bool restart);
int threshold(const char *loggerName);
bool isRunning();
QString currentLogFile();

// True when a record of this level would be written or captured.
bool isEnabled(int level, const char *loggerName);
void write(const LogRecord &record, const char *file, const char *function);

void addCapture(LogCapture *capture);
void removeCapture(LogCapture *capture);

} // namespace LogSystem
} // namespace Logging
} // namespace Core
} // namespace Quor
