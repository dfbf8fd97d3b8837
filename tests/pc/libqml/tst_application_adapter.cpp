/*
 * Checks the values an ApplicationAdapter hands to QML: version strings, variant flags, access
 * code and branding addresses. The flags depend on the static run mode in Settings, the access
 * code on a stored setting. Both outlive a single test, so cleanup() restores the full client and
 * removes the code after each one, data rows included. Apart from the versions, the values are
 * read as properties by name, as QML does.
 */
#include "libqml/utils/application_adapter.h"

#include <kelvo/setting/settings.h>

#include <QtTest/QTest>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

class tst_ApplicationAdapter : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void versions();
    void variants_data();
    void variants();
    void accessCodeIsTheStoredOne();
    void brandingAddresses();
};

void tst_ApplicationAdapter::cleanup()
{
    Settings::setRunMode(Settings::FullClient);
    Settings(SettingKey::ApplicationType).remove(SettingKey::AccessCode);
}

void tst_ApplicationAdapter::versions()
{
    QML::ApplicationAdapter adapter;
    QCOMPARE(adapter.version(), QStringLiteral("22.7.3.269"));
    QCOMPARE(adapter.patchVersion(), QStringLiteral("22.7.3"));
}

void tst_ApplicationAdapter::variants_data()
{
    QTest::addColumn<int>("runMode");
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("ucaas");
    QTest::addColumn<bool>("conferenceRoom");
    QTest::addColumn<bool>("liveMeeting");
    // An unknown property name reads as false, so it is the true entries that prove a flag exists;
    // each flag is true in at least one row.
    QTest::newRow("full client") << int(Settings::FullClient) << true << false << false << false;
    QTest::newRow("full client UCaaS")
        << int(Settings::FullClientUCaaS) << true << true << false << false;
    QTest::newRow("conference room")
        << int(Settings::ConferenceRoom) << false << false << true << false;
    QTest::newRow("conference room UCaaS")
        << int(Settings::ConferenceRoomUCaaS) << false << true << true << false;
    QTest::newRow("live meeting") << int(Settings::LiveMeeting) << false << false << false << true;
}

void tst_ApplicationAdapter::variants()
{
    QFETCH(int, runMode);
    QFETCH(bool, desktop);
    QFETCH(bool, ucaas);
    QFETCH(bool, conferenceRoom);
    QFETCH(bool, liveMeeting);
    // Set before the adapter is made, so the flags hold whether it reads the run mode at
    // construction or later.
    Settings::setRunMode(runMode);
    QML::ApplicationAdapter adapter;
    QCOMPARE(adapter.property("isDesktopVariant").toBool(), desktop);
    QCOMPARE(adapter.property("isUCaaSVariant").toBool(), ucaas);
    QCOMPARE(adapter.property("isConferenceRoomVariant").toBool(), conferenceRoom);
    QCOMPARE(adapter.property("isLiveMeetingVariant").toBool(), liveMeeting);
}

void tst_ApplicationAdapter::accessCodeIsTheStoredOne()
{
    QML::ApplicationAdapter adapter;
    QCOMPARE(adapter.property("accessCode").toString(), QString());
    // Written after the adapter was made and first read, so the second read passes only if the
    // adapter does not keep the earlier value.
    Settings(SettingKey::ApplicationType).setValue(SettingKey::AccessCode, QStringLiteral("7731"));
    QCOMPARE(adapter.property("accessCode").toString(), QStringLiteral("7731"));
}

void tst_ApplicationAdapter::brandingAddresses()
{
    QML::ApplicationAdapter adapter;
    QCOMPARE(adapter.property("privacyPolicyUrl").toString(), QString());
    const QUrl terms(adapter.property("termsUrl").toString());
    QVERIFY(terms.isValid());
    // Only the path is fixed here; the host may differ.
    QCOMPARE(terms.path(), QStringLiteral("/meet/terms"));
}

QTEST_GUILESS_MAIN(tst_ApplicationAdapter)

#include "tst_application_adapter.moc"
