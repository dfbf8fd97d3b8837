/*
 * Searches for a program from the most exact place to the loosest and stops at the first hit.
 * lookupExecutableFromCmd first cuts an icon index off the value and then hands it to
 * lookupExecutable, which tries the name as given, the system's path, the program folders and last
 * the applications location. That last place is searched through lookupFileOrFolderFromSystem,
 * once for a shortcut file and once for a folder. Every stage logs what it looks for, so the log
 * shows how far a search went.
 */
#include "executable_lookup.h"

#include <quor/apache_logger.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace Utils {

namespace {

const QRegularExpression &exeSuffix()
{
    static const QRegularExpression suffix(QStringLiteral("\\.exe"),
                                           QRegularExpression::CaseInsensitiveOption);
    return suffix;
}

bool endsWithExe(const QString &name)
{
    return name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
}

// The program folders with their sub-folders, "PROGRAMFILES" last.
QStringList programPaths()
{
    QStringList folders{QStringLiteral("C:\\Program Files (x86)"),
                        QStringLiteral("C:\\Program Files")};
    const QString programFiles = qEnvironmentVariable("PROGRAMFILES");
    // Removing the value before appending it avoids searching the same folder twice; an unset
    // variable adds an empty string, which the loop skips.
    folders.removeAll(programFiles);
    folders.append(programFiles);
    LOG_TRACE << "Looking from " << folders.join(QStringLiteral(", "));
    QStringList paths;
    for (const QString &folder : qAsConst(folders)) {
        const QDir dir(folder);
        if (folder.isEmpty() || !dir.exists())
            continue;
        LOG_TRACE << "Dir " << dir.absolutePath() << " exists.";
        // The list takes the folders one level below, such as C:\Program Files\Tool, and not the
        // program folder itself.
        for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
            paths.append(QStringLiteral("%1%2%3").arg(dir.absolutePath(), QDir::separator(), sub));
    }
    LOG_TRACE << "Search paths: " << paths.join(QStringLiteral(", "));
    return paths;
}

QString applicationsName()
{
    return QStandardPaths::displayName(QStandardPaths::ApplicationsLocation);
}

} // namespace

bool lookupExecutable(const QString &name, QString &path)
{
    LOG_DEBUG << "Looking for '" << name << "'";
    const QFileInfo file(name);
    if (file.exists()) {
        path = file.absoluteFilePath();
        LOG_INFO << "Found '" << path << "' from system having been set as default app.";
        return true;
    }
    // Without the suffix findExecutable tries the executable extensions of Windows itself, so
    // "Tool.EXE" is searched as "Tool" and can also match Tool.bat.
    const QString base = endsWithExe(name) ? QString(name).remove(exeSuffix()) : name;
    LOG_DEBUG << "Looking for '" << base << "'' as .exe and .bat from System paths ...";
    QString found = QStandardPaths::findExecutable(base);
    if (!found.isEmpty()) {
        LOG_INFO << "Found '" << found << "' from system for set default app.";
        return true;
    }
    const QStringList paths = programPaths();
    LOG_DEBUG << "Looking for '" << base << "'' as .exe and .bat from program paths ...";
    // No paths would search the system's path again.
    found = paths.isEmpty() ? QString() : QStandardPaths::findExecutable(base, paths);
    if (!found.isEmpty()) {
        LOG_INFO << "Found '" << found << "' for set default app.";
        return true;
    }
    // Takes the locations found below, so that the caller's path stays as it was.
    QString unused;
    const QString shortcut = endsWithExe(name) ? QString(name).replace(exeSuffix(), ".lnk")
                                               : name + QStringLiteral(".lnk");
    LOG_DEBUG << "Looking for " << shortcut << " from std paths '" << applicationsName() << "'...";
    if (lookupFileOrFolderFromSystem(shortcut, QStandardPaths::ApplicationsLocation,
                                     QStandardPaths::LocateFile, unused))
        return true;
    // "Tool.exe" gives the folder name "Tool" and "My.Tool.exe" gives "My.Tool"; a name without a
    // dot is used whole.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString folder = dot < 0 ? name : name.left(dot);
    LOG_DEBUG << "Looking for " << folder << " folder from std paths " << applicationsName()
              << "...";
    return lookupFileOrFolderFromSystem(folder, QStandardPaths::ApplicationsLocation,
                                        QStandardPaths::LocateDirectory, unused);
}

bool lookupExecutableFromCmd(const QString &value, QString &path)
{
    const QStringList parts = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // "C:\App\tool.exe,0" splits in two and keeps the first part, while "a,b,0" gives three parts
    // and is searched whole.
    const QString kept
        = value.contains(QLatin1Char(',')) && parts.size() == 2 ? parts.first() : value;
    LOG_DEBUG << "Searching: " << kept;
    return !kept.isEmpty() && lookupExecutable(kept, path);
}

bool lookupFileOrFolderFromSystem(const QString &name, QStandardPaths::StandardLocation location,
                                  QStandardPaths::LocateOptions options, QString &path)
{
    // path is written only after a hit, so a miss leaves the caller's value alone.
    const QString found = QStandardPaths::locate(location, name, options);
    if (found.isEmpty())
        return false;
    path = found;
    LOG_INFO << "Found '" << path << "' for search value '" << name << "' of default app.";
    return true;
}

} // namespace Utils
