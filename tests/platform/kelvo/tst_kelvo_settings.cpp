/*
 * Checks the settings store both through Settings objects and through the ini files it leaves on
 * disk. A test typically points a settings type at a folder of its own with Settings::setPath(),
 * changes values, and reads them back through Settings, a separate QSettings or the raw bytes.
 * Settings objects of one type share a store, so the tests freely use short-lived ones, and it is
 * the new folder that separates one test from the next. Folders, held writes, the notifier and the
 * run mode are reached through static functions and so outlive the test that touches them.
 */
#include <kelvo/setting/settings.h>
#include <kelvo/setting/settings_notifier.h>

#include "resource_limit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <csignal>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

namespace {
// A key number that no key set lists.
constexpr int s_UnlistedKey = 9999;
} // namespace

// Qt Test runs the slots in the order they are declared, and that order matters here. The "folder
// given while held" row needs install settings without a folder, while typesWriteTheirOwnFile()
// gives them one, so it has to stay behind heldWritesReachTheFileWhenReleased().
class TestKelvoSettings : public QObject
{
    Q_OBJECT

private slots:
    void valuesLiveInMemoryUntilSetPath();
    void heldWritesReachTheFileWhenReleased_data();
    void heldWritesReachTheFileWhenReleased();
    void typesWriteTheirOwnFile_data();
    void typesWriteTheirOwnFile();
    void defaultsComeFromTheTable_data();
    void defaultsComeFromTheTable();
    void callerDefaultWinsOverTable();
    void storedTextConvertsToTheDefaultsType();
    void instancesShareOneStore();
    void notifierReportsEveryChange();
    void keyOfAnotherSetIsRefused();
    void corruptFileIsKeptAsideAndDefaultsApply();
    void failedWriteKeepsTheFileAndIsToldOnce();
    void temporariesOfAKilledWriteAreRemoved();
    void runModeComesFromEnvironment_data();
    void runModeComesFromEnvironment();

private:
    // One directory serves all tests and is removed with the test object. Tests that write must
    // therefore pick a subfolder name no other test uses, or they would find each other's files.
    QTemporaryDir m_Dir;
};

void TestKelvoSettings::valuesLiveInMemoryUntilSetPath()
{
    Settings settings(SettingKey::ConferenceRoomType);
    // No folder is set for this type yet, so the value can only be held in memory. The setPath()
    // call below has to carry it into the new file.
    settings.setValue(SettingKey::AgreementAccepted, true);
    QVERIFY(settings.value(SettingKey::AgreementAccepted).toBool());

    const QString folder = m_Dir.filePath(QStringLiteral("room"));
    Settings::setPath(SettingKey::ConferenceRoomType, folder);
    QSettings file(folder + QStringLiteral("/conference_room_settings.ini"), QSettings::IniFormat);
    // Values are filed under the key's number as text, here "0" for AgreementAccepted.
    QCOMPARE(file.value(QStringLiteral("0")).toBool(), true);
}

void TestKelvoSettings::heldWritesReachTheFileWhenReleased_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("folderWhileHeld");
    QTest::addColumn<bool>("remove");
    // before and after are the text the file must contain while writes are held and once they are
    // released. An empty text means that the file has no "9999=" entry at all, or does not exist.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const int proxy = SettingKey::ProxyType;
    QTest::newRow("value written") << proxy << "proxy_settings.ini" << false << false << ""
                                   << "9999=held";
    // The value "stored" is written before the hold begins, so the file still shows 9999=stored
    // during the hold although the key is already removed in memory.
    QTest::newRow("value removed")
        << proxy << "proxy_settings.ini" << false << true << "9999=stored"
        << "";
    // The install settings have no folder before this test: their values wait in memory.
    QTest::newRow("folder given while held")
        << int(SettingKey::InstallType) << "install_settings.ini" << true << false << ""
        << "9999=held";
}

// What is written while writes are held is read back at once, but the file
// (read as bytes: QSettings objects of one process share their pending
// changes) holds it only once the writes are released.
void TestKelvoSettings::heldWritesReachTheFileWhenReleased()
{
    QFETCH(int, type);
    QFETCH(QString, fileName);
    QFETCH(bool, folderWhileHeld);
    QFETCH(bool, remove);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QString folder = m_Dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    const QString path = folder + QLatin1Char('/') + fileName;
    // Opens the file anew on each call to see its current bytes. A file that cannot be opened,
    // such as one not yet created, counts as empty text.
    const auto fileText = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    Settings settings(type);
    const SettingKey key(s_UnlistedKey);
    if (!folderWhileHeld)
        Settings::setPath(type, folder);
    if (remove)
        settings.setValue(key, QStringLiteral("stored"));

    Settings::holdWrites(true);
    if (remove)
        settings.remove(key);
    else
        settings.setValue(key, QStringLiteral("held"));
    // Giving the folder during the hold must not write the waiting value: the checks below still
    // expect no "9999=" in the file.
    if (folderWhileHeld)
        Settings::setPath(type, folder);
    QCOMPARE(settings.contains(key), !remove);
    QCOMPARE(settings.value(key).toString(), remove ? QString() : QStringLiteral("held"));
    // Row "value removed" has before = "9999=stored", so the entry must be found here. The other
    // two rows have an empty before, so finding "9999=" would mean that a held write got through.
    QCOMPARE(fileText().contains(QStringLiteral("9999=")), !before.isEmpty());
    QVERIFY(before.isEmpty() || fileText().contains(before));

    // The file is read right after this call with no event loop in between, so the release has to
    // write before it returns.
    Settings::holdWrites(false);
    QCOMPARE(fileText().contains(QStringLiteral("9999=")), !after.isEmpty());
    QVERIFY(after.isEmpty() || fileText().contains(after));
    QCOMPARE(settings.value(key).toString(), remove ? QString() : QStringLiteral("held"));
}

void TestKelvoSettings::typesWriteTheirOwnFile_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("application") << int(SettingKey::ApplicationType) << "application_settings.ini";
    QTest::newRow("proxy") << int(SettingKey::ProxyType) << "proxy_settings.ini";
    QTest::newRow("install") << int(SettingKey::InstallType) << "install_settings.ini";
}

void TestKelvoSettings::typesWriteTheirOwnFile()
{
    QFETCH(int, type);
    QFETCH(QString, fileName);
    // The type number names the folder, which keeps the rows apart.
    const QString folder = m_Dir.filePath(QString::number(type));
    Settings::setPath(type, folder);
    // A key that no set lists is still stored, under its plain number. This differs from a key
    // known to belong to another set, which keyOfAnotherSetIsRefused() covers.
    Settings(type).setValue(SettingKey(s_UnlistedKey), QStringLiteral("unlisted"));

    QSettings file(folder + QLatin1Char('/') + fileName, QSettings::IniFormat);
    QCOMPARE(file.value(QString::number(s_UnlistedKey)).toString(), QStringLiteral("unlisted"));
}

void TestKelvoSettings::defaultsComeFromTheTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    // An invalid QVariant() stands for a key without a default, as for the window position. The
    // language does have one, an empty string.
    QTest::addColumn<QVariant>("expected");
    const int application = SettingKey::ApplicationType;
    QTest::newRow("sign in automatically")
        << application << int(SettingKey::SignInAutomatically) << QVariant(false);
    QTest::newRow("remember password")
        << application << int(SettingKey::RememberPassword) << QVariant(false);
    QTest::newRow("basic logging")
        << application << int(SettingKey::BasicLogging) << QVariant(true);
    QTest::newRow("advanced logging")
        << application << int(SettingKey::AdvancedLogging) << QVariant(false);
    QTest::newRow("language") << application << int(SettingKey::InterfaceLanguage)
                              << QVariant(QString());
    QTest::newRow("always on top")
        << application << int(SettingKey::AlwaysOnTop) << QVariant(false);
    QTest::newRow("window x has none") << application << int(SettingKey::MainWindowX) << QVariant();
    QTest::newRow("unlisted key") << application << s_UnlistedKey << QVariant();
    QTest::newRow("contact online sound")
        << int(SettingKey::UserType) << int(SettingKey::ContactOnlineSound) << QVariant(true);
}

void TestKelvoSettings::defaultsComeFromTheTable()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(QVariant, expected);
    Settings::setPath(SettingKey::ApplicationType, m_Dir.filePath(QStringLiteral("defaults")));
    // Nothing is ever written to these folders, so value() has only the defaults table to draw on.
    // The folder given here serves the user row, as setPath() above covers only the application
    // type.
    const Settings settings(type, m_Dir.filePath(QStringLiteral("user")));
    QCOMPARE(settings.value(key), expected);
    // A default is not a stored value: asking for it must not make the key count as present.
    QVERIFY(!settings.contains(key));
}

void TestKelvoSettings::callerDefaultWinsOverTable()
{
    Settings::setPath(SettingKey::ApplicationType,
                      m_Dir.filePath(QStringLiteral("caller-default")));
    // The table's default for this key is true, so false can only come from the caller's argument.
    QCOMPARE(Settings().value(SettingKey::BasicLogging, false).toBool(), false);
}

void TestKelvoSettings::storedTextConvertsToTheDefaultsType()
{
    const QString folder = m_Dir.filePath(QStringLiteral("typed"));
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/application_settings.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QSettings keeps keys without a group under [General] in an ini file. The file is written and
    // closed before setPath() so that the store finds it when it opens the folder.
    file.write("[General]\n" + QByteArray::number(SettingKey::BasicLogging) + "=false\n");
    file.close();
    Settings::setPath(SettingKey::ApplicationType, folder);
    const QVariant value = Settings().value(SettingKey::BasicLogging);
    // The type has to be checked as well, because QVariant also turns the plain text "false" into
    // false, and toBool() alone would pass without any conversion. The bool type comes from the
    // table's default, true for this key.
    QCOMPARE(value.userType(), int(QMetaType::Bool));
    QCOMPARE(value.toBool(), false);
}

void TestKelvoSettings::instancesShareOneStore()
{
    Settings::setPath(SettingKey::ApplicationType, m_Dir.filePath(QStringLiteral("shared")));
    Settings writer;
    // The reader is made before the write and never reopened, so it sees the change only if both
    // objects use the same store.
    const Settings reader;
    writer.setValue(SettingKey::AlwaysOnTop, true);
    QVERIFY(reader.value(SettingKey::AlwaysOnTop).toBool());
    writer.remove(SettingKey::AlwaysOnTop);
    QVERIFY(!reader.contains(SettingKey::AlwaysOnTop));
}

void TestKelvoSettings::notifierReportsEveryChange()
{
    Settings::setPath(SettingKey::ApplicationType, m_Dir.filePath(QStringLiteral("notify")));
    QSignalSpy spy(Settings::getNotifier(), &Kelvo::Setting::SettingsNotifier::settingsChanged);
    Settings().setValue(SettingKey::InterfaceLanguage, QStringLiteral("de"));
    Settings().remove(SettingKey::InterfaceLanguage);
    // One signal for the write and one for the removal, though each came from a different
    // temporary Settings object.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), int(SettingKey::InterfaceLanguage));
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("de"));
    // The removal is reported with a value that reads as empty text, which is also what the table
    // gives for the language.
    QCOMPARE(spy.at(1).at(1).toString(), QString());
}

void TestKelvoSettings::keyOfAnotherSetIsRefused()
{
    Settings::setPath(SettingKey::ApplicationType, m_Dir.filePath(QStringLiteral("sets")));
    Settings application;
    // The key belongs to the proxy set while the object is of the application type, so the write
    // must leave nothing behind. Asking with a plain int below would reveal a value stored under
    // the bare number.
    application.setValue(SettingKey::ProxyMode, 2);
    // The proxy key's number means nothing in the application set.
    QVERIFY(!application.contains(int(SettingKey::ProxyMode)));
}

void TestKelvoSettings::corruptFileIsKeptAsideAndDefaultsApply()
{
    const QString folder = m_Dir.filePath(QStringLiteral("corrupt"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/application_settings.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray damaged
        = "[General\n" + QByteArray::number(SettingKey::BasicLogging) + "=false\n";
    file.write(damaged);
    file.close();

    Settings::setPath(SettingKey::ApplicationType, folder);
    // The damaged file says false and the table says true, so true proves that nothing was taken
    // from the file.
    QCOMPARE(Settings().value(SettingKey::BasicLogging).toBool(), true);
    const QStringList aside = QDir(folder).entryList({QStringLiteral("*.corrupt-*")});
    QCOMPARE(aside.size(), 1);
    QFile kept(QDir(folder).filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The copy set aside must match the damaged file byte for byte, so that its content can still
    // be recovered by hand.
    QCOMPARE(kept.readAll(), damaged);

    // The store must stay usable after the damage: this write has to produce a valid file under
    // the original name.
    Settings().setValue(SettingKey::BasicLogging, false);
    QCOMPARE(QSettings(path, QSettings::IniFormat)
                 .value(QString::number(SettingKey::BasicLogging))
                 .toBool(),
             false);
}

// A full disk: the writes fail, the user is told once, the file is never
// taken for a broken one (also by the next store opened on it, as at sign-out
// or exit), and once there is space the pending changes reach it.
void TestKelvoSettings::failedWriteKeepsTheFileAndIsToldOnce()
{
    const QString folder = m_Dir.filePath(QStringLiteral("full"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/application_settings.ini");
    Settings::setPath(SettingKey::ApplicationType, folder);
    Settings().setValue(SettingKey::BasicLogging, false);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // These bytes serve twice: their number becomes the size limit, and their content is what the
    // file must still hold after the failures.
    const QByteArray intact = written.readAll();
    written.close();

    QSignalSpy failed(Settings::getNotifier(),
                      &Kelvo::Setting::SettingsNotifier::settingsWriteFailed);
    {
        // Every write fails with EFBIG instead of raising SIGXFSZ, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // With a file of N bytes holding one entry, the limit is N. Adding a second entry needs
        // more than N bytes, so the write fails, while files already on disk stay readable.
        const ResourceLimit full(RLIMIT_FSIZE, rlim_t(intact.size()));
        Settings().setValue(SettingKey::AdvancedLogging, true);
        Settings().setValue(SettingKey::QmlMenus, false);
        // Two writes have failed by now, but only the first may be reported.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), path);
        // The store opened anew on the file, as the next sign-in or the exit does.
        Settings::setPath(SettingKey::ApplicationType, folder);
        // Reopening the store must not reset the "already told" state, so this third failure stays
        // silent too.
        Settings().setValue(SettingKey::QmlMenus, false);
        QCOMPARE(failed.size(), 1);
    }
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.corrupt*")}), QStringList());
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // A write that fails partway must not touch the real file, so it still has the bytes from
    // before the limit.
    QCOMPARE(kept.readAll(), intact);
    kept.close();

    // This stores the value the file already has. Its purpose is to set off a write once space is
    // back, which must also carry the two changes still pending.
    Settings().setValue(SettingKey::BasicLogging, false);
    const QSettings file(path, QSettings::IniFormat);
    QCOMPARE(file.value(QString::number(SettingKey::BasicLogging)).toBool(), false);
    // This change was made before the store was reopened and never repeated, so finding it shows
    // that pending changes survive setPath().
    QCOMPARE(file.value(QString::number(SettingKey::AdvancedLogging)).toBool(), true);
    QCOMPARE(file.value(QString::number(SettingKey::QmlMenus)).toBool(), false);
}

// A start after a kill between writing a settings file's temporary and its
// rename removes the temporary, and nothing else beside it.
void TestKelvoSettings::temporariesOfAKilledWriteAreRemoved()
{
    const QString folder = m_Dir.filePath(QStringLiteral("killed"));
    QDir().mkpath(folder);
    // Only the first name counts as a temporary of the application file: its name, a dot and six
    // letters or digits. The others each miss by one point: "keep" has four characters, "Ab12Cd7"
    // has seven, "Ab-2Cd" contains a dash, and the last belongs to the user settings.
    const QStringList names{QStringLiteral("application_settings.ini.Ab12Cd"),
                            QStringLiteral("application_settings.ini.keep"),
                            QStringLiteral("application_settings.ini.Ab12Cd7"),
                            QStringLiteral("application_settings.ini.Ab-2Cd"),
                            QStringLiteral("user_settings.ini.Ab12Cd")};
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Settings::setPath(SettingKey::ApplicationType, folder);
    QStringList left = QDir(folder).entryList(QDir::Files);
    // removeOne() does nothing when the name is absent, so the test passes whether or not
    // setPath() creates the settings file.
    left.removeOne(QStringLiteral("application_settings.ini"));
    // entryList() sorts by name, so the expected list is in that order and not in the order of
    // creation.
    QCOMPARE(left,
             (QStringList{QStringLiteral("application_settings.ini.Ab-2Cd"),
                          QStringLiteral("application_settings.ini.Ab12Cd7"),
                          QStringLiteral("application_settings.ini.keep"),
                          QStringLiteral("user_settings.ini.Ab12Cd")}));
}

void TestKelvoSettings::runModeComesFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<int>("expected");
    // A null QByteArray means that the variable is removed, which is not the same as setting it to
    // an empty text.
    QTest::newRow("unset") << QByteArray() << 0;
    QTest::newRow("conference room") << QByteArray("3") << 3;
    // A number beyond the known modes is passed on unchanged, whereas text that is not a number
    // gives 0.
    QTest::newRow("above the enumeration") << QByteArray("7") << 7;
    QTest::newRow("not a number") << QByteArray("room") << 0;
}

void TestKelvoSettings::runModeComesFromEnvironment()
{
    QFETCH(QByteArray, environment);
    QFETCH(int, expected);
    if (environment.isNull())
        qunsetenv("KELVO_RUN_MODE");
    else
        qputenv("KELVO_RUN_MODE", environment);
    // The argument is 0 in every row, so a result of 3 or 7 shows that the environment wins over
    // it.
    Settings::setRunMode(0);
    QCOMPARE(int(Settings::getRunMode()), expected);
    // Modes 2 and 3 count as the conference room variant. Of the rows above only "3" gives true; 0
    // and 7 give false.
    QCOMPARE(Settings::isConferenceRoomVariant(), expected == 2 || expected == 3);
    qunsetenv("KELVO_RUN_MODE");
}

QTEST_GUILESS_MAIN(TestKelvoSettings)
#include "tst_kelvo_settings.moc"
