/*
 * Searches the registry for a program that handles a protocol and reports whether it can be found
 * on disk. The sources are tried one after another until one succeeds: the open-with list, the
 * user's classes, the merged classes and, for mail, the installed mail clients. Every source ends
 * in an executable lookup, so a leftover entry of a removed program does not count as a match.
 * Nothing is stored between calls, and the path found is dropped because just the yes or no
 * matters here.
 */
#include "default_apps.h"

#include "Utils/Core/executable_lookup.h"

#include <quor/apache_logger.h>
#include <win/registry_settings.h>

namespace Utils {

namespace {

QStringList keysOf(const Win::RegistrySettings &settings)
{
    const QStringList keys = settings.allKeys();
    LOG_TRACE << "Found keys: " << keys.join(QStringLiteral(", "));
    return keys;
}

} // namespace

bool DefaultApps::isDefaultAppSetForProtocol(const QString &protocol)
{
    LOG_DEBUG << "Looking for default app for protocol: " << protocol;
    if (protocol.isEmpty()) {
        LOG_WARNING << "No valid search data given.";
        return false;
    }
    // The || chain stops at the first source that succeeds, so the user's own settings are read
    // before the merged HKEY_CLASSES_ROOT view. A source that fails simply passes the search on.
    bool found = fromOpenWithList(protocol)
        || fromClasses(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\%1").arg(protocol))
        || fromClasses(QStringLiteral("HKEY_CLASSES_ROOT\\%1").arg(protocol));
    if (!found && protocol == QLatin1String("mailto"))
        found = fromMailClients();
    LOG_INFO << "Found default app for protocol " << protocol << " : " << found;
    return found;
}

// Only the most recent non-empty entry is checked.
bool DefaultApps::fromOpenWithList(const QString &protocol)
{
    const Win::RegistrySettings settings(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"
                       "FileExts\\%1\\OpenWithList")
            .arg(protocol));
    if (!keysOf(settings).contains(QStringLiteral("MRUList")))
        return false;
    const QString mru = settings.value(QStringLiteral("MRUList")).toString();
    LOG_TRACE << "Has MRUList: " << mru;
    // Each character of the list is the name of another value under the same key, most recent
    // first: for "ba" the value "b" is read before "a".
    for (const QChar item : mru) {
        LOG_TRACE << "Item '" << QString(item) << "' in mru's.";
        const QString program = settings.value(QString(item)).toString();
        // An empty entry is skipped, but the first one with a program ends the loop even when that
        // program cannot be found.
        if (program.isEmpty())
            continue;
        QString path;
        return lookupExecutable(program, path);
    }
    return false;
}

// A classes key counts with an icon and an open command; the icon names the program.
bool DefaultApps::fromClasses(const QString &keyPath)
{
    const Win::RegistrySettings settings(keyPath);
    const QStringList keys = keysOf(settings);
    const QString icon = QStringLiteral("DefaultIcon/.");
    const QString command = QStringLiteral("shell/open/command/.");
    if (!keys.contains(icon) || settings.value(icon).toString().isEmpty())
        return false;
    LOG_TRACE << "Has default icon set.";
    if (!keys.contains(command) || settings.value(command).toString().isEmpty())
        return false;
    LOG_DEBUG << "Has shell cmd '" << settings.value(command).toString() << "' set.";
    LOG_INFO << "Default app '" << settings.value(QStringLiteral("FriendlyTypeName")).toString()
             << "' found.";
    QString path;
    return lookupExecutableFromCmd(settings.value(icon).toString(), path);
}

// Every mail client is checked; the last one checked gives the answer.
bool DefaultApps::fromMailClients()
{
    const Win::RegistrySettings settings(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Clients\\Mail"));
    bool found = false;
    for (const QString &key : keysOf(settings)) {
        if (!key.endsWith(QLatin1String("/Protocols/mailto/shell/open/command/."),
                          Qt::CaseInsensitive))
            continue;
        LOG_INFO << "Has shell command key '" << key << "'";
        QString value = settings.value(key).toString();
        LOG_INFO << "Has shell command value '" << value << "'";
        // A client without a command is passed over and leaves the answer of an earlier client as
        // it was.
        if (value.isEmpty())
            continue;
        // A quoted command is reduced to the text between its first two quotes, which keeps blanks
        // in the path and drops the arguments: "C:\My Mail\m.exe" %1 splits into an empty part,
        // C:\My Mail\m.exe and the rest, and part 1 is taken.
        if (value.startsWith(QLatin1Char('"')))
            value = value.split(QLatin1Char('"')).value(1);
        QString path;
        found = lookupExecutableFromCmd(value, path);
        LOG_INFO << "Executable " << (found ? "" : "not ") << "found";
    }
    return found;
}

} // namespace Utils
