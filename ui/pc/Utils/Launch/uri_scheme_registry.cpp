/*
 * Makes the program the handler of URL schemes by writing class keys under the current user's
 * hive. Both public methods pass through writeSchemeRows for a scheme's own key; the dial variant
 * then adds a capabilities key and an entry that points to it, so that the scheme word leads to
 * the ProgID. Nothing is kept between calls.
 */
#include "uri_scheme_registry.h"

#include <quor/apache_logger.h>
#include <win/registry_settings.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace Utils {

namespace {

const QString ClassesKey = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES");
const QString DefaultValue = QStringLiteral("Default");
const QString DialSchemeWord = QStringLiteral("olvane");
// Gives "olvaneTEL". It must stay below DialSchemeWord, because objects at namespace scope are
// initialised in the order of their definition.
const QString DialProgId = DialSchemeWord + QStringLiteral("TEL");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The scheme key's description, its "URL Protocol" marker, icon and command.
void writeSchemeRows(const QString &scheme, const QString &description, const QString &programFile,
                     const QString &command)
{
    Win::RegistrySettings key(ClassesKey + QLatin1Char('\\') + scheme);
    key.setValue(DefaultValue, description);
    key.setValue(QStringLiteral("URL Protocol"), QString());
    // Holds the bare file name and an icon index: C:/Apps/a.exe becomes "a.exe,1".
    key.setValue(QStringLiteral("DefaultIcon/Default"),
                 QFileInfo(programFile).fileName() + QStringLiteral(",1"));
    key.setValue(QStringLiteral("shell/open/command/Default"), command);
}

} // namespace

void UriSchemeRegistry::registerDialScheme(const QString &programFile, const QString &organisation,
                                           const QString &application)
{
    LOG_INFO << "Register: " << DialProgId << " uri scheme ";
    // The path is converted before it is quoted, so C:/Apps/a.exe gives the command
    // "C:\Apps\a.exe" "--%1", in which a path with spaces stays one argument.
    writeSchemeRows(DialProgId, QStringLiteral("URL: ") + DialProgId + QStringLiteral(" Protocol"),
                    programFile,
                    quoted(QDir::toNativeSeparators(programFile)) + QLatin1Char(' ')
                        + quoted(QStringLiteral("--%1")));

    LOG_INFO << "Preparing registry for URL associations";
    const QString capabilities
        = QStringLiteral("SOFTWARE\\%1\\%2\\Capabilities").arg(organisation, application);
    Win::RegistrySettings capabilitiesKey(QStringLiteral("HKEY_CURRENT_USER\\") + capabilities);
    capabilitiesKey.setValue(QStringLiteral("ApplicationName"), application);
    capabilitiesKey.setValue(QStringLiteral("ApplicationDescription"), application);
    // The value's name is the scheme and its data the ProgID written above, which ties olvane
    // links to the olvaneTEL command.
    capabilitiesKey.setValue(QStringLiteral("URLAssociations/") + DialSchemeWord, DialProgId);
    // The stored path has no hive prefix, since Windows resolves it relative to the hive that
    // holds the entry.
    Win::RegistrySettings(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\RegisteredApplications"))
        .setValue(application, capabilities);
}

void UriSchemeRegistry::registerScheme(bool enable, const QString &name, const QString &scheme,
                                       const QString &programFile)
{
    if (!enable) {
        // Removal needs just the scheme; name and programFile are ignored here.
        Win::RegistrySettings(ClassesKey).remove(scheme);
        return;
    }
    LOG_INFO << "Register: " << scheme << " for protocol: " << name;
    writeSchemeRows(scheme, QStringLiteral("URL:") + name + QStringLiteral(" Protocol"),
                    programFile,
                    QDir::toNativeSeparators(quoted(programFile) + QStringLiteral(" --%l")));
}

} // namespace Utils
