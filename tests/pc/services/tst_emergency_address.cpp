// The emergency-address verification on a signed-in client against a local
// HTTPS stand-in of the verification service: the question, the session
// request, the service's page, the status polling and what a failure does to
// the sign-in.
#include "Dialogs/message_window.h"
#include "Utils/Web/external_service_verification.h"
#include "event_settle.h"
#include "libqml/window/window.h"
#include "services_fixture.h"

#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/user_agent.h>
#include <quor/log_capture.h>

#include <QtCore/QUrlQuery>
#include <QtGui/QScreen>
#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <cstdio>

using Quor::Core::Logging::LogCapture;
using ServicesFixture::application;
using ServicesFixture::session;
using ServicesFixture::VerificationService;
using Utils::ExternalServiceVerification;

namespace {

// question() compares this text with the window's title letter by letter. If the two drift apart,
// the waits for the question time out and the checks that no question is shown pass without
// proving anything.
const QString s_Question = QStringLiteral("Address Verification");
// The trace that a failed verification leaves when it signs the user out. The tests wait for it
// after a refusal at sign-in, count it when the page is closed, and require its absence where the
// user must stay signed in.
const QString s_ThrownAway = QStringLiteral("Updating of emergency address canceled and action "
                                            "not started by user, throwing the user away");

// Searches the top-level widgets anew on every call, so a caller need not keep a pointer to a
// window that may have closed meanwhile. The result is null while no question is visible; wait for
// it with QTRY_VERIFY(question()) before dereferencing it.
Dialogs::MessageWindow *question()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        // A closed window can remain a top-level widget until it is deleted, so visibility decides
        // whether the question counts as open.
        auto *message = qobject_cast<Dialogs::MessageWindow *>(widget);
        if (message && message->isVisible() && message->windowTitle() == s_Question)
            return message;
    }
    return nullptr;
}

// The service's page, shown in a browser window.
QML::Window *browserWindow()
{
    // Visibility is not looked at here, unlike in question(): a closed browser window still counts
    // until it is deleted. A test that closes the page therefore has to let the deferred deletion
    // run before it expects null.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        // The class is recognised by name through its meta-object, so the test does without that
        // class's header and works on the QML::Window interface alone.
        if (window->inherits("QML::BrowserWindow"))
            return qobject_cast<QML::Window *>(window);
    }
    return nullptr;
}

// findChild() searches the application's whole object tree and returns null when there is no such
// object, so call this after initExternalServiceVerification(). The pointer dies with the
// verification; a test that outlives it needs a QPointer.
ExternalServiceVerification *verification()
{
    return application()->findChild<ExternalServiceVerification *>();
}

// Items 462 and 463 are opposites, so exactly one of them is true: with atSignIn true the map
// holds 462 = true and 463 = false, with atSignIn false the reverse. Item 465 is true in both
// cases.
QMap<int, QVariant> configuration(const QString &serviceUrl, bool atSignIn)
{
    return {{462, atSignIn}, {463, !atSignIn}, {464, serviceUrl}, {465, true}};
}

} // namespace

// Each test runs its own VerificationService, chooses its replies through the options given to
// start(), and signs in anew. The certificates, the scenario and the application live on between
// tests, so cleanup() has to end the session and remove the windows.
class tst_EmergencyAddress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void questionAtSignIn();
    void noSendsNothing();
    void verifiedAfterPolling();
    void refusedAtSignInSignsOut();
    void refusedUpdateStaysSignedIn();
    void unsafeAddressesAreRefused_data();
    void unsafeAddressesAreRefused();
    void challengeIsAnsweredForTheServiceOnly_data();
    void challengeIsAnsweredForTheServiceOnly();
    void statusPollsAreASecondApart();
    void closingThePageFailsOnce();
    void updateWhileAskingOnlyLogs();
    void nextVerificationReplacesARunningOne();

private:
    // Signs in with the verification at sign-in (or only available) and
    // answers the question with Yes when there is one.
    bool startVerification(VerificationService &service, const QString &serviceUrl, bool atSignIn);

    // Created once in initTestCase() and handed to every service that a test starts.
    ServicesFixture::TestCertificates m_Certificates;
    // Held by pointer because its constructor needs the application's client, which initTestCase()
    // fetches.
    QScopedPointer<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_EmergencyAddress::initTestCase()
{
    QVERIFY(m_Certificates.create());
    m_Scenario.reset(new Kelvo::Sim::Scenario(*application()->getClient()));
}

// Qt Test also calls this after a failed test, so it takes nothing for granted: the question may
// or may not be open and the session may already be gone, as it is after a refusal at sign-in.
void tst_EmergencyAddress::cleanup()
{
    if (Dialogs::MessageWindow *open = question())
        open->closeMessage();
    if (session()) {
        // Signing out finishes through the event loop. Without the wait below, the next test would
        // sign in while the old session still exists.
        application()->getClient()->cbActionSignout();
        QTRY_VERIFY(!session());
    }
    // Carries out pending deleteLater() calls now. A page left over from this test could otherwise
    // be found by browserWindow() in the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns false when the sign-in fails or the question does not appear within five seconds. No
// events are processed between its return and the caller's next statement, which is why the tests
// can attach their signal spies right after it.
bool tst_EmergencyAddress::startVerification(VerificationService &service,
                                             const QString &serviceUrl, bool atSignIn)
{
    Q_UNUSED(service)
    if (!ServicesFixture::signIn(*m_Scenario, configuration(serviceUrl, atSignIn)))
        return false;
    // Has to follow the sign-in, which delivers the configuration with the service's address. The
    // update from the menu needs it as well, hence its place before the branch.
    application()->initExternalServiceVerification();
    if (!atSignIn) {
        application()->cbActionUpdateEmergencyAddress();
        return true;
    }
    // The QTRY macros leave the function with a plain return, which a function returning bool
    // cannot use, so the waiting is done with qWaitFor().
    if (!QTest::qWaitFor([] { return question() != nullptr; }, 5000))
        return false;
    question()->emitMessageAccepted();
    return true;
}

// Stops at the open question and leaves closing it to cleanup().
void tst_EmergencyAddress::questionAtSignIn()
{
    VerificationService service;
    QVERIFY(service.start(m_Certificates, {}));
    QVERIFY(ServicesFixture::signIn(*m_Scenario, configuration(service.url("/session"), true)));
    application()->initExternalServiceVerification();
    QTRY_VERIFY(question());
    QCOMPARE(question()->getTextLabel()->text(),
             QStringLiteral("Do you need to update your address?"));
    QVERIFY(QTest::qWaitForWindowExposed(question()->windowHandle()));

    QImage shot;
    // The comma expression grabs the screen and then tests the picture, so each retry takes a new
    // one until a grab succeeds. This shows that grabbing works; the picture that gets saved is
    // taken after the events have settled.
    QTRY_VERIFY_WITH_TIMEOUT(
        (shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage(), !shot.isNull()), 5000);
    // The question's paint events have run and reached the display.
    QVERIFY(settleEvents());
    shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/address_verification_question.png");
    // QImage::save() creates no folders and would return false for a missing one.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

void tst_EmergencyAddress::noSendsNothing()
{
    VerificationService service;
    QVERIFY(service.start(m_Certificates, {}));
    QVERIFY(ServicesFixture::signIn(*m_Scenario, configuration(service.url("/session"), true)));
    application()->initExternalServiceVerification();
    QTRY_VERIFY(question());
    // Drops what the sign-in left in the journal, so that the empty journal below speaks for the
    // answer alone.
    m_Scenario->clearJournal();
    // Closing the window without accepting it stands for the answer No.
    question()->closeMessage();
    // Sending would reach the local service over a socket, which no event
    // of this thread marks: the requests are looked for during a while.
    QVERIFY(!QTest::qWaitFor([&] { return !service.requests().isEmpty(); }, 300));
    QVERIFY(service.requests().isEmpty());
    QVERIFY(m_Scenario->journal().isEmpty());
    // Declining is not a failed verification: the user stays signed in.
    QVERIFY(session());
}

// Yes: a login token, the session request, the page with the user and the
// token, then the status until it is final.
void tst_EmergencyAddress::verifiedAfterPolling()
{
    LogCapture capture;
    VerificationService service;
    // The statuses are handed out in order: the first poll gets 2, which keeps the verification
    // open, and the second gets 0, which ends it with success. That is why exactly two status
    // requests are expected further down.
    QVERIFY(service.start(m_Certificates, {"--statuses", "2,0"}));
    QVERIFY(startVerification(service, service.url("/session"), true));
    QSignalSpy succeeded(verification(), &ExternalServiceVerification::verificationSuccessful);

    QTRY_COMPARE(service.requestsTo("/session").size(), 1);
    const QJsonObject headers = service.requestsTo("/session").first().value("headers").toObject();
    QCOMPARE(headers.value("Accept").toString(), QStringLiteral("application/json"));
    QCOMPARE(headers.value("User-Agent").toString(), Kelvo::Utils::userAgent());

    QTRY_VERIFY(browserWindow());
    // The QPointer turns null when the window is deleted, which is how the end of this test sees
    // that success has closed the page.
    QPointer<QML::Window> window = browserWindow();
    const QUrl page = window->property("url").toUrl();
    QCOMPARE(page.path(), QStringLiteral("/page"));
    // queryItems() keeps the order of the address, so the checks by index also fix that the user
    // comes before the token.
    const QList<QPair<QString, QString>> items = QUrlQuery(page).queryItems();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0), qMakePair(QStringLiteral("user"), ServicesFixture::User));
    QCOMPARE(items.at(1).first, QStringLiteral("token"));
    const QString token = items.at(1).second;
    QVERIFY(!token.isEmpty());
    QCOMPARE(window->minimumSize(), QSize(400, 300));
    QCOMPARE(window->property("webCachePath").toString(),
             session()->getDataPath() + QStringLiteral("/WebCache"));

    // Longer than the default five seconds of QTRY_COMPARE, because the polls are spaced out in
    // time.
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.count(), 1, 10000);
    QCOMPARE(service.requestsTo("/status").size(), 2);
    QTRY_VERIFY(!window);
    QVERIFY(session());
    QVERIFY(capture.contains(QStringLiteral("Status Received: 2")));
    QVERIFY(capture.contains(QStringLiteral("Status Received: 0")));
    // The capture began before the sign-in, so this search covers the lines written while signing
    // in as well as those of the verification. Neither the token taken from the page's address nor
    // the password may show up in any of them.
    const QString log = capture.messages().join(QLatin1Char('\n'));
    QVERIFY(!log.contains(token));
    QVERIFY(!log.contains(ServicesFixture::Password));
    QVERIFY(!log.contains(QStringLiteral("service-session-secret")));
}

// Status 30 ends the verification as a failure. refusedUpdateStaysSignedIn() gets the same status,
// and the two differ only in how the verification was started.
void tst_EmergencyAddress::refusedAtSignInSignsOut()
{
    LogCapture capture;
    VerificationService service;
    QVERIFY(service.start(m_Certificates, {"--statuses", "30"}));
    QVERIFY(startVerification(service, service.url("/session"), true));
    QTRY_VERIFY_WITH_TIMEOUT(capture.contains(s_ThrownAway), 10000);
    QTRY_VERIFY(!session());
}

// Here the user started the verification from the menu, so the failure is signalled but costs no
// session.
void tst_EmergencyAddress::refusedUpdateStaysSignedIn()
{
    LogCapture capture;
    VerificationService service;
    QVERIFY(service.start(m_Certificates, {"--statuses", "30"}));
    QVERIFY(startVerification(service, service.url("/session"), false));
    QVERIFY(!question());
    QVERIFY(capture.contains(
        QStringLiteral("Updating of emergency address started from actions menu")));
    QSignalSpy failed(verification(), &ExternalServiceVerification::verificationFailed);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QVERIFY(!capture.contains(s_ThrownAway));
    QVERIFY(session());
}

// Rows: the service's address, its session response's hosts, whether the
// question is asked, whether the session request and a status request are sent.
void tst_EmergencyAddress::unsafeAddressesAreRefused_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("polled");
    // The scheme alone rules this address out, so the refusal comes before the question and
    // nothing is sent.
    QTest::newRow("http service") << "http" << QStringList() << false << false;
    QTest::newRow("page on another host")
        << "https" << QStringList{"--redirect-host", "localhost"} << true << false;
    QTest::newRow("status on another host")
        << "https" << QStringList{"--status-host", "localhost"} << true << false;
}

void tst_EmergencyAddress::unsafeAddressesAreRefused()
{
    QFETCH(QString, scheme);
    QFETCH(QStringList, options);
    QFETCH(bool, asked);
    QFETCH(bool, polled);
    VerificationService service;
    QVERIFY(service.start(m_Certificates, options));
    QVERIFY(
        ServicesFixture::signIn(*m_Scenario, configuration(service.url("/session", scheme), true)));
    application()->initExternalServiceVerification();
    // Attached before the question is answered, so that no failure can slip past the count.
    QSignalSpy failed(verification(), &ExternalServiceVerification::verificationFailed);
    if (!asked) {
        // The service is reached over a socket, which no event of this thread
        // marks: the question and the requests are looked for during a while.
        QVERIFY(!QTest::qWaitFor([&] { return question() || !service.requests().isEmpty(); }, 300));
        QVERIFY(!question());
        QVERIFY(service.requests().isEmpty());
        return;
    }
    QTRY_VERIFY(question());
    question()->emitMessageAccepted();
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(service.requestsTo("/session").size(), 1);
    QCOMPARE(service.requestsTo("/status").isEmpty(), !polled);
    // The page must stay closed in both remaining rows, even where its own address is fine and
    // just the status address points elsewhere.
    QVERIFY(!browserWindow());
}

// The service's own challenge gets the user's credentials; one from another
// host gets nothing.
void tst_EmergencyAddress::challengeIsAnsweredForTheServiceOnly_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("answered");
    QTest::newRow("service host") << "127.0.0.1" << true;
    QTest::newRow("another host") << "localhost" << false;
}

void tst_EmergencyAddress::challengeIsAnsweredForTheServiceOnly()
{
    QFETCH(QString, host);
    QFETCH(bool, answered);
    VerificationService service;
    // With --challenge the first session request is met with a demand for credentials, so two
    // requests to /session are expected: one without and one with the Authorization header.
    QVERIFY(service.start(m_Certificates, {"--challenge", "--statuses", "0"}));
    QVERIFY(startVerification(service, service.url("/session"), true));
    QTRY_VERIFY(!service.requestsTo("/session").isEmpty());

    QNetworkAccessManager network;
    QUrl url(service.url("/session"));
    url.setHost(host);
    // The slot takes a reply, so a real one is made to carry the address under test. The caller
    // owns what get() returns, hence the scoped pointer.
    QScopedPointer<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    QAuthenticator authenticator;
    verification()->authenticationRequired(reply.data(), &authenticator);
    QCOMPARE(authenticator.user(), answered ? ServicesFixture::User : QString());
    QCOMPARE(authenticator.password(), answered ? ServicesFixture::Password : QString());
    // The reply has done its work. Left running, it could add to the session requests that are
    // counted next.
    reply->abort();

    // The verification itself answered the service's challenge.
    QTRY_COMPARE(service.requestsTo("/session").size(), 2);
    // HTTP Basic authentication: the user, a colon and the password, encoded as Base64.
    const QString expected = QStringLiteral("Basic ")
        + QString::fromLatin1((ServicesFixture::User + QLatin1Char(':') + ServicesFixture::Password)
                                  .toUtf8()
                                  .toBase64());
    QCOMPARE(service.requestsTo("/session")
                 .at(1)
                 .value("headers")
                 .toObject()
                 .value("Authorization")
                 .toString(),
             expected);
}

// A service that answers at once is still asked at most once a second.
void tst_EmergencyAddress::statusPollsAreASecondApart()
{
    VerificationService service;
    // Three statuses make three polls and thus two gaps to measure.
    QVERIFY(service.start(m_Certificates, {"--statuses", "2,2,0"}));
    QVERIFY(startVerification(service, service.url("/session"), true));
    QSignalSpy succeeded(verification(), &ExternalServiceVerification::verificationSuccessful);
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.count(), 1, 15000);
    const QVector<QJsonObject> polls = service.requestsTo("/status");
    QCOMPARE(polls.size(), 3);
    // Compares the times noted by the service. The limit lies slightly below one second to allow
    // for timer and transport jitter: polls at 10.00 and 10.97 pass, polls at 10.00 and 10.90 do
    // not.
    for (int i = 1; i < polls.size(); ++i)
        QVERIFY(polls.at(i).value("time").toDouble() - polls.at(i - 1).value("time").toDouble()
                >= 0.95);
}

// The user closes the service's page while the status is still open: the
// verification fails once, and at sign-in that signs the user out.
void tst_EmergencyAddress::closingThePageFailsOnce()
{
    LogCapture capture;
    VerificationService service;
    QVERIFY(service.start(m_Certificates, {"--statuses", "2"}));
    QVERIFY(startVerification(service, service.url("/session"), true));
    QSignalSpy failed(verification(), &ExternalServiceVerification::verificationFailed);
    QTRY_VERIFY(browserWindow());
    // Waits for a poll, so that the page is closed in the middle of the polling and not before it
    // has begun.
    QTRY_VERIFY(!service.requestsTo("/status").isEmpty());
    browserWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!browserWindow());
    QTRY_COMPARE(failed.count(), 1);
    QTRY_VERIFY(!session());
    // Closing the page and a poll still under way could both report the end; the user must be
    // signed out for it just once.
    QCOMPARE(capture.count(s_ThrownAway), 1);
}

void tst_EmergencyAddress::updateWhileAskingOnlyLogs()
{
    LogCapture capture;
    VerificationService service;
    QVERIFY(service.start(m_Certificates, {}));
    QVERIFY(ServicesFixture::signIn(*m_Scenario, configuration(service.url("/session"), true)));
    application()->initExternalServiceVerification();
    QTRY_VERIFY(question());
    m_Scenario->clearJournal();
    // The question is still open, so the menu action has to give way. Its log line is checked
    // without any wait, which means the action decides before it returns.
    application()->cbActionUpdateEmergencyAddress();
    QVERIFY(capture.contains(QStringLiteral("Trying to update while still confirming")));
    // The service is reached over a socket, which no event of this thread
    // marks: the requests are looked for during a while.
    QVERIFY(!QTest::qWaitFor([&] { return !service.requests().isEmpty(); }, 300));
    QVERIFY(m_Scenario->journal().isEmpty());
    QVERIFY(service.requests().isEmpty());
}

// A new session's verification takes over quietly: the old one's page goes,
// and its end is no failure that signs the user out.
void tst_EmergencyAddress::nextVerificationReplacesARunningOne()
{
    LogCapture capture;
    VerificationService service;
    QVERIFY(service.start(m_Certificates, {"--statuses", "2"}));
    QVERIFY(startVerification(service, service.url("/session"), true));
    QTRY_VERIFY(browserWindow());
    // Watches the first verification, since verification() would find its successor after the next
    // call.
    QPointer<ExternalServiceVerification> old = verification();
    // The two checks that follow run before any event is processed, so the old verification and
    // its page must be gone by the time this call returns.
    application()->initExternalServiceVerification();
    QVERIFY(!old);
    QVERIFY(!browserWindow());
    QTRY_VERIFY(question());
    // Gives events left behind by the old verification a chance to do harm before the session is
    // checked.
    QCoreApplication::processEvents();
    QVERIFY(session());
    QVERIFY(!capture.contains(s_ThrownAway));
}

PELLAM_SERVICES_TEST_MAIN(tst_EmergencyAddress)

#include "tst_emergency_address.moc"
