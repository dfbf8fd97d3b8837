/*
 * Gives the registry code its common rules for names: how a path is split, which names mean the
 * default value, how roots are spelled and in which form names are compared.
 */
#include "registry_path.h"

#include <QtCore/QRegularExpression>

namespace Win {
namespace Registry {

const QString CurrentUserRoot = QStringLiteral("HKEY_CURRENT_USER");
const QString LocalMachineRoot = QStringLiteral("HKEY_LOCAL_MACHINE");
const QString UsersRoot = QStringLiteral("HKEY_USERS");
const QString ClassesRoot = QStringLiteral("HKEY_CLASSES_ROOT");

QStringList splitKeyPath(const QString &path)
{
    // Matches one backslash or slash; with empty parts skipped, "HKCU\Software//Classes/" gives
    // HKCU, Software and Classes.
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    return path.split(separators, Qt::SkipEmptyParts);
}

bool isDefaultValueName(const QString &name)
{
    return name.isEmpty() || name == QLatin1String(".")
        || name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0;
}

QString canonicalRootName(const QString &root)
{
    // The whole name has to match: "hkcu" gives HKEY_CURRENT_USER, while "HKCU2" falls through to
    // the empty result.
    const QString upper = root.toUpper();
    if (upper == CurrentUserRoot || upper == QLatin1String("HKCU"))
        return CurrentUserRoot;
    if (upper == LocalMachineRoot || upper == QLatin1String("HKLM"))
        return LocalMachineRoot;
    if (upper == UsersRoot || upper == QLatin1String("HKU"))
        return UsersRoot;
    if (upper == ClassesRoot || upper == QLatin1String("HKCR"))
        return ClassesRoot;
    return QString();
}

QString foldedName(const QString &name)
{
    return name.toCaseFolded();
}

} // namespace Registry
} // namespace Win
