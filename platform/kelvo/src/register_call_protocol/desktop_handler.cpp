/*
 * Registration has two steps: ensureEntry() finds or writes the desktop entry, then
 * claimDialLinks() runs xdg-mime in the background to make it the default. The outcome comes
 * through finished(), which is emitted inside claimDialLinks() when the entry cannot be written
 * and otherwise when the process ends or fails to start. The entry must exist first, because
 * xdg-mime refers to it by file name.
 */
#include "desktop_handler.h"

#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <algorithm>

namespace Kelvo {
namespace RegisterCallProtocol {

const QString DesktopHandler::EntryName = QStringLiteral("pellam.desktop");

namespace {

// An argument of an Exec line: as it is when it holds none of the
// characters the desktop entry format reserves (desktops that read the line
// simply, as xdg-open's own fallback does, take it only so); otherwise quoted,
// with the reserved characters escaped inside the quotes.
QString execArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`%");
    const bool plain = std::none_of(argument.cbegin(), argument.cend(),
                                    [](QChar c) { return reserved.contains(c); });
    if (plain)
        return argument;
    QString quoted;
    for (const QChar c : argument) {
        // These four stay special inside double quotes. A path /opt/a$b becomes /opt/a\$b here and
        // "/opt/a\\$b" after the doubling below.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
        // A single percent sign would start a field code such as %u, so a literal one is written
        // twice.
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
    }
    // The backslash of an escape is itself escaped once more by the
    // format's string rules.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

DesktopHandler::DesktopHandler(QObject *parent)
    : QObject(parent)
{ }

QStringList DesktopHandler::dialLinkTypes()
{
    return {QStringLiteral("x-scheme-handler/tel"), QStringLiteral("x-scheme-handler/callto")};
}

QString DesktopHandler::findEntry()
{
    // Looks in the user's applications folder and in the system-wide ones, so an installed program
    // is found without writing anything.
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, EntryName);
}

QString DesktopHandler::entryText(const QString &program)
{
    // The %u survives because arg() replaces numbered markers only. Both values go into one arg()
    // call, so a percent sign and digit in the program path are not taken for the second marker.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Pellam\n"
                          "Exec=%1 %u\n"
                          "Icon=pellam\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "MimeType=%2;\n")
        .arg(execArgument(program), dialLinkTypes().join(QLatin1Char(';')));
}

bool DesktopHandler::ensureEntry()
{
    // An entry that exists is left as it is; its content is not compared.
    if (!findEntry().isEmpty())
        return true;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed write
    // leaves no half-written entry.
    QSaveFile entry(folder + QLatin1Char('/') + EntryName);
    // The order matters: the folder must exist before the file in it can be opened. The first step
    // that fails skips the rest.
    if (!QDir().mkpath(folder) || !entry.open(QIODevice::WriteOnly)
        || entry.write(entryText(QCoreApplication::applicationFilePath()).toUtf8()) < 0
        || !entry.commit()) {
        LOG_ERROR << "No desktop entry for the dial links: " << entry.fileName()
                  << " could not be written: " << entry.errorString();
        return false;
    }
    LOG_INFO << "Wrote the desktop entry " << entry.fileName() << " for the running program";
    return true;
}

void DesktopHandler::claimDialLinks()
{
    if (!ensureEntry()) {
        emit finished(false);
        return;
    }
    // A new process for each claim, removed with deleteLater() because the handlers below run
    // inside its own signals.
    auto *process = new QProcess(this);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, process](int code, QProcess::ExitStatus status) {
                // The exit code says nothing after a crash, so a normal exit is required as well.
                const bool ok = status == QProcess::NormalExit && code == 0;
                if (ok)
                    LOG_INFO << EntryName << " is now the desktop's handler of the dial links";
                else
                    LOG_ERROR << "xdg-mime did not make " << EntryName
                              << " the handler of the dial links (exit code " << code
                              << "): " << process->readAllStandardError().trimmed();
                process->deleteLater();
                emit finished(ok);
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // A process that fails to start never emits its own finished signal, so this case is
        // reported here. A crash raises both signals and is left to the handler above, which keeps
        // the outcome to one signal.
        if (error != QProcess::FailedToStart)
            return;
        LOG_ERROR << "xdg-mime could not be started (install xdg-utils): "
                  << process->errorString();
        process->deleteLater();
        emit finished(false);
    });
    // Runs: xdg-mime default pellam.desktop x-scheme-handler/tel x-scheme-handler/callto. Both
    // handlers are connected before this, as a failed start may be reported during the call.
    process->start(QStringLiteral("xdg-mime"),
                   QStringList{QStringLiteral("default"), EntryName} + dialLinkTypes());
}

} // namespace RegisterCallProtocol
} // namespace Kelvo
