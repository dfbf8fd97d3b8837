/*
 * Catches fatal signals, writes a short report and starts a separate crash service before the
 * process dies of the same signal. The setters only store what installExceptionHandler() later
 * copies into a process-wide context, so they must be called before it. The handler works from
 * that context alone, using system calls and no allocation. Uninstalling, which the destructor
 * also does, restores the earlier handlers and then frees the context.
 */
#include "kelvo/utils/crash_handling/crash_reporter.h"

#include "kelvo/utils/path.h"

#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace Kelvo {
namespace Utils {
namespace CrashHandling {

namespace {

const int s_FatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Sizes CrashContext::previous and bounds both sigaction loops, so a signal added to the list is
// also saved and restored.
constexpr int s_SignalCount = sizeof(s_FatalSignals) / sizeof(s_FatalSignals[0]);

// Everything the handler needs, prepared beforehand: a signal handler may not allocate.
struct CrashContext
{
    std::string reportPath;
    std::vector<std::string> arguments;
    // Points into the strings of arguments, which must therefore not change once this is filled.
    std::vector<char *> argv;
    struct sigaction previous[s_SignalCount];
};

// Static because a signal handler is passed no object; it is null while no handler is installed,
// which also limits the process to one.
CrashContext *s_Context = nullptr;

void writeText(int fd, const char *text)
{
    size_t length = 0;
    while (text[length])
        ++length;
    if (::write(fd, text, length) < 0)
        return;
}

// Fills the buffer from its end, since the digits come out lowest first: 11 puts '1' at 14 and at
// 13, and the text starts at 13. The do loop makes 0 print as "0". Meant for values that are not
// negative.
void writeNumber(int fd, int value)
{
    char digits[16];
    int position = sizeof(digits) - 1;
    digits[position] = '\0';
    do {
        digits[--position] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && position > 0);
    writeText(fd, digits + position);
}

void onFatalSignal(int signalNumber)
{
    // A report left by an earlier process with the same id is overwritten. If the file cannot be
    // opened, the service is started all the same.
    const int fd = ::open(s_Context->reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        writeText(fd, "signal=");
        writeNumber(fd, signalNumber);
        writeText(fd, "\npid=");
        writeNumber(fd, int(::getpid()));
        writeText(fd, "\n");
        ::close(fd);
    }
    // The report is closed by now, so the service finds it complete. The child becomes the
    // service, or leaves with 127 if that fails; the parent goes on to restore the default action
    // and raise the signal again, so that it ends with the true cause as its exit status.
    if (::fork() == 0) {
        ::execv(s_Context->argv[0], s_Context->argv.data());
        ::_exit(127);
    }
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

std::string local(const QString &text)
{
    return text.toLocal8Bit().toStdString();
}

} // namespace

CrashReporter::CrashReporter(QObject *parent)
    : QObject(parent)
{ }

CrashReporter::~CrashReporter()
{
    uninstall();
}

void CrashReporter::setCrashReporterExe(const QString &path)
{
    m_ReporterExe = path;
}

void CrashReporter::setRestartOptions(const QString &program, const QStringList &arguments)
{
    m_RestartProgram = program;
    m_RestartArguments = arguments;
}

void CrashReporter::setBuildVersion(const QString &version)
{
    m_BuildVersion = version;
}

bool CrashReporter::installExceptionHandler(const QString &serviceExe, const QString &dumpFolder)
{
    const QFileInfo service(serviceExe);
    if (!service.isFile() || !service.isExecutable()) {
        LOG_ERROR << "Crash service " << serviceExe << " does not exist or is not executable";
        return false;
    }
    // A second context would replace the one the installed handler reads, so the first installer
    // has to uninstall before another can install.
    if (s_Context) {
        LOG_ERROR << "A crash handler is already installed";
        return false;
    }
    const QString folder
        = dumpFolder.isEmpty() ? Path::writableDataPath() + QStringLiteral("/crashes") : dumpFolder;
    if (!QDir().mkpath(folder)) {
        LOG_ERROR << "Crash dump folder " << folder << " cannot be created";
        return false;
    }

    auto context = new CrashContext;
    context->reportPath = local(QDir(folder).filePath(
        QStringLiteral("crash-%1.txt").arg(QCoreApplication::applicationPid())));
    QStringList arguments{service.absoluteFilePath(), QStringLiteral("--report"),
                          QString::fromStdString(context->reportPath), QStringLiteral("--build"),
                          m_BuildVersion};
    if (!m_ReporterExe.isEmpty())
        arguments << QStringLiteral("--reporter") << m_ReporterExe;
    // Comes last because the program's own arguments follow it, in any number.
    if (!m_RestartProgram.isEmpty())
        arguments << QStringLiteral("--restart") << m_RestartProgram << m_RestartArguments;
    for (const QString &argument : qAsConst(arguments))
        context->arguments.push_back(local(argument));
    // A loop of its own, run once the vector is full: a push_back that reallocates moves the
    // strings and would leave earlier pointers dangling.
    for (std::string &argument : context->arguments)
        context->argv.push_back(&argument[0]);
    // execv finds the end of the arguments by this null pointer.
    context->argv.push_back(nullptr);

    // Set before the first sigaction, because a signal may arrive as soon as its handler is in
    // place.
    s_Context = context;
    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // The default action is back as soon as the handler is entered, so the same signal cannot run
    // it twice.
    action.sa_flags = SA_RESETHAND;
    for (int i = 0; i < s_SignalCount; ++i)
        ::sigaction(s_FatalSignals[i], &action, &context->previous[i]);
    m_Installed = true;
    LOG_INFO << "Crash handler installed; reports go to " << folder;
    return true;
}

void CrashReporter::uninstall()
{
    // Only the reporter that installed the handler takes it down; destroying another one leaves it
    // in place.
    if (!m_Installed)
        return;
    // The handlers go before the context, which a signal arriving in between would still read.
    for (int i = 0; i < s_SignalCount; ++i)
        ::sigaction(s_FatalSignals[i], &s_Context->previous[i], nullptr);
    delete s_Context;
    s_Context = nullptr;
    m_Installed = false;
}

} // namespace CrashHandling
} // namespace Utils
} // namespace Kelvo
