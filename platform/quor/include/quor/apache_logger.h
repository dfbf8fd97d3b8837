#pragma once

#include "quor_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <sstream>
#include <string>

class QStringList;
class QUrl;
class QVariant;

namespace Quor {
namespace Core {
namespace Logging {

// Levels of a log record; log4cxx thresholds are 5000 (trace) to 50000 (fatal).
enum Level { Trace = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Fatal = 5 };

// One log record: filled with operator<< and written when the object ends.
// Safe to use from any thread once logging has been started.
class QUOR_EXPORT ApacheLogger
{
public:
    ApacheLogger(const char *file, int line, const char *function, int level,
                 const char *loggerName = "AppLogger");
    ~ApacheLogger();

    ApacheLogger(const ApacheLogger &) = delete;
    ApacheLogger &operator=(const ApacheLogger &) = delete;

    ApacheLogger &operator<<(const QString &text);
    ApacheLogger &operator<<(const QStringList &list);
    ApacheLogger &operator<<(const QByteArray &bytes);
    ApacheLogger &operator<<(const QUrl &url);
    ApacheLogger &operator<<(const QVariant &value);
    ApacheLogger &operator<<(const char *text);
    ApacheLogger &operator<<(const std::string &text);
    ApacheLogger &operator<<(const std::wstring &text);
    ApacheLogger &operator<<(QChar c);
    ApacheLogger &operator<<(char c);
    ApacheLogger &operator<<(bool value);
    ApacheLogger &operator<<(int value);
    ApacheLogger &operator<<(unsigned value);
    ApacheLogger &operator<<(long value);
    ApacheLogger &operator<<(unsigned long value);
    ApacheLogger &operator<<(long long value);
    ApacheLogger &operator<<(unsigned long long value);
    ApacheLogger &operator<<(double value);
    ApacheLogger &operator<<(const void *pointer);

    // Copies the log configuration from the program folder into the data
    // folder (writing the built-in default when the program has none) and
    // makes that data folder the one whose "logs" folder receives the files.
    static bool CopyLogConfiguration(const QString &programFolder, const QString &dataFolder);
    // (Re)starts logging with the configuration of the data folder: a new
    // log file for this run under "logs".
    static void ReStart();
    // Stops writing; true when logging was running.
    static bool Stop();
    // Removes the log files; logging goes on afterwards when restart is true.
    static void clearLogs(bool restart);
    // The threshold of a logger in log4cxx numbers (5000 trace ... 50000 fatal).
    static int getLevel(const char *loggerName);
    static bool isRunning();
    // The file this run writes to, empty while logging is stopped.
    static QString currentLogFile();
    // True when a record of that level and logger would be written anywhere.
    static bool isEnabled(int level, const char *loggerName = "AppLogger");
    // Links of the scheme ("scheme:payload", "--scheme:payload") are written
    // with the payload's length instead of the payload from now on.
    static void hideLinkPayloads(const QString &scheme);
    // The secret, in the form given and percent-encoded, is written as "***"
    // wherever a record holds it from now on.
    static void maskSecret(const QString &secret);

    // A record keeps this much of its text; the rest is counted and cut.
    static constexpr int MaxMessageBytes = 64 * 1024;

private:
    ApacheLogger &append(const QByteArray &utf8);

    const char *m_File;
    int m_Line;
    const char *m_Function;
    int m_Level;
    const char *m_LoggerName;
    bool m_Enabled;
    QByteArray m_Message;
    qint64 m_CutBytes = 0;
};

} // namespace Logging
} // namespace Core
} // namespace Quor

#define QUOR_LOG(level, logger)                                                                    \
    ::Quor::Core::Logging::ApacheLogger(__FILE__, __LINE__, Q_FUNC_INFO, (level), (logger))

#define LOG_TRACE QUOR_LOG(::Quor::Core::Logging::Trace, "AppLogger")
#define LOG_DEBUG QUOR_LOG(::Quor::Core::Logging::Debug, "AppLogger")
#define LOG_INFO QUOR_LOG(::Quor::Core::Logging::Info, "AppLogger")
#define LOG_WARNING QUOR_LOG(::Quor::Core::Logging::Warning, "AppLogger")
#define LOG_ERROR QUOR_LOG(::Quor::Core::Logging::Error, "AppLogger")
#define LOG_FATAL QUOR_LOG(::Quor::Core::Logging::Fatal, "AppLogger")
