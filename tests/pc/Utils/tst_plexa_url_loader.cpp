/*
 * Drives URL loaders against a scripted session and checks the address, states and signals they
 * produce. A typical test signs in with chosen configuration items and account data, builds a
 * loader from an address template, calls reload() and inspects the result. Network changes are
 * either set directly on the session's reload manager or dispatched through the scenario, in which
 * case the test has to wait for them. The fixture owns the session that the loaders point to, so a
 * loader must not be used once signIn() has replaced the fixture.
 */
#include "../Providers/session_fixture.h"
#include "Utils/Web/plexa_url_loader.h"
#include "Utils/Web/web_password.h"
#include "event_settle.h"

#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/url_reload_manager.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Utils::PlexaUrlLoader;
using Utils::UrlLoader;

namespace {
using Items = QMap<int, QVariant>;
using States = QList<int>;
const QString s_Portal = QStringLiteral("https://portal.test.example/home");

// Builds the account data for a portal sign-in. An empty token stands for a sign-in that is set up
// but has no token, and the delay of 0 ms keeps the tests that wait for a reload short.
QJsonObject plexaLogin(const QString &token, bool inQuery)
{
    return {
        {QStringLiteral("plexaLogin"),
         QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("tokenInQuery"), inQuery}}},
        {QStringLiteral("reloadAfterMs"), 0}};
}

// Turns the recorded stateChanged signals into plain integers, so a whole sequence such as
// loading, success, failed can be compared at once.
States states(const QSignalSpy &spy)
{
    States list;
    for (const QList<QVariant> &arguments : spy)
        list << arguments.at(0).toInt();
    return list;
}

int requestsOf(const SessionFixture &fixture, const QString &request)
{
    int count = 0;
    // The comparison adds 1 for each matching journal line and 0 for the others.
    for (const QJsonObject &line : fixture.scenario.journal())
        count += line.value(QStringLiteral("request")).toString() == request;
    return count;
}

} // namespace

class tst_PlexaUrlLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void portalQuery_data();
    void portalQuery();
    void passwordOnlyWhereAskedFor_data();
    void passwordOnlyWhereAskedFor();
    void passwordEncoding_data();
    void passwordEncoding();
    void loadStates_data();
    void loadStates();
    void failedViewIsReloadedOnceAfterTheServersDelay();
    void networkBackReloadsAndNetworkDownIsAnnounced();
    void viewsFailingAtNetworkDownHearItOnce();
    void serverTokenIsFetchedOncePerLoad();
    void loaderMadeAsTheSessionOpensUsesItsToken();

private:
    void signIn(const Items &configuration, const QJsonObject &account = QJsonObject());

    // Holds the settings and the fixture's files. It is declared before the fixture so that it is
    // destroyed after it.
    QTemporaryDir m_Dir;
    std::unique_ptr<SessionFixture> m_Fixture;
};

void tst_PlexaUrlLoader::initTestCase()
{
    // The name appears in the expected queries as app_name=Pellam.
    QCoreApplication::setApplicationName(QStringLiteral("Pellam"));
    // The state type must be known to the meta-object system for QSignalSpy to record it as an
    // argument.
    qRegisterMetaType<UrlLoader::State>();
    Settings::setPath(SettingKey::ApplicationType, m_Dir.path());
}

// Runs after every data row, so the analytics choice and the language set by one row do not leak
// into the next.
void tst_PlexaUrlLoader::cleanup()
{
    Settings settings;
    settings.remove(SettingKey::PlexaAnalytics);
    settings.remove(SettingKey::InterfaceLanguage);
}

void tst_PlexaUrlLoader::signIn(const Items &configuration, const QJsonObject &account)
{
    // The old fixture is destroyed first. Assigning alone would build the new one while the old
    // still existed, with both using the same directory.
    m_Fixture.reset();
    m_Fixture = std::make_unique<SessionFixture>(m_Dir.path(), configuration, QJsonArray(),
                                                 QStringLiteral("Team"), QJsonObject(), account);
    QVERIFY(m_Fixture->ready());
    QVERIFY(m_Fixture->signIn());
}

void tst_PlexaUrlLoader::portalQuery_data()
{
    QTest::addColumn<Items>("configuration");
    QTest::addColumn<QJsonObject>("account");
    QTest::addColumn<bool>("userAllows");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("query");

    // Item 456 decides whether analytics are allowed, and the other three supply the ids: 457 with
    // sp1 becomes serviceProviderId=sp1.
    const Items ids{{456, true}, {457, "sp1"}, {458, "rs2"}, {459, "co3"}};
    const QString tail = QStringLiteral("app_name=Pellam&lang=de");
    // Without analytics the three id items stay in the query but are empty, and noplexametrics=yes
    // is added.
    const QString off
        = QStringLiteral("serviceProviderId=&resellerId=&companyId=&noplexametrics=yes&");
    // An address that already carries direct sign-in items and an old token, next to the unrelated
    // item a=1.
    const QString direct = s_Portal + "?a=1&vrx=7&id=3&password=x&plexaLoginToken=old";
    QTest::newRow("analytics on") << ids << QJsonObject() << true << s_Portal
                                  << "serviceProviderId=sp1&resellerId=rs2&companyId=co3&" + tail;
    QTest::newRow("user opted out") << ids << QJsonObject() << false << s_Portal << off + tail;
    // The ids are still configured here, so the empty values expected below come from item 456
    // alone and not from missing ids.
    Items notAllowed = ids;
    notAllowed.insert(456, false);
    QTest::newRow("server does not allow")
        << notAllowed << QJsonObject() << true << s_Portal << off + tail;
    // With no configuration at all, analytics count as not allowed, so the off items are expected
    // although the user allows them.
    QTest::newRow("own items first, kept without portal sign-in")
        << Items{} << QJsonObject() << true << direct
        << "a=1&vrx=7&id=3&password=x&plexaLoginToken=old&" + off + tail;
    // The portal sign-in replaces the direct items: vrx, id, password and the old token go, and
    // a=1 stays. The new token comes last, with its slash encoded as %2F.
    QTest::newRow("portal sign-in, token in the query")
        << Items{} << plexaLogin("t/1", true) << true << direct
        << "a=1&" + off + tail + "&plexaLoginToken=t%2F1";
    // When the token does not belong in the query, vrx, id and password are still removed, but
    // plexaLoginToken=old is left as it was and the new token does not appear.
    QTest::newRow("portal sign-in, token elsewhere")
        << Items{} << plexaLogin("t/1", false) << true << direct
        << "a=1&plexaLoginToken=old&" + off + tail;
}

void tst_PlexaUrlLoader::portalQuery()
{
    QFETCH(Items, configuration);
    QFETCH(QJsonObject, account);
    QFETCH(bool, userAllows);
    QFETCH(QString, address);
    QFETCH(QString, query);
    Settings settings;
    // Both settings are written before the session and the loader exist, so the load finds them in
    // place.
    settings.setValue(SettingKey::PlexaAnalytics, userAllows);
    settings.setValue(SettingKey::InterfaceLanguage, QStringLiteral("de"));
    signIn(configuration, account);
    PlexaUrlLoader loader(address, true, m_Fixture->session(), nullptr);
    QVERIFY(loader.isPlexa());
    QVERIFY(loader.property("plexa").toBool());
    loader.reload();
    QCOMPARE(loader.getUrl().adjusted(QUrl::RemoveQuery), QUrl(s_Portal));
    // The fully encoded form is compared so that %2F in the token stays distinct from a bare
    // slash.
    QCOMPARE(loader.getUrl().query(QUrl::FullyEncoded), query);
    // No event loop runs between reload() and this check, so a load that needs no server token
    // finishes within the call.
    QCOMPARE(loader.getState(), UrlLoader::ESuccess);
}

void tst_PlexaUrlLoader::passwordOnlyWhereAskedFor_data()
{
    QTest::addColumn<bool>("withPassword");
    QTest::addColumn<QString>("portal");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<bool>("filled");
    QTest::newRow("asked for") << true << s_Portal << "%(Password)" << true;
    QTest::newRow("upper case") << true << s_Portal << "%(PASSWORD)" << true;
    QTest::newRow("lower case") << true << s_Portal << "%(password)" << true;
    QTest::newRow("not to be given") << false << s_Portal << "%(Password)" << false;
    // Over plain http the placeholder is replaced by nothing, even though the loader may give the
    // password. The two loopback rows below are the exception.
    QTest::newRow("plain http") << true << "http://portal.test.example/home"
                                << "%(Password)" << false;
    QTest::newRow("loopback http") << true << "http://127.0.0.1:8080/home"
                                   << "%(Password)" << true;
    QTest::newRow("localhost http") << true << "http://localhost:8080/home"
                                    << "%(Password)" << true;
}

void tst_PlexaUrlLoader::passwordOnlyWhereAskedFor()
{
    QFETCH(bool, withPassword);
    QFETCH(QString, portal);
    QFETCH(QString, placeholder);
    QFETCH(bool, filled);
    signIn({});
    // The capture starts after the sign-in, so only messages from the loader's construction and
    // load are examined.
    Quor::Core::Logging::LogCapture log;
    PlexaUrlLoader loader(portal + "?pw=" + placeholder, withPassword, m_Fixture->session(),
                          nullptr);
    loader.reload();
    const QString expected = filled ? QStringLiteral("YW5uLXB3") /* "ann-pw" */ : QString();
    QCOMPARE(QUrlQuery(loader.getUrl()).queryItemValue(QStringLiteral("pw"), QUrl::FullyDecoded),
             expected);
    // A placeholder that is not filled must still disappear from the address.
    QVERIFY(!loader.getUrl().toString().contains(QStringLiteral("%(")));
    // Neither the password, its Base64 form nor the address reach the log.
    for (const QString &message : log.messages()) {
        QVERIFY2(!message.contains(QStringLiteral("YW5uLXB3"))
                     && !message.contains(QStringLiteral("ann-pw"))
                     && !message.contains(QUrl(portal).host()),
                 qPrintable(message));
    }
}

void tst_PlexaUrlLoader::passwordEncoding_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("ascii") << "Orvik-Demo-2022"
                           << "T3J2aWstRGVtby0yMDIy";
    // The bytes 61 3E 3F give YT4/ in Base64, and the slash would not survive in a query
    // unescaped.
    QTest::newRow("Base64 delimiters are percent-encoded") << "a>?"
                                                           << "YT4%2F";
    // 0xFF fits Latin-1 and is encoded as that single byte, giving /w== before the
    // percent-encoding. As UTF-8 it would be two bytes and a different result.
    QTest::newRow("padding") << QString(QChar(0xff)) << "%2Fw%3D%3D";
    // U+20AC does not fit Latin-1, so its UTF-8 bytes E2 82 AC are encoded, giving 4oKs.
    QTest::newRow("outside Latin-1 as UTF-8") << QString(QChar(0x20ac)) << "4oKs";
}

void tst_PlexaUrlLoader::passwordEncoding()
{
    QFETCH(QString, password);
    QFETCH(QString, encoded);
    QCOMPARE(Utils::WebPassword::encode(password), encoded);
}

void tst_PlexaUrlLoader::loadStates_data()
{
    QTest::addColumn<QJsonObject>("account");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("viewFails");
    QTest::addColumn<States>("expected");
    QTest::addColumn<bool>("hasUrl");
    QTest::addColumn<int>("rightsRequested");
    const int none = UrlLoader::ENone, loading = UrlLoader::ELoading, success = UrlLoader::ESuccess,
              failed = UrlLoader::EFailed;
    QTest::newRow("loaded") << QJsonObject() << true << false << States{loading, success} << true
                            << 0;
    QTest::newRow("portal sign-in with a token")
        << plexaLogin("tok", true) << true << false << States{loading, success} << true << 0;
    // Without a token the load does not begin: no state change is signalled and the address stays
    // empty.
    QTest::newRow("portal sign-in without a token")
        << plexaLogin("", true) << true << false << States{} << false << 0;
    QTest::newRow("offline") << QJsonObject() << false << false << States{} << false << 0;
    // The address stays set after the failure, and the loader asks once for the right to reload.
    QTest::newRow("view failed") << QJsonObject() << true << true
                                 << States{loading, success, failed} << true << 1;
    Q_UNUSED(none)
}

void tst_PlexaUrlLoader::loadStates()
{
    QFETCH(QJsonObject, account);
    QFETCH(bool, online);
    QFETCH(bool, viewFails);
    QFETCH(States, expected);
    QFETCH(bool, hasUrl);
    QFETCH(int, rightsRequested);
    signIn({}, account);
    // The network goes down before the loader exists, so the loader starts offline and the spies
    // see no change caused by the switch.
    if (!online)
        m_Fixture->session()->getUrlReloadManager()->setNetworkAvailable(false);
    PlexaUrlLoader loader(s_Portal, true, m_Fixture->session(), nullptr);
    // Both spies are set up before reload(), because the state changes happen inside that call.
    QSignalSpy changes(&loader, &UrlLoader::stateChanged);
    QSignalSpy rights(&loader, &UrlLoader::requestReloadRights);
    loader.reload();
    if (viewFails)
        loader.viewFailedToLoad();
    QCOMPARE(states(changes), expected);
    QCOMPARE(!loader.getUrl().isEmpty(), hasUrl);
    QCOMPARE(rights.count(), rightsRequested);
}

// The view asks once; the reload manager answers after the server's delay
// and the loader forwards one answer only.
void tst_PlexaUrlLoader::failedViewIsReloadedOnceAfterTheServersDelay()
{
    signIn({}, plexaLogin("tok", true));
    PlexaUrlLoader loader(s_Portal, true, m_Fixture->session(), nullptr);
    QSignalSpy reloads(&loader, &UrlLoader::reloadView);
    // Nothing loaded yet: nothing to load again.
    loader.viewFailedToLoad();
    QCOMPARE(loader.getState(), UrlLoader::EFailed);
    // Pending events are processed first, so a reload that was merely queued would show up in the
    // checks below.
    QVERIFY(settleEvents());
    // Nor is a reload on its way: the manager's timer for it is not running.
    const auto *reloadTimer = m_Fixture->session()->getUrlReloadManager()->findChild<QTimer *>();
    QVERIFY(reloadTimer && !reloadTimer->isActive());
    QCOMPARE(reloads.count(), 0);

    loader.reload();
    loader.viewFailedToLoad();
    // The answer arrives through the event loop even with a delay of 0 ms, so the test has to wait
    // for it.
    QVERIFY(reloads.wait());
    // A second answer without a new failure must not reach the view, so the count stays at 1.
    emit m_Fixture->session()->getUrlReloadManager()->doForceReloadView();
    QCOMPARE(reloads.count(), 1);
}

void tst_PlexaUrlLoader::networkBackReloadsAndNetworkDownIsAnnounced()
{
    signIn({});
    PlexaUrlLoader loader(s_Portal, true, m_Fixture->session(), nullptr);
    QSignalSpy down(&loader, &UrlLoader::cannotLoadNetworkDown);
    QSignalSpy urls(&loader, &UrlLoader::urlChanged);
    m_Fixture->scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("networkState")},
                                  {QStringLiteral("available"), false}});
    QTRY_COMPARE(down.count(), 1);
    loader.reload();
    // A reload while offline neither produces an address nor changes the state.
    QCOMPARE(urls.count(), 0);
    QCOMPARE(loader.getState(), UrlLoader::ENone);

    m_Fixture->scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("networkState")},
                                  {QStringLiteral("available"), true}});
    // The test does not call reload() again; the address appears because the network came back.
    QTRY_COMPARE(urls.count(), 1);
    QCOMPARE(loader.getState(), UrlLoader::ESuccess);
}

// Each view takes the news as a failed load and reports it back (as the
// web views do): every loaded view hears it once, and it ends there.
void tst_PlexaUrlLoader::viewsFailingAtNetworkDownHearItOnce()
{
    signIn({});
    PlexaUrlLoader portal(s_Portal, true, m_Fixture->session(), nullptr);
    UrlLoader banner(QStringLiteral("https://banner.example/b"), false, m_Fixture->session(),
                     nullptr);
    QSignalSpy portalDown(&portal, &UrlLoader::cannotLoadNetworkDown);
    QSignalSpy bannerDown(&banner, &UrlLoader::cannotLoadNetworkDown);
    // The cast gives both list elements the same pointer type, which the braced list needs.
    for (UrlLoader *loader : {static_cast<UrlLoader *>(&portal), &banner}) {
        loader->reload();
        QVERIFY(!loader->getUrl().isEmpty());
        // Feeds each loader's own announcement back to it as a failed load. If a failure while
        // offline announced the news again without limit, this would loop.
        QVERIFY(connect(loader, &UrlLoader::cannotLoadNetworkDown, loader,
                        &UrlLoader::viewFailedToLoad));
    }
    m_Fixture->scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("networkState")},
                                  {QStringLiteral("available"), false}});
    QTRY_COMPARE(portalDown.count(), 1);
    // The first comparison succeeds as soon as the count reaches 1. Settling the events and
    // comparing again catches an announcement that comes late.
    QVERIFY(settleEvents());
    QCOMPARE(portalDown.count(), 1);
    QCOMPARE(bannerDown.count(), 1);
    QCOMPARE(portal.getState(), UrlLoader::EFailed);
    QCOMPARE(banner.getState(), UrlLoader::EFailed);

    // A view failing later, still offline, tells the others once more.
    banner.viewFailedToLoad();
    QVERIFY(settleEvents());
    // One further failure raises both counts from 1 to 2, so the failing view hears the
    // announcement as well.
    QCOMPARE(portalDown.count(), 2);
    QCOMPARE(bannerDown.count(), 2);
}

// A template with a server-token placeholder fetches one token per load,
// however often it is asked to reload meanwhile.
void tst_PlexaUrlLoader::serverTokenIsFetchedOncePerLoad()
{
    signIn({});
    UrlLoader loader(s_Portal + "?t=%(QLToken)", false, m_Fixture->session(), nullptr);
    QVERIFY(!loader.isPlexa());
    loader.reload();
    // The second call comes while the token request is still open and must join that load, not
    // start another request.
    loader.reload();
    QCOMPARE(loader.getState(), UrlLoader::ELoading);
    QTRY_COMPARE(loader.getState(), UrlLoader::ESuccess);
    QCOMPARE(requestsOf(*m_Fixture, QStringLiteral("requestLoginToken")), 1);
    QVERIFY(!QUrlQuery(loader.getUrl()).queryItemValue(QStringLiteral("t")).isEmpty());
}

// The main window makes its portal view as the session opens, before the
// session fetched its portal sign-in: the view's loads still use the token
// instead of the direct sign-in items.
void tst_PlexaUrlLoader::loaderMadeAsTheSessionOpensUsesItsToken()
{
    // The fixture is built here and not by signIn(), since the handler has to be connected after
    // the client exists but before the session opens.
    m_Fixture.reset();
    m_Fixture = std::make_unique<SessionFixture>(m_Dir.path(), Items{}, QJsonArray(),
                                                 QStringLiteral("Team"), QJsonObject(),
                                                 plexaLogin("t/1", true));
    QVERIFY(m_Fixture->ready());
    std::unique_ptr<PlexaUrlLoader> loader;
    connect(&m_Fixture->client, &Kelvo::Client::sessionOpened, this,
            [&loader](Kelvo::Sessions::SessionManagerBase &session) {
                // The loader is built inside the signal with the session that is just opening, so
                // it cannot have read the portal token at this point.
                loader = std::make_unique<PlexaUrlLoader>(s_Portal + "?a=1&id=3", true, &session,
                                                          nullptr);
            });
    QVERIFY(m_Fixture->signIn());
    QVERIFY(loader);
    // The load starts only after the sign-in is complete, and the token has to be looked up now
    // and not when the loader was made.
    loader->reload();
    QCOMPARE(loader->getState(), UrlLoader::ESuccess);
    const QString query = loader->getUrl().query(QUrl::FullyEncoded);
    QVERIFY2(query.endsWith(QLatin1String("&plexaLoginToken=t%2F1")), qPrintable(query));
    // The direct item id=3 was in the template from the start, so its absence shows that the
    // portal sign-in was applied at load time.
    QVERIFY2(!query.contains(QLatin1String("id=3")), qPrintable(query));
}

QTEST_MAIN(tst_PlexaUrlLoader)

#include "tst_plexa_url_loader.moc"
