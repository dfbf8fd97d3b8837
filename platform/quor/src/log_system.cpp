#include "log_system.h"

#include "quor/apache_logger.h"
#include "quor/log_capture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QVector>

#include <log4cxx/helpers/properties.h>
#include <log4cxx/level.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/propertyconfigurator.h>
#include <log4cxx/spi/location/locationinfo.h>

#include <atomic>
#include <cstring>

static void initQuorResources()
{
    Q_INIT_RESOURCE(quor);
}

namespace Quor {
namespace Core {
namespace Logging {
namespace LogSystem {

namespace {

const char ConfigFileName[] = "log4cxx.properties";
const char FileAppenderKey[] = "log4j.appender.file.File";

// Records written before logging first starts (the start-up steps that run
// before the log configuration is known) are kept and written first.
struct EarlyRecord
{
    LogRecord record;
    QByteArray file;
    QByteArray function;
};
constexpr int MaxEarlyRecords = 2000;

struct State
{
    QMutex mutex;
    QString dataFolder;
    QString logFile;
    std::atomic<bool> running{false};
    std::atomic<bool> started{false};
    QVector<EarlyRecord> early;
    std::atomic<int> captureCount{0};
    QVector<LogCapture *> captures;
};

State &state()
{
    static State *s = new State; // never destroyed: loggers may run during static teardown
    return *s;
}

log4cxx::LevelPtr toLog4cxxLevel(int level)
{
    switch (level) {
    case Trace:
        return log4cxx::Level::getTrace();
    case Debug:
        return log4cxx::Level::getDebug();
    case Info:
        return log4cxx::Level::getInfo();
    case Warning:
        return log4cxx::Level::getWarn();
    case Error:
        return log4cxx::Level::getError();
    case Fatal:
        return log4cxx::Level::getFatal();
    default:
        return log4cxx::Level::getTrace();
    }
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString newLogFileName()
{
    return QStringLiteral("pellam_%1_%2.log")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
        .arg(QCoreApplication::applicationPid());
}

bool readProperties(const QString &path, log4cxx::helpers::Properties &properties)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith('!'))
            continue;
        const int eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        properties.setProperty(line.left(eq).trimmed().toStdString(),
                               line.mid(eq + 1).trimmed().toStdString());
    }
    return true;
}

void configure(State &s)
{
    initQuorResources();
    log4cxx::helpers::Properties properties;
    const QString dataConfig = withSlash(s.dataFolder) + QLatin1String(ConfigFileName);
    if (s.dataFolder.isEmpty() || !readProperties(dataConfig, properties))
        readProperties(QStringLiteral(":/quor/") + QLatin1String(ConfigFileName), properties);

    const QString logs = withSlash(s.dataFolder.isEmpty() ? QDir::tempPath() : s.dataFolder)
        + QStringLiteral("logs");
    QDir().mkpath(logs);
    s.logFile = logs + QLatin1Char('/') + newLogFileName();
    properties.setProperty(FileAppenderKey, QDir::toNativeSeparators(s.logFile).toStdString());

    log4cxx::LogManager::resetConfiguration();
    log4cxx::PropertyConfigurator::configure(properties);
}

} // namespace

bool copyConfiguration(const QString &programFolder, const QString &dataFolder)
{
    initQuorResources();
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.dataFolder = dataFolder;
    QDir().mkpath(dataFolder);

    const QString target = withSlash(dataFolder) + QLatin1String(ConfigFileName);
    QString source = withSlash(programFolder) + QLatin1String(ConfigFileName);
    if (!QFileInfo::exists(source)) {
        if (QFileInfo::exists(target))
            return true; // the user's own copy stays
        source = QStringLiteral(":/quor/") + QLatin1String(ConfigFileName);
    }
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return false;
    // Copies from resources are read-only; the user may edit this one.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

static void forward(const LogRecord &record, const char *file, const char *function)
{
    const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger(record.logger.toStdString());
    const log4cxx::LevelPtr level = toLog4cxxLevel(record.level);
    if (!logger->isEnabledFor(level))
        return;
    const char *shortName = std::strrchr(file, '/');
    logger->forcedLog(
        level, record.message.toStdString(),
        log4cxx::spi::LocationInfo(file, shortName ? shortName + 1 : file, function, record.line));
}

void restart()
{
    State &s = state();
    QVector<EarlyRecord> early;
    {
        QMutexLocker lock(&s.mutex);
        configure(s);
        s.running = true;
        s.started = true;
        early.swap(s.early);
    }
    for (const EarlyRecord &entry : qAsConst(early))
        forward(entry.record, entry.file.constData(), entry.function.constData());
}

bool stop()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.running)
        return false;
    s.running = false;
    log4cxx::LogManager::resetConfiguration();
    s.logFile.clear();
    return true;
}

void clearLogs(bool restartAfterwards)
{
    State &s = state();
    {
        QMutexLocker lock(&s.mutex);
        s.running = false;
        log4cxx::LogManager::resetConfiguration();
        s.logFile.clear();
        if (!s.dataFolder.isEmpty()) {
            QDir logs(withSlash(s.dataFolder) + QStringLiteral("logs"));
            const QStringList files = logs.entryList(QDir::Files);
            for (const QString &name : files)
                logs.remove(name);
        }
    }
    if (restartAfterwards)
        restart();
}

int threshold(const char *loggerName)
{
    const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger(loggerName);
    const log4cxx::LevelPtr level = logger->getEffectiveLevel();
    return level ? level->toInt() : log4cxx::Level::DEBUG_INT;
}

bool isRunning()
{
    return state().running;
}

QString currentLogFile()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    return s.logFile;
}

bool isEnabled(int level, const char *loggerName)
{
    State &s = state();
    if (s.captureCount > 0 || !s.started)
        return true;
    if (!s.running)
        return false;
    return log4cxx::Logger::getLogger(loggerName)->isEnabledFor(toLog4cxxLevel(level));
}

void write(const LogRecord &record, const char *file, const char *function)
{
    State &s = state();
    if (s.captureCount > 0) {
        QMutexLocker lock(&s.mutex);
        for (LogCapture *capture : qAsConst(s.captures))
            capture->append(record);
    }
    if (!s.started) {
        QMutexLocker lock(&s.mutex);
        if (!s.started) {
            if (s.early.size() < MaxEarlyRecords)
                s.early.append(EarlyRecord{record, QByteArray(file), QByteArray(function)});
            return;
        }
    }
    if (s.running)
        forward(record, file, function);
}

void addCapture(LogCapture *capture)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    s.captures.append(capture);
    ++s.captureCount;
}

void removeCapture(LogCapture *capture)
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (s.captures.removeOne(capture))
        --s.captureCount;
}

} // namespace LogSystem
} // namespace Logging
} // namespace Core
} // namespace Quor
