// The backup of the default instant-messaging provider: which registry hive
// is read, and what reaches the install settings.
#include "application_addin_helper.h"

#include <kelvo/logged_in_user/logged_in_user_data.h>
#include <kelvo/setting/settings.h>
#include <quor/log_capture.h>
#include <win/registry_settings.h>

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using Kelvo::LoggedInUser::LoggedInUserData;
using Kelvo::Setting::SettingKey;
using Quor::Core::Logging::LogCapture;

namespace {

const QString KSid = QStringLiteral("S-1-5-21-1004336348-1177238915-682003330-1001");

// Builds a new Settings object for each read, so the result comes from the store and not from an
// object the test kept. The test compares it as a string, which makes an invalid variant and an
// empty text count alike.
QVariant backup()
{
    return Kelvo::Setting::Settings(SettingKey::InstallType).value(SettingKey::DefaultImAppBackup);
}

} // namespace

class tst_ApplicationAddinHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void backsUpTheDefaultProvider_data();
    void backsUpTheDefaultProvider();

private:
    QTemporaryDir m_Settings;
};

void tst_ApplicationAddinHelper::initTestCase()
{
    // Test mode moves the standard locations away from the user's own, and it has to come first:
    // init() deletes a folder below one of them recursively.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_Settings.isValid());
    Kelvo::Setting::Settings::setPath(SettingKey::InstallType, m_Settings.path());
}

void tst_ApplicationAddinHelper::init()
{
    // Runs before each row, so neither a value seeded by the last row nor the backup made from it
    // can satisfy the next one.
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
         + QStringLiteral("/Orvik/registry"))
        .removeRecursively();
    Kelvo::Setting::Settings(SettingKey::InstallType).remove(SettingKey::DefaultImAppBackup);
}

void tst_ApplicationAddinHelper::cleanup()
{
    // The SID is set through a static call and outlives the row. Empty puts back the state that
    // the "current user" row starts from.
    LoggedInUserData::setLoggedInUserSid(QString());
}

void tst_ApplicationAddinHelper::backsUpTheDefaultProvider_data()
{
    QTest::addColumn<QString>("sid");
    QTest::addColumn<QString>("seededHive");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("usedHive");
    QTest::addColumn<QString>("stored");
    const QString user = QStringLiteral("HKEY_USERS\\") + KSid;
    QTest::newRow("current user") << QString() << "HKEY_CURRENT_USER"
                                  << "Foo"
                                  << "HKEY_CURRENT_USER"
                                  << "Foo";
    QTest::newRow("the signed-in user's hive") << KSid << user << "Foo" << user << "Foo";
    // Only HKEY_CURRENT_USER holds "Foo" here while the SID is known, so the helper must look in
    // HKEY_USERS, find nothing and store nothing instead of falling back.
    QTest::newRow("known user: the current user's value is not read") << KSid << "HKEY_CURRENT_USER"
                                                                      << "Foo" << user << QString();
    QTest::newRow("empty value") << QString() << "HKEY_CURRENT_USER" << QString()
                                 << "HKEY_CURRENT_USER" << QString();
    QTest::newRow("nothing registered")
        << QString() << QString() << QString() << "HKEY_CURRENT_USER" << QString();
}

void tst_ApplicationAddinHelper::backsUpTheDefaultProvider()
{
    QFETCH(QString, sid);
    QFETCH(QString, seededHive);
    QFETCH(QString, value);
    QFETCH(QString, usedHive);
    QFETCH(QString, stored);
    LoggedInUserData::setLoggedInUserSid(sid);
    // An empty hive name skips the seeding altogether, which keeps "nothing registered" apart from
    // "empty value", where the value exists but has no text.
    if (!seededHive.isEmpty())
        Win::RegistrySettings(seededHive + QStringLiteral("\\SOFTWARE\\IM Providers"))
            .setValue(QStringLiteral("DefaultIMApp"), value);
    LogCapture log;
    ApplicationAddinHelper::readAndBackUpRegForIMApp();
    QVERIFY(log.contains(QStringLiteral("Using ") + usedHive + QStringLiteral(" registry hive.")));
    // With an empty expectation the text searched for is the bare prefix, so the check then says
    // that no backup was announced at all, whatever its value.
    QCOMPARE(log.contains(QStringLiteral("Taking backup of Default IM App: ") + stored),
             !stored.isEmpty());
    QCOMPARE(
        log.contains(QStringLiteral("Unable to read default IM app name or its value is empty.")),
        stored.isEmpty());
    QCOMPARE(backup().toString(), stored);
}

QTEST_GUILESS_MAIN(tst_ApplicationAddinHelper)
#include "tst_application_addin_helper.moc"
