/*
 * Checks RegistrySettings, which offers registry keys through an interface like that of QSettings
 * and keeps them in JSON files below registryFolder(). Test mode moves that folder away from the
 * user's own configuration, and init() deletes it before each case and each data row, so a case
 * sees only what it wrote itself. Many checks write through one object and read through another,
 * which shows that the data belongs to the key and not to the object. Others go around the class
 * and read or replace the file directly.
 */
#include <win/registry_settings.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>

using Win::RegistrySettings;

namespace {
const QString ClassesKey = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES");
// Built from ClassesKey, which must stay defined above it: constants of one source file are
// initialized in the order of their definitions. The mixed case matters, as firstSpellingIsKept
// compares it exactly.
const QString SchemeKey = ClassesKey + QStringLiteral("\\olvaneTEL");

// A function rather than a constant, because the location must be asked for after initTestCase has
// switched to test mode.
QString registryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Orvik/registry");
}

QString currentUserFile()
{
    return registryFolder() + QStringLiteral("/HKEY_CURRENT_USER.json");
}

// QSaveFile writes a temporary file and renames it over the target on commit, so a reader finds
// either the old or the new content whole. The folder must exist already. A failed QVERIFY leaves
// only this helper; the calling test goes on, though it is marked as failed.
void writeFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    QVERIFY(file.commit());
}
} // namespace

class TestRegistrySettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QDir(registryFolder()).removeRecursively(); }

    void keyPathsIgnoreCase_data();
    void keyPathsIgnoreCase();
    void firstSpellingIsKept();
    void defaultValue_data();
    void defaultValue();
    void defaultValueIsListedAsDot();
    void subKeysAndGroups();
    void remove_data();
    void remove();
    void objectsSeeEachOthersWrites();
    void valuesPersistWithTheirType_data();
    void valuesPersistWithTheirType();
    void changeByAnotherProcessIsRead();
    void corruptFileIsKeptAside();
    void fileIsOwnerOnly();
    void classesRootMergesUserOverMachine();
    void pathWithoutRootStoresNothing();
};

// Each row names the value stored under SchemeKey in another way: by case, by separator, by the
// short root name, or with the last sub-key moved from the key path into the value name.
void TestRegistrySettings::keyPathsIgnoreCase_data()
{
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("key");
    QTest::newRow("same spelling") << SchemeKey << "URL Protocol";
    QTest::newRow("other case") << "hkey_current_user\\Software\\Classes\\OLVANEtel"
                                << "url protocol";
    QTest::newRow("slashes") << "HKEY_CURRENT_USER/Software/Classes/olvaneTEL"
                             << "URL Protocol";
    QTest::newRow("abbreviated root") << "HKCU\\Software\\Classes\\olvaneTEL"
                                      << "URL PROTOCOL";
    QTest::newRow("key in the name") << ClassesKey << "OlvaneTel/URL Protocol";
}

void TestRegistrySettings::keyPathsIgnoreCase()
{
    QFETCH(QString, keyPath);
    QFETCH(QString, key);
    // The temporary object is gone at the end of the statement, so the object below finds the
    // value only if it was stored outside the writer.
    RegistrySettings(SchemeKey).setValue(QStringLiteral("URL Protocol"), QString());

    RegistrySettings settings(keyPath);
    QVERIFY(settings.contains(key));
    // The stored text is empty, so the fallback "missing" is what tells a value that was found
    // from one that was not.
    QCOMPARE(settings.value(key, QStringLiteral("missing")), QVariant(QString()));
}

// The second write reaches the same value through other spellings. It replaces the data with "x"
// but must leave the names of the keys and of the value as first written.
void TestRegistrySettings::firstSpellingIsKept()
{
    RegistrySettings(SchemeKey).setValue(QStringLiteral("URL Protocol"), QString());
    RegistrySettings(QStringLiteral("HKCU\\software\\classes\\OLVANETEL"))
        .setValue(QStringLiteral("url protocol"), QStringLiteral("x"));

    QCOMPARE(RegistrySettings(QStringLiteral("HKCU")).childGroups(), QStringList{"SOFTWARE"});
    QCOMPARE(RegistrySettings(ClassesKey).childGroups(), QStringList{"olvaneTEL"});
    QCOMPARE(RegistrySettings(SchemeKey).childKeys(), QStringList{"URL Protocol"});
    QCOMPARE(RegistrySettings(SchemeKey).value(QStringLiteral("URL Protocol")), QVariant("x"));
}

// "Default", "." and the empty name, in any case, stand for the unnamed value of a key. The last
// row shows that this also holds for the last part of a longer path.
void TestRegistrySettings::defaultValue_data()
{
    QTest::addColumn<QString>("writtenAs");
    QTest::addColumn<QString>("readAs");
    QTest::newRow("Default, .") << "Default"
                                << ".";
    QTest::newRow("., empty") << "."
                              << "";
    QTest::newRow("empty, default") << ""
                                    << "default";
    QTest::newRow("sub-key Default, sub-key .") << "shell\\open\\command\\Default"
                                                << "shell/open/command/.";
}

void TestRegistrySettings::defaultValue()
{
    QFETCH(QString, writtenAs);
    QFETCH(QString, readAs);
    RegistrySettings writer(SchemeKey);
    writer.setValue(writtenAs, QStringLiteral("URL: olvaneTEL Protocol"));

    RegistrySettings reader(SchemeKey);
    QCOMPARE(reader.value(readAs), QVariant("URL: olvaneTEL Protocol"));
    QVERIFY(reader.contains(readAs));
    // "Default" means the unnamed value only as the last part of a path. Here it is a sub-key,
    // which does not exist.
    QVERIFY(!reader.contains(QStringLiteral("Default/x")));
}

void TestRegistrySettings::defaultValueIsListedAsDot()
{
    RegistrySettings settings(SchemeKey);
    settings.setValue(QStringLiteral("Default"), QStringLiteral("URL: olvaneTEL Protocol"));
    settings.setValue(QStringLiteral("URL Protocol"), QString());
    settings.setValue(QStringLiteral("DefaultIcon/Default"), QStringLiteral("Pellam.exe,1"));
    settings.setValue(QStringLiteral("shell/open/command/Default"),
                      QStringLiteral("\"p\" \"--%1\""));

    // childKeys stops at the key itself, while allKeys descends and joins the parts with slashes.
    // The expected order is by character code and not by time of writing: "." comes before "D",
    // and "URL Protocol" before "shell" because capitals sort before small letters.
    QCOMPARE(settings.childKeys(), (QStringList{".", "URL Protocol"}));
    QCOMPARE(settings.allKeys(),
             (QStringList{".", "DefaultIcon/.", "URL Protocol", "shell/open/command/."}));
}

void TestRegistrySettings::subKeysAndGroups()
{
    RegistrySettings settings(SchemeKey);
    settings.setValue(QStringLiteral("shell\\open\\command\\Default"), QStringLiteral("cmd"));
    settings.setValue(QStringLiteral("shell/print/command/Default"), QStringLiteral("print"));
    QCOMPARE(settings.childGroups(), QStringList{"shell"});
    // Both values lie three levels down, so the key itself has a sub-key but no values.
    QVERIFY(settings.childKeys().isEmpty());

    // The trailing separator is dropped and the caller's spelling is kept in group(), although the
    // stored key is "shell". Nested groups add up, so "command/." below is read from
    // shell/open/command under SchemeKey.
    settings.beginGroup(QStringLiteral("SHELL\\"));
    QCOMPARE(settings.group(), QStringLiteral("SHELL"));
    QCOMPARE(settings.childGroups(), (QStringList{"open", "print"}));
    settings.beginGroup(QStringLiteral("open"));
    QCOMPARE(settings.group(), QStringLiteral("SHELL/open"));
    QCOMPARE(settings.value(QStringLiteral("command/.")), QVariant("cmd"));
    settings.setValue(QStringLiteral("command/extra"), 1);
    settings.endGroup();
    settings.endGroup();

    QCOMPARE(settings.group(), QString());
    // Read from outside the groups by its full path, which shows that setValue applied the group
    // prefix. Each beginGroup needs its endGroup first, or this path would be looked up below the
    // group.
    QCOMPARE(settings.value(QStringLiteral("shell/open/command/extra")), QVariant(1));
}

// The rows start from the four values that remove() writes, and keysLeft lists what must survive.
// A name can match a value or a whole sub-key with all below it.
void TestRegistrySettings::remove_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("keysLeft");
    QTest::newRow("whole sub-key") << ""
                                   << "SHELL" << QStringList{".", "DefaultIcon/.", "URL Protocol"};
    QTest::newRow("one value") << ""
                               << "url protocol"
                               << QStringList{".", "DefaultIcon/.", "shell/open/command/."};
    // "." takes away only the unnamed value; the sub-keys of the same key stay.
    QTest::newRow("default value only")
        << ""
        << "." << QStringList{"DefaultIcon/.", "URL Protocol", "shell/open/command/."};
    QTest::newRow("sub-key default value")
        << ""
        << "DefaultIcon/Default" << QStringList{".", "URL Protocol", "shell/open/command/."};
    // Unlike in value() and setValue(), where the empty name is the unnamed value, remove() with
    // an empty name clears the current group with everything below it.
    QTest::newRow("everything in a group")
        << "shell"
        << "" << QStringList{".", "DefaultIcon/.", "URL Protocol"};
    QTest::newRow("missing key") << ""
                                 << "nothing/here"
                                 << QStringList{".", "DefaultIcon/.", "URL Protocol",
                                                "shell/open/command/."};
}

void TestRegistrySettings::remove()
{
    QFETCH(QString, group);
    QFETCH(QString, removed);
    QFETCH(QStringList, keysLeft);
    RegistrySettings settings(SchemeKey);
    settings.setValue(QStringLiteral("."), QStringLiteral("URL: olvaneTEL Protocol"));
    settings.setValue(QStringLiteral("URL Protocol"), QString());
    settings.setValue(QStringLiteral("DefaultIcon/."), QStringLiteral("Pellam.exe,1"));
    settings.setValue(QStringLiteral("shell/open/command/."), QStringLiteral("cmd"));

    settings.beginGroup(group);
    settings.remove(removed);
    settings.endGroup();

    QCOMPARE(RegistrySettings(SchemeKey).allKeys(), keysLeft);
}

// Both objects stay alive and neither is told to synchronize. A write through the longer path must
// show at once in the object on the parent key, and removing the sub-key there must empty the
// first object.
void TestRegistrySettings::objectsSeeEachOthersWrites()
{
    RegistrySettings first(SchemeKey);
    RegistrySettings second(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"));
    QVERIFY(!second.contains(QStringLiteral("olvaneTEL/URL Protocol")));

    first.setValue(QStringLiteral("URL Protocol"), QString());
    QVERIFY(second.contains(QStringLiteral("olvaneTEL/URL Protocol")));

    second.remove(QStringLiteral("olvaneTEL"));
    QVERIFY(first.allKeys().isEmpty());
}

void TestRegistrySettings::valuesPersistWithTheirType_data()
{
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("readBack");
    QTest::newRow("text") << QVariant("\"C:\\Program Files\\Pellam.exe\" \"--%1\"")
                          << QVariant("\"C:\\Program Files\\Pellam.exe\" \"--%1\"");
    QTest::newRow("empty text") << QVariant(QString()) << QVariant(QString());
    QTest::newRow("non-ASCII text") << QVariant("Français 日本語") << QVariant("Français 日本語");
    QTest::newRow("dword") << QVariant(1033) << QVariant(1033);
    // 8589934592 is 2 to the power of 33 and does not fit into 32 bits, so a store that narrowed
    // numbers to int would lose it.
    QTest::newRow("qword") << QVariant(Q_INT64_C(8589934592)) << QVariant(Q_INT64_C(8589934592));
    // The length 3 is given because the zero byte would end the text early. The byte ff is not
    // valid in UTF-8, so the data cannot pass through the file as plain text.
    QTest::newRow("binary") << QVariant(QByteArray("\x02\x00\xff", 3))
                            << QVariant(QByteArray("\x02\x00\xff", 3));
    QTest::newRow("text list") << QVariant(QStringList{"a", "b c"})
                               << QVariant(QStringList{"a", "b c"});
    // The one row whose two columns differ: a bool comes back as the text "true".
    QTest::newRow("bool as text") << QVariant(true) << QVariant("true");
}

void TestRegistrySettings::valuesPersistWithTheirType()
{
    QFETCH(QVariant, written);
    QFETCH(QVariant, readBack);
    {
        RegistrySettings settings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvik\\Pellam"));
        settings.setValue(QStringLiteral("Installer Language"), written);
        // Expects readBack already from the object that wrote, so a bool turns into text on this
        // path as well and not only after reading the file again.
        QCOMPARE(settings.value(QStringLiteral("Installer Language")), readBack);
    }
    // No object is left, so the next one reads the file.
    RegistrySettings settings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvik\\Pellam"));
    QCOMPARE(settings.value(QStringLiteral("Installer Language")), readBack);
    QCOMPARE(settings.status(), QSettings::NoError);
}

void TestRegistrySettings::changeByAnotherProcessIsRead()
{
    RegistrySettings settings(SchemeKey);
    settings.setValue(QStringLiteral("URL Protocol"), QStringLiteral("ours"));
    // The file is read while settings is still alive and without a sync, so setValue itself must
    // have written it.
    QFile file(currentUserFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray content = file.readAll();
    file.close();

    // Stands in for the other process: the file is replaced as a whole behind the living object,
    // which must notice it at the next read. The new value is two characters longer, so the size
    // of the file changes too.
    writeFile(currentUserFile(), content.replace("\"ours\"", "\"theirs\""));

    QCOMPARE(settings.value(QStringLiteral("URL Protocol")), QVariant("theirs"));
}

void TestRegistrySettings::corruptFileIsKeptAside()
{
    // init() has removed the folder, and QSaveFile does not create one.
    QVERIFY(QDir().mkpath(registryFolder()));
    writeFile(currentUserFile(), "{\"format\": 1, \"root\": {\"name\": ");

    RegistrySettings settings(SchemeKey);
    QCOMPARE(settings.value(QStringLiteral("URL Protocol"), QStringLiteral("none")),
             QVariant("none"));
    // Damaged content counts as no content for value(), which gives the fallback, but status()
    // reports it. The damaged bytes must survive unchanged beside the file under the added ending
    // .corrupt.
    QCOMPARE(settings.status(), QSettings::FormatError);
    QFile kept(currentUserFile() + QStringLiteral(".corrupt"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("{\"format\": 1, \"root\": {\"name\": "));

    // The next write starts a new, readable file and clears the error.
    settings.setValue(QStringLiteral("URL Protocol"), QString());
    QCOMPARE(settings.status(), QSettings::NoError);
    QFile file(currentUserFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QJsonDocument::fromJson(file.readAll()).isObject());
}

void TestRegistrySettings::fileIsOwnerOnly()
{
    RegistrySettings(SchemeKey).setValue(QStringLiteral("URL Protocol"), QString());
    // The flags of QFile are hexadecimal digits, not octal ones: 7000 for the owner, 0700 for the
    // current user, 0070 for the group and 0007 for others. The mask drops the owner digit, so the
    // rest must be 0600, read and write for the user.
    QCOMPARE(QFileInfo(currentUserFile()).permissions() & 0x0777,
             QFile::ReadUser | QFile::WriteUser);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Only the digits of group and others are compared, since the user needs the execute right to
    // enter the folder.
    QCOMPARE(QFileInfo(registryFolder()).permissions() & others, QFile::Permissions());
}

// HKEY_CLASSES_ROOT is a joint view of the Classes keys of user and machine, matched without
// regard to case. DefaultIcon exists in both, so the user's value wins and it is listed once;
// FriendlyTypeName comes through from the machine.
void TestRegistrySettings::classesRootMergesUserOverMachine()
{
    RegistrySettings machine(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\mailto"));
    machine.setValue(QStringLiteral("FriendlyTypeName"), QStringLiteral("machine name"));
    machine.setValue(QStringLiteral("DefaultIcon/."), QStringLiteral("machine.exe,1"));
    RegistrySettings user(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\MAILTO"));
    user.setValue(QStringLiteral("DefaultIcon/."), QStringLiteral("user.exe,1"));
    user.setValue(QStringLiteral("shell/open/command/."), QStringLiteral("user.exe"));

    RegistrySettings classes(QStringLiteral("HKEY_CLASSES_ROOT\\mailto"));
    QCOMPARE(classes.value(QStringLiteral("DefaultIcon/.")), QVariant("user.exe,1"));
    QCOMPARE(classes.value(QStringLiteral("FriendlyTypeName")), QVariant("machine name"));
    QCOMPARE(classes.allKeys(),
             (QStringList{"DefaultIcon/.", "FriendlyTypeName", "shell/open/command/."}));

    // The name has so far been stored only under the machine key, yet a write through the joint
    // view goes to the user's key and leaves the machine's value alone.
    classes.setValue(QStringLiteral("FriendlyTypeName"), QStringLiteral("user name"));
    QCOMPARE(user.value(QStringLiteral("FriendlyTypeName")), QVariant("user name"));
    QCOMPARE(machine.value(QStringLiteral("FriendlyTypeName")), QVariant("machine name"));
}

// The path begins with SOFTWARE, which is no root key. The write must be refused with AccessError
// and must not even create the folder, which init() has just removed.
void TestRegistrySettings::pathWithoutRootStoresNothing()
{
    RegistrySettings settings(QStringLiteral("SOFTWARE\\Orvik\\Pellam"));
    settings.setValue(QStringLiteral("Installer Language"), QStringLiteral("1033"));

    QCOMPARE(settings.status(), QSettings::AccessError);
    QVERIFY(!settings.contains(QStringLiteral("Installer Language")));
    QVERIFY(!QFileInfo::exists(registryFolder()));
}

QTEST_GUILESS_MAIN(TestRegistrySettings)
#include "tst_registry_settings.moc"
