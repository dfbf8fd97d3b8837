// The current user's registry entries of the program's URL schemes: exactly
// these rows, rewritten for a new program path, removed on request.
#include "Utils/Launch/uri_scheme_registry.h"

#include <win/registry_settings.h>

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>

using Utils::UriSchemeRegistry;
using Win::RegistrySettings;

namespace {
// The full path has to show up in the open command, while the icon row uses just the last part, as
// in "pellam,1".
const QString Program = QStringLiteral("/opt/orvik/pellam");
// Ends with a backslash so that a scheme name can be appended directly.
const QString Classes = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\");

// Every value below keyPath as "sub\\key\\name=data".
QStringList rows(const QString &keyPath)
{
    // The key names come back with "/" between their levels, so "shell/open/command/." is turned
    // into "shell\open\command\." to read like a registry path. The name "." stands for the
    // default value of a key.
    RegistrySettings key(keyPath);
    QStringList found;
    const QStringList names = key.allKeys();
    for (const QString &name : names)
        found.append(QString(name).replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('=')
                     + key.value(name).toString());
    // Makes the result independent of storage order. Expected lists must follow the same order:
    // "." first, then capitals, then small letters, which is why "shell" comes after "URL
    // Protocol".
    found.sort();
    return found;
}
} // namespace

class tst_UriSchemeRegistry : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so no entry from an earlier test or run
    // can be mistaken for a new one.
    void init()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
             + QStringLiteral("/Orvik/registry"))
            .removeRecursively();
    }
    void dialScheme();
    void productScheme_data();
    void productScheme();
    void productSchemeIsRemovedWhole();
};

void tst_UriSchemeRegistry::dialScheme()
{
    // Registers an outdated path first. The exact lists below then show that the second call
    // replaced it and left no row of the old one behind.
    UriSchemeRegistry::registerDialScheme(QStringLiteral("/old/place/pellam"),
                                          QStringLiteral("Orvik"), QStringLiteral("Pellam"));
    UriSchemeRegistry::registerDialScheme(Program, QStringLiteral("Orvik"),
                                          QStringLiteral("Pellam"));
    // Windows puts the clicked address in place of %1, so the program receives it as one quoted
    // argument that starts with "--".
    QCOMPARE(rows(Classes + QStringLiteral("olvaneTEL")),
             (QStringList{".=URL: olvaneTEL Protocol", "DefaultIcon\\.=pellam,1", "URL Protocol=",
                          "shell\\open\\command\\.=\"" + Program + "\" \"--%1\""}));
    QCOMPARE(rows(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Orvik\\Pellam\\Capabilities")),
             (QStringList{"ApplicationDescription=Pellam", "ApplicationName=Pellam",
                          "URLAssociations\\olvane=olvaneTEL"}));
    // The path to the capabilities is stored without the root key, unlike the path used to read
    // them above.
    QCOMPARE(rows(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\RegisteredApplications")),
             QStringList{"Pellam=SOFTWARE\\Orvik\\Pellam\\Capabilities"});
}

void tst_UriSchemeRegistry::productScheme_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("product") << "NIMBRA"
                             << "nimbra";
    // Name and scheme differ by more than case here, which shows that the name goes into the
    // description and the scheme into the key path.
    QTest::newRow("other") << "X"
                           << "x-scheme";
}

void tst_UriSchemeRegistry::productScheme()
{
    QFETCH(QString, name);
    QFETCH(QString, scheme);
    // The first argument chooses between writing the entries (true) and removing them (false).
    UriSchemeRegistry::registerScheme(true, name, scheme, QStringLiteral("/old/place/pellam"));
    UriSchemeRegistry::registerScheme(true, name, scheme, Program);
    QCOMPARE(rows(Classes + scheme),
             (QStringList{".=URL:" + name + " Protocol", "DefaultIcon\\.=pellam,1",
                          "URL Protocol=", "shell\\open\\command\\.=\"" + Program + "\" --%l"}));
}

void tst_UriSchemeRegistry::productSchemeIsRemovedWhole()
{
    UriSchemeRegistry::registerScheme(true, QStringLiteral("NIMBRA"), QStringLiteral("nimbra"),
                                      Program);
    // The dial scheme is a bystander: removing the product scheme must leave its entries alone.
    UriSchemeRegistry::registerDialScheme(Program, QStringLiteral("Orvik"),
                                          QStringLiteral("Pellam"));
    UriSchemeRegistry::registerScheme(false, QStringLiteral("NIMBRA"), QStringLiteral("nimbra"),
                                      Program);
    // rows() would also be empty for a key that is still there without values, so the list of
    // subkeys is checked as well. The trailing backslash is cut off to open the parent key itself.
    QVERIFY(!RegistrySettings(Classes.chopped(1)).childGroups().contains(QStringLiteral("nimbra")));
    QVERIFY(rows(Classes + QStringLiteral("nimbra")).isEmpty());
    QVERIFY(!rows(Classes + QStringLiteral("olvaneTEL")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_UriSchemeRegistry)

#include "tst_uri_scheme_registry.moc"
