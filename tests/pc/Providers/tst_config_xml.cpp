// The server's feature decisions as QML reads them: each property from the
// configuration items of a signed-in session, the banner loader and the
// voice-mail state that follows the session.
#include "Providers/config_xml.h"
#include "Utils/Web/url_loader.h"
#include "session_fixture.h"

#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/voice_mail_number_helper.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Configuration = QMap<int, QVariant>;
// The alias contains no comma, so the map type can be passed as one macro argument here and in
// QFETCH. The declaration lets a QVariant carry the map through the test tables.
Q_DECLARE_METATYPE(Configuration)

class tst_ConfigXML : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot with the _data suffix first, then calls the slot of the same name once
    // for each row that was added.
    void propertiesFollowTheConfiguration_data();
    void propertiesFollowTheConfiguration();
    void bannerLoader_data();
    void bannerLoader();
    void voiceMailFollowsTheSession();
    void withoutConfigurationEverythingIsOff();

private:
    // Signs in with the configuration; null when that fails.
    std::unique_ptr<SessionFixture> signedIn(const Configuration &configuration);

    // One folder serves the whole run, so the rows sign in one after another over the same path.
    // It is removed together with the test object.
    QTemporaryDir m_Folder;
};

// The caller owns the fixture and has to keep it longer than a ConfigXML made from its session.
// Null stands both for a fixture that was not ready and for a failed sign-in, so callers check the
// result before they use it.
std::unique_ptr<SessionFixture> tst_ConfigXML::signedIn(const Configuration &configuration)
{
    auto fixture = std::make_unique<SessionFixture>(m_Folder.path(), configuration);
    if (!fixture->ready() || !fixture->signIn())
        return nullptr;
    return fixture;
}

void tst_ConfigXML::propertiesFollowTheConfiguration_data()
{
    QTest::addColumn<Configuration>("configuration");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    // Builds a configuration that holds item 103 with the given style and nothing else.
    const auto style = [](const char *text) { return Configuration{{103, QString(text)}}; };
    QTest::newRow("talk-first") << style("talk-first") << QByteArray("callTransferType")
                                << QVariant(1);
    QTest::newRow("blind") << style("blind") << QByteArray("callTransferType") << QVariant(2);
    QTest::newRow("full") << style("full") << QByteArray("callTransferType") << QVariant(3);
    // The style is matched with its case: "talk-first" gives 1, but "Talk-First" gives 0, the same
    // as an empty style.
    QTest::newRow("Talk-First") << style("Talk-First") << QByteArray("callTransferType")
                                << QVariant(0);
    QTest::newRow("empty style") << style("") << QByteArray("callTransferType") << QVariant(0);

    QTest::newRow("group messaging") << Configuration{{146, true}, {481, true}}
                                     << QByteArray("groupMessagingEnabled") << QVariant(true);
    // Item 481 alone is not enough: with item 146 off the property stays false.
    QTest::newRow("group messaging without chat")
        << Configuration{{146, false}, {481, true}} << QByteArray("groupMessagingEnabled")
        << QVariant(false);

    // With these four items off the property is true. The loop below turns on one at a time, and
    // each of them must be enough to make it false.
    const Configuration noneOfThem{{146, false}, {114, false}, {11, false}, {347, false}};
    QTest::newRow("assistant only") << noneOfThem << QByteArray("isJaskOnly") << QVariant(true);
    for (int item : {146, 114, 11, 347}) {
        // A fresh copy for each row keeps the other three items off, so a false result comes from
        // this item alone.
        Configuration one = noneOfThem;
        one.insert(item, true);
        QTest::addRow("item %d makes more than the assistant", item)
            << one << QByteArray("isJaskOnly") << QVariant(false);
    }

    // Each row switches on just the one item, so a property that reads a different item stays
    // false and its row fails.
    const struct
    {
        int item;
        const char *property;
    } switches[] = {{115, "playingFileIntoCall"},
                    {149, "offlineMsgIndicatorEnabled"},
                    {95, "conferenceBridgeAutoDetect"},
                    {86, "roomsUseULVO"},
                    {97, "conferenceModeratorControls"},
                    {11, "presenceEnabled"},
                    {408, "locationEnabled"},
                    {88, "projectRoomsEnabled"},
                    {87, "myRoomEnabled"},
                    {492, "crossLaunchRoomEnabled"},
                    {142, "visualVoiceMailEnabled"},
                    {372, "xmppEnabled"},
                    {146, "chatEnabled"},
                    {161, "chatImSyncEnabled"},
                    {114, "audioCallsEnabled"},
                    {182, "transferButtonEnabled"},
                    {183, "conferenceButtonEnabled"},
                    {184, "callParkButtonEnabled"}};
    for (const auto &entry : switches) {
        QTest::addRow("%s", entry.property)
            << Configuration{{entry.item, true}} << QByteArray(entry.property) << QVariant(true);
    }
    QTest::newRow("retention days")
        << Configuration{{164, 30}} << QByteArray("messageRetentionTimeDays") << QVariant(30);
    QTest::newRow("rings") << Configuration{{250, 9}} << QByteArray("numberOfRingsRangeMax")
                           << QVariant(9);
    QTest::newRow("chat off by default")
        << Configuration{} << QByteArray("chatEnabled") << QVariant(false);
}

void tst_ConfigXML::propertiesFollowTheConfiguration()
{
    QFETCH(Configuration, configuration);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    const std::unique_ptr<SessionFixture> fixture = signedIn(configuration);
    QVERIFY(fixture);
    // Declared after the fixture and therefore destroyed before it, while the session still
    // exists.
    Providers::ConfigXML config(fixture->session(), nullptr);
    // Reading by name goes through the meta-object, as QML does. A name that is not a property
    // gives an invalid value, which the next check reports by itself instead of leaving it to a
    // text comparison.
    const QVariant value = config.property(property.constData());
    QVERIFY(value.isValid());
    // Compared as text, so the variants need not hold the same type: 30 matches whether the
    // property is an int or another integer type.
    QCOMPARE(value.toString(), expected.toString());
}

void tst_ConfigXML::bannerLoader_data()
{
    QTest::addColumn<Configuration>("configuration");
    QTest::addColumn<bool>("hasLoader");
    QTest::addColumn<bool>("plexa");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("height");

    const Configuration portal{
        {449, true}, {451, QStringLiteral("https://portal.test.example/banner")}, {452, 64}};
    const Configuration plain{
        {405, true}, {406, QStringLiteral("https://www.test.example/banner")}, {407, 48}};
    // The two sets of keys do not overlap, so the merged map holds six items and both banners are
    // switched on together.
    Configuration both = portal;
    for (auto it = plain.cbegin(); it != plain.cend(); ++it)
        both.insert(it.key(), it.value());

    QTest::newRow("portal") << portal << true << true << "https://portal.test.example/banner" << 64;
    QTest::newRow("plain") << plain << true << false << "https://www.test.example/banner" << 48;
    QTest::newRow("both: the portal's")
        << both << true << true << "https://portal.test.example/banner" << 64;
    // Address and height are present but item 405 is not, so there is no loader and the height is
    // 0, not 48.
    QTest::newRow("none") << Configuration{{406, QStringLiteral("https://www.test.example/b")},
                                           {407, 48}}
                          << false << false << QString() << 0;
}

void tst_ConfigXML::bannerLoader()
{
    QFETCH(Configuration, configuration);
    QFETCH(bool, hasLoader);
    QFETCH(bool, plexa);
    QFETCH(QString, url);
    QFETCH(int, height);

    const std::unique_ptr<SessionFixture> fixture = signedIn(configuration);
    QVERIFY(fixture);
    Providers::ConfigXML config(fixture->session(), nullptr);
    auto *loader = qobject_cast<Utils::UrlLoader *>(config.bannerUrlLoader());
    QCOMPARE(loader != nullptr, hasLoader);
    // Checked before the early return, so the row without a loader has its height tested too.
    QCOMPARE(config.bannerHeight(), height);
    if (!loader)
        return;
    // The loader is a child of the configuration object and is deleted with it; the test must not
    // delete it.
    QCOMPARE(loader->parent(), &config);
    QCOMPARE(loader->isPlexa(), plexa);
    // Loading began while the object was made and, with no token to wait for,
    // the address is resolved at once; the portal's address carries the
    // portal's query.
    QCOMPARE(loader->getUrl().adjusted(QUrl::RemoveQuery), QUrl(url));
    QCOMPARE(QUrlQuery(loader->getUrl()).hasQueryItem(QStringLiteral("app_name")), plexa);
    QCOMPARE(loader->getState(), Utils::UrlLoader::ESuccess);
}

void tst_ConfigXML::voiceMailFollowsTheSession()
{
    const std::unique_ptr<SessionFixture> fixture = signedIn({{142, true}});
    QVERIFY(fixture);
    Providers::ConfigXML config(fixture->session(), nullptr);
    QVERIFY(config.voiceMailEnabled());

    QSignalSpy changed(&config, &QML::ConfigXML::voiceMailEnabledChanged);
    Kelvo::Utils::VoiceMailNumberHelper *helper = fixture->session()->getVoiceMailNumberHelper();
    // The change is made on the session's helper, not on the configuration object, which has to
    // pick it up and announce it once.
    helper->setVoiceMailEnabled(false);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), false);
    QCOMPARE(config.property("voiceMailEnabled").toBool(), false);

    // Setting the value it already has must not emit the signal again, so the count stays at 1.
    config.setVoiceMailEnabled(false);
    QCOMPARE(changed.count(), 1);
}

void tst_ConfigXML::withoutConfigurationEverythingIsOff()
{
    // This session was created but not signed in, so it has no configuration to read.
    Kelvo::Sessions::SessionManagerBase session(QStringLiteral("nobody@test.example"), nullptr);
    Providers::ConfigXML config(&session, nullptr);
    QVERIFY(!config.chatEnabled());
    // Having no configuration is not the same as having the four items off: the assistant-only
    // answer is false here.
    QVERIFY(!config.isJaskOnly());
    QVERIFY(!config.voiceMailEnabled());
    QCOMPARE(config.bannerUrlLoader(), nullptr);
    QCOMPARE(config.bannerHeight(), 0);
    QCOMPARE(config.callTransferType(), int(QML::ConfigXML::NoCT));

    // A null session is accepted as well, and the property falls back to off.
    Providers::ConfigXML withoutSession(nullptr, nullptr);
    QVERIFY(!withoutSession.presenceEnabled());
}

QTEST_MAIN(tst_ConfigXML)
#include "tst_config_xml.moc"
