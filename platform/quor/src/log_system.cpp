/*
 * Holds the process-wide logging state and turns records into log4cxx output. write() gives a
 * record to the captures, then queues it until the first restart() or passes it to forward(),
 * which checks the level, writes it and changes files at the size limit. restart() reads the
 * configuration, opens a file and replays the queue. One mutex guards State, and its atomics allow
 * quick tests without it. Helpers taking a State expect the mutex to be held; it is not recursive,
 * so functions that lock it must not be called from under it.
 */
#include "log_system.h"

#include "log_folder.h"
#include "quor/apache_logger.h"
#include "quor/log_capture.h"
#include "record_text.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QVector>

#include <log4cxx/fileappender.h>
#include <log4cxx/helpers/pool.h>
#include <log4cxx/helpers/properties.h>
#include <log4cxx/level.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/propertyconfigurator.h>
#include <log4cxx/spi/location/locationinfo.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <unistd.h>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this global function.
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
// Must match the appender name inside FileAppenderKey and in the configuration, or configure()
// will not find the appender.
const char FileAppenderName[] = "file";
const char FileAppenderKey[] = "log4j.appender.file.File";
// Limits of the log folder, read from the configuration besides log4cxx's own keys.
const char MaxFilesKey[] = "pellam.logs.maxFiles";
const char MaxFileBytesKey[] = "pellam.logs.maxFileBytes";
constexpr int DefaultMaxFiles = 10;
constexpr qint64 DefaultMaxFileBytes = 10 * 1024 * 1024;
// What the layout adds to a message (time, thread, level, logger, location).
constexpr int RecordOverheadBytes = 160;
// A log file that could not be created is tried again at most this often.
constexpr int ReopenIntervalMs = 1000;

// Records written before logging first starts (the start-up steps that run
// before the log configuration is known) are kept and written first.
struct EarlyRecord
{
    // File and function are owned copies, so the caller's pointers need not outlive the write()
    // call.
    LogRecord record;
    QByteArray file;
    QByteArray function;
};
constexpr int MaxEarlyRecords = 2000;

// Records that could not be written: counted, told once on stderr and
// told again in the log when writing works again.
struct Losses
{
    bool told = false;
    int dropped = 0;
    QString reason;
};

struct State
{
    QMutex mutex;
    QString dataFolder;
    QString logFile;
    int logFileLock = -1; // holds the lock that keeps other processes from removing it
    int maxFiles = DefaultMaxFiles;
    qint64 maxFileBytes = DefaultMaxFileBytes;
    // An estimate that append() adds up, not the real size on disk.
    qint64 writtenBytes = 0;
    log4cxx::FileAppenderPtr appender;
    // Earliest time for forward() to try again when there is no log file. A default timer has
    // already expired, so the first try is not delayed.
    QDeadlineTimer reopenAt;
    Losses losses;
    std::atomic<bool> running{false};
    // Set by the first restart() and never cleared, unlike running, so records after stop() are
    // not queued as early ones.
    std::atomic<bool> started{false};
    QVector<EarlyRecord> early;
    // Follows the size of captures, so that write() and isEnabled() can skip the mutex when nobody
    // listens.
    std::atomic<int> captureCount{0};
    QVector<LogCapture *> captures;
};

State &state()
{
    static State *s = new State; // never destroyed: loggers may run during static teardown
    return *s;
}

// Values outside the known levels count as Trace.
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

// Reads key=value lines and returns false only if the file cannot be opened. The first equals sign
// splits the line, so "a = b = c" gives key "a" and value "b = c". Lines without a key are
// skipped, and a trailing backslash does not join lines.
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

// Missing, unreadable, zero and negative values all give the default.
qint64 numberProperty(log4cxx::helpers::Properties &properties, const char *key,
                      qint64 defaultValue)
{
    bool ok = false;
    const qint64 value = QByteArray::fromStdString(properties.getProperty(key)).toLongLong(&ok);
    return ok && value > 0 ? value : defaultValue;
}

// Keeps only the first reason until reportLosses() resets it, so a lasting fault prints one line
// on stderr instead of one per record.
void noteFailure(State &s, const QString &reason)
{
    if (s.losses.told)
        return;
    s.losses.told = true;
    s.losses.reason = reason;
    std::fprintf(stderr, "Log records are dropped: %s\n", reason.toLocal8Bit().constData());
}

void noteLoss(State &s, const QString &reason)
{
    noteFailure(s, reason);
    ++s.losses.dropped;
}

// Closing the descriptor drops the shared lock, after which another process may remove the file
// when it makes room.
void releaseLogFile(State &s)
{
    if (s.logFileLock >= 0)
        ::close(s.logFileLock);
    s.logFileLock = -1;
    s.logFile.clear();
}

// A new file for the records from now on; the oldest files make room for it.
bool openNewFile(State &s)
{
    // Without a data folder there is no place of the user's own to write to.
    const LogFolder folder(s.dataFolder);
    // Stands as the reason when the data folder is unset, because prepare() is then not called;
    // otherwise prepare() replaces it on failure.
    QString error = QStringLiteral("no data folder for the log files");
    if (s.dataFolder.isEmpty() || !folder.prepare(&error)) {
        noteFailure(s, error);
        return false;
    }
    // One place is left for the file about to be created: a limit of 10 keeps 9 old ones.
    folder.keepNewest(s.maxFiles - 1);
    int lock = -1;
    const QString path = folder.createFile(&error, &lock);
    s.reopenAt.setRemainingTime(ReopenIntervalMs);
    if (path.isEmpty()) {
        noteFailure(s, error);
        return false;
    }
    // The old file is let go only now that the new one exists, so a failed creation leaves the
    // current file and its lock in place.
    releaseLogFile(s);
    s.logFile = path;
    s.logFileLock = lock;
    s.writtenBytes = 0;
    // During configure() there is no appender yet; the configurator opens the file from its
    // property instead.
    if (!s.appender)
        return true;
    try {
        // setFile() only stores the name; activateOptions() makes the appender open it.
        s.appender->setFile(QDir::toNativeSeparators(path).toStdString());
        log4cxx::helpers::Pool pool;
        s.appender->activateOptions(pool);
    } catch (const std::exception &e) {
        noteFailure(s, QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}

void configure(State &s)
{
    initQuorResources();
    log4cxx::helpers::Properties properties;
    const QString dataConfig = withSlash(s.dataFolder) + QLatin1String(ConfigFileName);
    // A readable configuration in the data folder replaces the built-in one as a whole; the two
    // are not merged.
    if (s.dataFolder.isEmpty() || !readProperties(dataConfig, properties))
        readProperties(QStringLiteral(":/quor/") + QLatin1String(ConfigFileName), properties);
    // Bounded to 1 to 1000: 5000 becomes 1000, while 0 is not a valid number here and gives the
    // default of 10.
    s.maxFiles
        = int(qBound<qint64>(1, numberProperty(properties, MaxFilesKey, DefaultMaxFiles), 1000));
    s.maxFileBytes = numberProperty(properties, MaxFileBytesKey, DefaultMaxFileBytes);

    // Cleared first, so that openNewFile() creates the file without redirecting the appender of
    // the previous configuration.
    s.appender = nullptr;
    releaseLogFile(s);
    openNewFile(s);
    // Overrides any file name in the configuration, so log4cxx writes to the file whose lock is
    // held here.
    properties.setProperty(FileAppenderKey, QDir::toNativeSeparators(s.logFile).toStdString());

    try {
        log4cxx::LogManager::resetConfiguration();
        log4cxx::PropertyConfigurator::configure(properties);
    } catch (const std::exception &e) {
        noteFailure(s, QString::fromLocal8Bit(e.what()));
    }
    // Null when the root logger has no appender of that name or it is not a file appender.
    s.appender = log4cxx::cast<log4cxx::FileAppender>(
        log4cxx::Logger::getRootLogger()->getAppender(FileAppenderName));
}

// Writes one record to the file; false when log4cxx could not write it.
bool append(State &s, const log4cxx::LoggerPtr &logger, const log4cxx::LevelPtr &level,
            const QString &message, const log4cxx::spi::LocationInfo &location)
{
    const std::string text = RecordText::forFile(message).toStdString();
    try {
        // forcedLog() skips the level test. forward() has already made it for ordinary records,
        // and the loss notice should appear even where warnings are turned off.
        logger->forcedLog(level, text, location);
    } catch (const std::exception &e) {
        noteLoss(s, QString::fromLocal8Bit(e.what()));
        return false;
    }
    // A 40-byte text counts as 200 bytes, so at the default limit of 10485760 the 52429th such
    // record brings the change of file.
    s.writtenBytes += qint64(text.size()) + RecordOverheadBytes;
    return true;
}

void reportLosses(State &s, const log4cxx::spi::LocationInfo &location)
{
    // The counts are saved and reset before the attempt. If it fails, append() has counted the
    // notice itself as a loss, and restoring the saved counts undoes that.
    const Losses losses = s.losses;
    s.losses = Losses();
    const QString notice
        = QStringLiteral("%1 log records were dropped because the log could not be "
                         "written: %2")
              .arg(losses.dropped)
              .arg(losses.reason);
    if (!append(s, log4cxx::Logger::getLogger("AppLogger"), log4cxx::Level::getWarn(), notice,
                location))
        s.losses = losses; // the notice is no record of its own: told when writing works
}

} // namespace

// Installs the configuration in the data folder and remembers that folder for later files. A copy
// in the program folder replaces the target on every call; the built-in one is used only when
// neither exists. The settings take effect at the next restart().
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
    // QFile::copy() does not overwrite an existing file.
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
    // Needed although isEnabled() ran earlier: early records and those made for a capture get this
    // far without a level test.
    if (!logger->isEnabledFor(level))
        return;
    // The part after the last slash: "src/a/b.cpp" gives "b.cpp", and a path without a slash is
    // used whole.
    const char *shortName = std::strrchr(file, '/');
    const log4cxx::spi::LocationInfo location(file, shortName ? shortName + 1 : file, function,
                                              record.line);
    State &s = state();
    QMutexLocker lock(&s.mutex);
    // Tested again under the lock, since stop() may have run after write() looked.
    if (!s.running)
        return;
    // Without a file, a new one is tried only once the timer has expired. If openNewFile() fails,
    // it has already noted the precise reason, which the general one below does not replace.
    if (s.logFile.isEmpty() && !(s.reopenAt.hasExpired() && openNewFile(s))) {
        noteLoss(s, QStringLiteral("no log file"));
        return;
    }
    if (!append(s, logger, level, record.message, location))
        return;
    // This record was written, so the log works again and earlier losses can be told.
    if (s.losses.told)
        reportLosses(s, location);
    // Checked after writing, so a file can pass the limit by its last record but no record is
    // split.
    if (s.writtenBytes >= s.maxFileBytes)
        openNewFile(s);
}

void restart()
{
    State &s = state();
    // The queue is taken out under the lock and replayed after it is released, because forward()
    // locks the same mutex.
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

// Returns false if logging was not running. Later records still reach the captures but are neither
// written nor queued.
bool stop()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.running)
        return false;
    s.running = false;
    s.appender = nullptr;
    log4cxx::LogManager::resetConfiguration();
    releaseLogFile(s);
    return true;
}

void clearLogs(bool restartAfterwards)
{
    State &s = state();
    {
        QMutexLocker lock(&s.mutex);
        s.running = false;
        // The appender and the lock are released before the files are deleted, so this process
        // does not go on writing to a removed file.
        s.appender = nullptr;
        log4cxx::LogManager::resetConfiguration();
        releaseLogFile(s);
        if (!s.dataFolder.isEmpty())
            LogFolder(s.dataFolder).removeAll();
    }
    // Outside the block above, because restart() takes the mutex itself.
    if (restartAfterwards)
        restart();
}

// Returns log4cxx's own integer for the level the logger inherits or sets, or that of Debug if
// there is none.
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
    // A capture wants records of every level, and before the first start the thresholds are not
    // known yet, so nothing is turned away.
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
        // Held during the calls so that removeCapture() waits for them. Each append() then takes
        // the capture's own mutex, so the order is this one first, then the capture's.
        QMutexLocker lock(&s.mutex);
        for (LogCapture *capture : qAsConst(s.captures))
            capture->append(record);
    }
    if (!s.started) {
        QMutexLocker lock(&s.mutex);
        // Tested again under the lock: restart() may have emptied the queue in between, and a
        // record added after that would wait for another restart. In that case it goes on to
        // forward().
        if (!s.started) {
            // The first 2000 records are kept; later ones are left out.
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
    // Counted down only if the capture was registered, so the count stays equal to the list size.
    if (s.captures.removeOne(capture))
        --s.captureCount;
}

} // namespace LogSystem
} // namespace Logging
} // namespace Core
} // namespace Quor
