// Whether the registry names a default application for a protocol whose
// program can be found, on the registry stand-in seeded with programs of
// this system.
#include "Utils/Core/executable_lookup.h"
#include "Utils/Launch/default_apps.h"

#include <quor/log_capture.h>
#include <win/registry_settings.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using Quor::Core::Logging::LogCapture;

namespace {

const QString KOpenWith = QStringLiteral(
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\%1\\"
    "OpenWithList");
// An Entry's keyPath comes from one of these patterns and its name runs on below it, as in
// "shell/open/command/.". For "callto" this one gives "HKEY_CURRENT_USER\Software\Classes\callto".
const QString KUserClasses = QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\%1");
const QString KMachineClasses = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Classes\\%1");
const QString KMailClients = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Clients\\Mail");
const QString KMailCommand = QStringLiteral("%1/Protocols/mailto/shell/open/command/.");
const QString KMissing = QStringLiteral("/nonexistent/mailer.exe");

// One registry value: key path, value name, value.
struct Entry
{
    QString keyPath;
    QString name;
    QString value;
};
using Entries = QVector<Entry>;

// Path of a program that exists on this system, the "found" side of the rows. It is empty when the
// PATH has no "sh", so initTestCase() checks it before any row relies on it.
QString shell()
{
    return QStandardPaths::findExecutable(QStringLiteral("sh"));
}

// A classes key that qualifies: an icon and an open command.
Entries classes(const QString &keyPath, const QString &icon)
{
    return {{keyPath, QStringLiteral("DefaultIcon/."), icon},
            {keyPath, QStringLiteral("shell/open/command/."), shell() + QStringLiteral(" %1")},
            {keyPath, QStringLiteral("FriendlyTypeName"), QStringLiteral("Shell")}};
}

// Two mail clients under the one Mail key, told apart only by the client name at the start of the
// value name: "A Mail/Protocols/mailto/shell/open/command/." and the same for "B Mail".
Entries mailClients(const QString &first, const QString &second)
{
    return {{KMailClients, KMailCommand.arg(QStringLiteral("A Mail")), first},
            {KMailClients, KMailCommand.arg(QStringLiteral("B Mail")), second}};
}

} // namespace

// Lets a test data column hold Entries. It has to stand outside the unnamed namespace, because the
// macro specialises a Qt template at global scope.
Q_DECLARE_METATYPE(Entries)

class TestDefaultApps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void probe_data();
    void probe();
    void emptyProtocolReadsNothing();
    void programFoldersAreSearched();
    void programFolderList_data();
    void programFolderList();
    void iconIndexIsDropped_data();
    void iconIndexIsDropped();
};

// Test mode must be on before init() first runs: it moves the writable locations to a test folder,
// so the recursive removal there does not touch the user's own configuration.
void TestDefaultApps::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(!shell().isEmpty());
}

// Runs before each test function and each data row, so values that one row wrote to the registry
// do not decide the result of the next.
void TestDefaultApps::init()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
         + QStringLiteral("/Orvik/registry"))
        .removeRecursively();
}

void TestDefaultApps::probe_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<bool>("found");
    const QString openWith = KOpenWith.arg(QStringLiteral("callto"));
    QTest::newRow("nothing registered") << "callto" << Entries() << false;
    // The letters of MRUList name the values, most recent first: "ba" asks for "b", which is the
    // shell, before the missing "a".
    QTest::newRow("most recent open-with entry exists")
        << "callto"
        << Entries{{openWith, "MRUList", "ba"}, {openWith, "b", shell()}, {openWith, "a", KMissing}}
        << true;
    // Only the most recent entry that has a value counts. With "ab" the missing "a" settles the
    // answer, and the existing "b" is no fallback.
    QTest::newRow("most recent open-with entry missing, an older one exists")
        << "callto"
        << Entries{{openWith, "MRUList", "ab"}, {openWith, "a", KMissing}, {openWith, "b", shell()}}
        << false;
    QTest::newRow("empty open-with entries are skipped")
        << "callto"
        << Entries{{openWith, "MRUList", "ab"}, {openWith, "a", ""}, {openWith, "b", shell()}}
        << true;
    QTest::newRow("user classes") << "callto" << classes(KUserClasses.arg("callto"), shell() + ",0")
                                  << true;
    // An open command alone does not qualify a classes key, even when its program exists.
    QTest::newRow("user classes without an icon")
        << "callto" << Entries{{KUserClasses.arg("callto"), "shell/open/command/.", shell()}}
        << false;
    QTest::newRow("machine classes")
        << "callto" << classes(KMachineClasses.arg("callto"), shell()) << true;
    // Here the icon value names "sh.EXE" without a folder. The suffix is dropped in any letter
    // case and "sh" is found on the PATH.
    QTest::newRow("program on the path by its .exe name")
        << "callto" << classes(KUserClasses.arg("callto"), "sh.EXE") << true;
    // The later client decides. With A found and B missing the answer is false, and with the two
    // swapped it is true.
    QTest::newRow("mail clients: found, then missing")
        << "mailto" << mailClients(shell(), KMissing) << false;
    QTest::newRow("mail clients: missing, then found")
        << "mailto" << mailClients(KMissing, shell()) << true;
    // The A client is missing, so the row passes only if the program is cut out of the quotes and
    // "/mailurl:%1" is left off.
    QTest::newRow("quoted mail command with arguments")
        << "mailto" << mailClients(KMissing, "\"" + shell() + "\" /mailurl:%1") << true;
    QTest::newRow("mail clients are only for mailto")
        << "callto" << mailClients(KMissing, shell()) << false;
}

// Seeds the registry with the row's entries, asks for the protocol and checks both the answer and
// the log. The log shows which keys were read, which the answer alone cannot.
void TestDefaultApps::probe()
{
    QFETCH(QString, protocol);
    QFETCH(Entries, entries);
    QFETCH(bool, found);
    for (const Entry &entry : qAsConst(entries))
        Win::RegistrySettings(entry.keyPath).setValue(entry.name, entry.value);
    LogCapture log;
    QCOMPARE(Utils::DefaultApps::isDefaultAppSetForProtocol(protocol), found);
    QVERIFY(log.contains(QStringLiteral("Looking for default app for protocol: ") + protocol));
    QVERIFY(log.contains(QStringLiteral("Found default app for protocol %1 : %2")
                             .arg(protocol, found ? "true" : "false")));
    // The B client's command key must be read for mailto even when A was already found, and must
    // stay unread for callto, where the same entries are seeded but do not count.
    const bool mailClientsRead = protocol == QLatin1String("mailto") && !entries.isEmpty();
    QCOMPARE(log.contains(QStringLiteral("Has shell command key '%1'")
                              .arg(KMailCommand.arg(QStringLiteral("B Mail")))),
             mailClientsRead);
}

void TestDefaultApps::emptyProtocolReadsNothing()
{
    LogCapture log;
    QVERIFY(!Utils::DefaultApps::isDefaultAppSetForProtocol(QString()));
    QVERIFY(log.contains(QStringLiteral("No valid search data given.")));
    QVERIFY(!log.contains(QStringLiteral("Found keys: ")));
}

// "PROGRAMFILES" names a folder whose sub-folders hold programs.
void TestDefaultApps::programFoldersAreSearched()
{
    QTemporaryDir programs;
    QVERIFY(QDir(programs.path()).mkpath(QStringLiteral("Vendor")));
    const QString program = programs.path() + QStringLiteral("/Vendor/pellamtestmailer");
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray previous = qgetenv("PROGRAMFILES");
    QString path;
    // Without the folder in "PROGRAMFILES" the lookup has to fail, which proves that the later
    // success comes from that variable and not from the PATH.
    QVERIFY(!Utils::lookupExecutable(QStringLiteral("pellamtestmailer.exe"), path));
    qputenv("PROGRAMFILES", programs.path().toUtf8());
    LogCapture log;
    QVERIFY(Utils::lookupExecutable(QStringLiteral("pellamtestmailer.exe"), path));
    QVERIFY(log.contains(QStringLiteral("Found '") + program
                         + QStringLiteral("' for set default app.")));
    // A program found in a program folder makes the lookup succeed but leaves the path empty, so a
    // true result does not promise a path.
    QVERIFY(path.isEmpty());
    qputenv("PROGRAMFILES", previous);
}

// The two usual folders are listed first, the 32-bit one leading, and the folder from
// "PROGRAMFILES" goes last. If it is one of the two, it is taken out of its usual place.
void TestDefaultApps::programFolderList_data()
{
    QTest::addColumn<QString>("programFiles");
    QTest::addColumn<QString>("folders");
    QTest::newRow("the usual folder is not repeated")
        << "C:\\Program Files"
        << "C:\\Program Files (x86), C:\\Program Files";
    QTest::newRow("the 32-bit folder moves last") << "C:\\Program Files (x86)"
                                                  << "C:\\Program Files, C:\\Program Files (x86)";
    QTest::newRow("another folder comes last")
        << "D:\\Apps"
        << "C:\\Program Files (x86), C:\\Program Files, D:\\Apps";
}

void TestDefaultApps::programFolderList()
{
    QFETCH(QString, programFiles);
    QFETCH(QString, folders);
    const QByteArray previous = qgetenv("PROGRAMFILES");
    qputenv("PROGRAMFILES", programFiles.toUtf8());
    LogCapture log;
    QString path;
    QVERIFY(!Utils::lookupExecutable(QStringLiteral("pellam-no-such-program.exe"), path));
    qputenv("PROGRAMFILES", previous);
    QVERIFY(log.contains(QStringLiteral("Looking from ") + folders));
    QVERIFY(log.contains(QStringLiteral(
        "Looking for 'pellam-no-such-program'' as .exe and .bat from program paths ...")));
    // Qt may translate the display name, so the expected text asks Qt for it instead of spelling
    // it out.
    const QString applications = QStandardPaths::displayName(QStandardPaths::ApplicationsLocation);
    QVERIFY(log.contains(QStringLiteral("Looking for pellam-no-such-program.lnk from std paths '")
                         + applications + QStringLiteral("'...")));
    QVERIFY(log.contains(QStringLiteral("Looking for pellam-no-such-program folder from std paths ")
                         + applications + QStringLiteral("...")));
}

void TestDefaultApps::iconIndexIsDropped_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("found");
    QTest::newRow("program and icon index") << shell() + ",0" << true;
    // Only a single comma marks an icon index. With ",0,1" the whole text is taken as the
    // program's name, and no such file exists.
    QTest::newRow("two commas are kept whole") << shell() + ",0,1" << false;
    QTest::newRow("program alone") << shell() << true;
    QTest::newRow("empty") << QString() << false;
}

void TestDefaultApps::iconIndexIsDropped()
{
    QFETCH(QString, value);
    QFETCH(bool, found);
    QString path;
    QCOMPARE(Utils::lookupExecutableFromCmd(value, path), found);
    // A failed lookup must leave the path empty, and a successful one gives the program without
    // ",0".
    QCOMPARE(path, found && value.startsWith(shell()) ? shell() : QString());
}

QTEST_GUILESS_MAIN(TestDefaultApps)
#include "tst_default_apps.moc"
