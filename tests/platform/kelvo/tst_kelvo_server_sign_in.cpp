// The simulated server's sign-in and session domain: signing in and out, the
// password, the scripted refusals, and what ends or troubles the session.
#include "server_test_world.h"

// Drives the login handler and the scenario's verbs against the simulated server and checks the
// signals, login state and session that result. A refusal leaves no session and the state
// SignedOut, while later trouble reaches the open session first and may then end it. Faults are
// scripted either in the world, before the fixture starts, or by a verb once it's ready, and
// several cases run both ways. Spies are set up before the step they observe, and the server's
// journal shows which requests and events it handled.
class TestKelvoServerSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Dir.prepareSettings(); }
    void init() { m_Dir.clearForCase(); }

    void signInIsDecidedByTheServer_data();
    void signInIsDecidedByTheServer();
    void sessionErrorEndsTheSession();
    void sessionKeepsWhyTheServerEndedIt_data();
    void sessionKeepsWhyTheServerEndedIt();
    void xmppDisconnectsAndReconnects();
    void passwordExpiryIsReported();
    void configurationChangeAppliesAtNextSignIn();
    void scriptedSignInFailureReportsItsSessionError_data();
    void scriptedSignInFailureReportsItsSessionError();
    void signInThroughTheWindowInterfaceIsJournaledMasked();
    void proxyCredentialsAreHandedBackMasked_data();
    void proxyCredentialsAreHandedBackMasked();
    void closedLoginWindowQuitsOnlyWhileSignedOut_data();
    void closedLoginWindowQuitsOnlyWhileSignedOut();
    void discoveryEndsSignedOutOrReportsItsFailure_data();
    void discoveryEndsSignedOutOrReportsItsFailure();
    void forcedLogoutEndsTheSession_data();
    void forcedLogoutEndsTheSession();
    void keyStorageErrorReachesTheSession_data();
    void keyStorageErrorReachesTheSession();
    void loginTokenComesFromTheServer();
    void subSessionsStopStartAndRestrictLookups();
    void sessionKeepsItsCredentialsAndDataPath();

private:
    QString path(const QString &name) const { return m_Dir.filePath(name); }

    ServerTestFolder m_Dir;
};

void TestKelvoServerSignIn::signInIsDecidedByTheServer_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("serverCode");
    QTest::addColumn<int>("loginError");
    QTest::addColumn<int>("sessionError");
    // The last two columns are what the login handler and the client report for the same refusal.
    // The two sets of codes don't map one to one: a wrong password and an unknown user differ for
    // the handler but are both AuthenticationFailed for the client.
    QTest::newRow("wrong password") << "ann@test.example"
                                    << "wrong" << 0 << int(LoginHandler::InvalidCredentials)
                                    << int(SessionManagerBase::AuthenticationFailed);
    QTest::newRow("unknown user") << "nobody@test.example"
                                  << "ann-pw" << 0 << int(LoginHandler::UnknownUser)
                                  << int(SessionManagerBase::AuthenticationFailed);
    QTest::newRow("locked account") << "lena@test.example"
                                    << "lena-pw" << 0 << int(LoginHandler::AccountLocked)
                                    << int(SessionManagerBase::AccountLocked);
    QTest::newRow("expired account") << "olaf@test.example"
                                     << "olaf-pw" << 0 << int(LoginHandler::AccountExpired)
                                     << int(SessionManagerBase::UserExpired);
    // An expired password is no session error: NoError tells the test to expect a request for new
    // credentials instead.
    QTest::newRow("expired password")
        << "pia@test.example"
        << "pia-pw" << 0 << int(LoginHandler::PasswordExpired) << int(SessionManagerBase::NoError);
    // The password is right here, so the refusal comes from the kind of account.
    QTest::newRow("smart-card account")
        << "sam@test.example"
        << "sam-pw" << 0 << int(LoginHandler::ServerError) << int(SessionManagerBase::ServerError);
    QTest::newRow("server error") << "ann@test.example"
                                  << "ann-pw" << 503 << int(LoginHandler::ServerError)
                                  << int(SessionManagerBase::ServerError);
}

void TestKelvoServerSignIn::signInIsDecidedByTheServer()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, serverCode);
    QFETCH(int, loginError);
    QFETCH(int, sessionError);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    // The failure is stored for the next signIn request, so it has to be scripted before the
    // request goes out.
    if (serverCode)
        test.scenario.failNext(QStringLiteral("signIn"), serverCode, QStringLiteral("Maintenance"));
    LoginHandler *login = test.client.getLoginHandler();
    QSignalSpy failed(login, &LoginHandler::signInFailed);
    QSignalSpy errors(&test.client, &Client::sessionError);
    QSignalSpy expiry(&test.client, &Client::credentialsUpdateNeeded);
    // True means that the attempt was started, not that it succeeded; the server's decision
    // follows through the signals.
    QVERIFY(login->signIn(user, password));
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().at(0).value<LoginHandler::LoginError>(),
             LoginHandler::LoginError(loginError));
    QCOMPARE(login->getLoginState(), LoginHandler::SignedOut);
    QVERIFY(!test.session());
    if (sessionError == SessionManagerBase::NoError) {
        QCOMPARE(errors.count(), 0);
        QCOMPARE(expiry.count(), 1);
        // The request for new credentials carries INT_MIN when the password has already expired,
        // while passwordExpiryIsReported() gets the number it scripts.
        QCOMPARE(expiry.first().at(0).toInt(), INT_MIN);
    } else {
        QCOMPARE(errors.count(), 1);
        // The error is the third argument of the signal, after the session and one other value.
        QCOMPARE(errors.first().at(2).value<SessionManagerBase::Error>(),
                 SessionManagerBase::Error(sessionError));
    }
    if (serverCode) {
        // The server's code and text stay readable on the handler after the failure, and the text
        // is also part of the message that signInFailed carries.
        QCOMPARE(login->lastServerCode(), serverCode);
        QCOMPARE(login->lastServerText(), QStringLiteral("Maintenance"));
        QVERIFY(failed.first().at(1).toString().contains(QStringLiteral("Maintenance")));
        // Only the next sign-in failed.
        QVERIFY(test.signIn(user, password));
        // A successful sign-in clears the code, so an old failure can't be taken for a new one.
        QCOMPARE(login->lastServerCode(), 0);
    }
}

void TestKelvoServerSignIn::sessionErrorEndsTheSession()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QSignalSpy errors(&test.client, &Client::sessionError);
    // The verb takes the state the session goes to and the reason for it.
    test.scenario.sessionError(SessionManagerBase::Disconnected, SessionManagerBase::ForcedLogout);
    QVERIFY(errors.wait());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(2).value<SessionManagerBase::Error>(),
             SessionManagerBase::ForcedLogout);
    QCOMPARE(test.client.getLoginHandler()->getLoginState(), LoginHandler::SignedOut);
    // By the time the error has been reported, the client has already let go of the session.
    QVERIFY(!test.session());
}

void TestKelvoServerSignIn::sessionKeepsWhyTheServerEndedIt_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("forcedOrExpired");
    QTest::addColumn<int>("forceLogouts");
    QTest::addColumn<int>("authorizationFailures");
    // This reason alone also emits forceLogout. An expired session sets the same flag without that
    // signal, which is why the flag and the count have separate columns.
    QTest::newRow("forced log-out") << int(SessionManagerBase::Disconnected)
                                    << int(SessionManagerBase::ForcedLogout) << true << 1 << 0;
    QTest::newRow("expired") << int(SessionManagerBase::Disconnected)
                             << int(SessionManagerBase::SessionExpired) << true << 0 << 0;
    // The state stays Connected here: the error is reported as an authorization failure and not as
    // a forced or expired end.
    QTest::newRow("password no longer valid")
        << int(SessionManagerBase::Connected) << int(SessionManagerBase::AuthenticationFailed)
        << false << 0 << 1;
    QTest::newRow("network") << int(SessionManagerBase::Reconnecting)
                             << int(SessionManagerBase::NetworkError) << false << 0 << 0;
}

void TestKelvoServerSignIn::sessionKeepsWhyTheServerEndedIt()
{
    QFETCH(int, state);
    QFETCH(int, error);
    QFETCH(bool, forcedOrExpired);
    QFETCH(int, forceLogouts);
    QFETCH(int, authorizationFailures);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    // Some of these errors end the session, and a QPointer turns null when its object is destroyed
    // instead of dangling.
    QPointer<SessionManagerBase> session = test.session();
    QCOMPARE(session->getSessionKind(), 1);
    // The flag has to be false to begin with, or the rows that expect true would prove nothing.
    QVERIFY(!session->isForcedLogoutOrSessionExpired());
    QSignalSpy forced(session.data(), &SessionManagerBase::forceLogout);
    QSignalSpy authorization(session.data(), &SessionManagerBase::jaskAuthorizationFailed);
    QSignalSpy errors(&test.client, &Client::sessionError);
    bool seenForcedOrExpired = false;
    // The flag is read inside the handler, while the session is still there to be asked; after the
    // wait it may be gone.
    connect(&test.client, &Client::sessionError, this, [&](SessionManagerBase *failed) {
        seenForcedOrExpired = failed->isForcedLogoutOrSessionExpired();
    });
    // The data columns hold plain ints, so the values are cast back to their enums here.
    test.scenario.sessionError(SessionManagerBase::State(state), SessionManagerBase::Error(error));
    QVERIFY(errors.wait());
    QCOMPARE(seenForcedOrExpired, forcedOrExpired);
    // A spy keeps its recorded signals even when the object it watched has been destroyed, so the
    // counts can be read after the session's end.
    QCOMPARE(forced.count(), forceLogouts);
    QCOMPARE(authorization.count(), authorizationFailures);
}

void TestKelvoServerSignIn::xmppDisconnectsAndReconnects()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Sessions::SubSession *xmpp = test.session()->getSubSession(Sessions::SubSession::XMPP);
    // XMPP connects some time after the sign-in. A disconnect scripted before that would not test
    // the loss of a working connection.
    QTRY_COMPARE(xmpp->getState(), Sessions::SubSession::Connected);
    QSignalSpy reconnecting(test.session(), &SessionManagerBase::reconnectionStateChanged);
    test.scenario.xmppDisconnect();
    QVERIFY(reconnecting.wait());
    QCOMPARE(reconnecting.last().at(0).toBool(), true);
    QVERIFY(xmpp->reconnectionActive());
    // Losing this one connection puts the whole session into Reconnecting, not just the XMPP part.
    QCOMPARE(test.session()->getState(), SessionManagerBase::Reconnecting);
    test.scenario.xmppReconnect();
    // wait() needs a new emission after it is called, so the signal from the disconnect can't
    // satisfy it.
    QVERIFY(reconnecting.wait());
    QCOMPARE(reconnecting.last().at(0).toBool(), false);
    QCOMPARE(xmpp->getState(), Sessions::SubSession::Connected);
    QCOMPARE(test.session()->getState(), SessionManagerBase::Connected);
}

void TestKelvoServerSignIn::passwordExpiryIsReported()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QSignalSpy expiry(&test.client, &Client::credentialsUpdateNeeded);
    // A running session hears of the expiry through the same client signal that a refused sign-in
    // uses for an expired password.
    test.scenario.passwordExpired(3);
    QVERIFY(expiry.wait());
    QCOMPARE(expiry.first().at(0).toInt(), 3);
    QCOMPARE(expiry.first().at(1).toBool(), true);
}

void TestKelvoServerSignIn::configurationChangeAppliesAtNextSignIn()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    // The key must have no value at first, or finding it set at the end would not show that the
    // change brought it.
    QVERIFY(!test.client.getConfig()->value(146).isValid());
    QSignalSpy question(&test.client, &Client::showConfigureUpdateDialog);
    test.scenario.configurationChange({{146, true}});
    QVERIFY(question.wait());
    // The change only raises the question to the user. The running session goes on with its old
    // configuration until the next sign-in fetches the new one.
    QVERIFY(!test.client.getConfig()->value(146).isValid());
    QVERIFY(test.signOut());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QCOMPARE(test.client.getConfig()->value(146).toBool(), true);
}

void TestKelvoServerSignIn::scriptedSignInFailureReportsItsSessionError_data()
{
    QTest::addColumn<bool>("fromWorldFile");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("pivCard");
    QTest::addColumn<int>("loginError");
    // The rows alternate between the scenario's verb and the world's event list, because both ways
    // must give the same result. The pivCard column says whether the refused attempt counts as a
    // card login.
    QTest::newRow("network, verb")
        << false << "NetworkError" << false << int(LoginHandler::ServerError);
    QTest::newRow("wrong password, world file")
        << true << "AuthenticationFailed" << false << int(LoginHandler::InvalidCredentials);
    QTest::newRow("wrong card, verb")
        << false << "AuthenticationFailed" << true << int(LoginHandler::InvalidCredentials);
    QTest::newRow("expired user, world file")
        << true << "UserExpired" << false << int(LoginHandler::AccountExpired);
    QTest::newRow("device not registered, verb")
        << false << "DeviceNotRegistered" << false << int(LoginHandler::ServerError);
    QTest::newRow("locked, world file with card")
        << true << "AccountLocked" << true << int(LoginHandler::AccountLocked);
}

void TestKelvoServerSignIn::scriptedSignInFailureReportsItsSessionError()
{
    QFETCH(bool, fromWorldFile);
    QFETCH(QString, error);
    QFETCH(bool, pivCard);
    QFETCH(int, loginError);
    const QMetaEnum codes = QMetaEnum::fromType<SessionManagerBase::Error>();
    // Turns the name in the row into its enum value. keyToValue() gives -1 for a name it doesn't
    // know, so a misspelt row would compare against an error that does not exist.
    const auto code = SessionManagerBase::Error(codes.keyToValue(error.toLatin1().constData()));
    QJsonObject world = testWorld();
    // This event has no "after" field: it has to take effect before the first sign-in, unlike the
    // events elsewhere that wait for one.
    if (fromWorldFile)
        world.insert(
            QStringLiteral("events"),
            QJsonArray{QJsonObject{{QStringLiteral("kind"), QStringLiteral("signInFailure")},
                                   {QStringLiteral("error"), error},
                                   {QStringLiteral("pivCard"), pivCard}}});
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    if (!fromWorldFile)
        test.scenario.signInFails(code, pivCard);
    LoginHandler *login = test.client.getLoginHandler();
    QSignalSpy failed(login, &LoginHandler::signInFailed);
    QSignalSpy errors(&test.client, &Client::sessionError);
    // The refusal is the server's once it carried out the scripted event.
    QTRY_VERIFY(journalNames(test.scenario, QStringLiteral("event"))
                    .contains(QStringLiteral("signInFailure")));
    // The credentials are right, so the refusal can only come from the script.
    QVERIFY(login->signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QVERIFY(errors.wait());
    // The sign-in never got as far as a session, so the signal carries a null pointer in its
    // place; receivers have to expect that.
    QCOMPARE(errors.first().at(0).value<SessionManagerBase *>(), nullptr);
    QCOMPARE(errors.first().at(2).value<SessionManagerBase::Error>(), code);
    // There is no separate wait for this spy: signInFailed must have come by the time sessionError
    // has been handled.
    QCOMPARE(failed.first().at(0).value<LoginHandler::LoginError>(),
             LoginHandler::LoginError(loginError));
    // The handler remembers the card login after the refusal, and the successful password sign-in
    // at the end has to reset it.
    QCOMPARE(login->isPivLogin(), pivCard);
    QCOMPARE(login->getLoginState(), LoginHandler::SignedOut);
    // Only the next sign-in was scripted to fail.
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QVERIFY(!login->isPivLogin());
}

void TestKelvoServerSignIn::signInThroughTheWindowInterfaceIsJournaledMasked()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    LoginHandler *login = test.client.getLoginHandler();
    QSignalSpy signin(login, &LoginHandler::signin);
    QSignalSpy opened(&test.client, &Client::sessionOpened);
    // Properties and method are reached by name, as a window written in QML would do. The compiler
    // can't check these strings, so renaming a member of LoginHandler shows up only when this case
    // runs.
    login->setProperty("username", QStringLiteral("ann@test.example"));
    login->setProperty("password", QStringLiteral("ann-pw"));
    QVERIFY(QMetaObject::invokeMethod(login, "beginSignin"));
    QCOMPARE(signin.count(), 1);
    // The state changes within the call, before the server has answered, so the window can show
    // the progress at once.
    QCOMPARE(login->getLoginState(), LoginHandler::SigningIn);
    QVERIFY(opened.wait());
    QJsonObject request;
    // The loop doesn't stop at a match, so it ends with the latest signIn request in the journal.
    for (const QJsonObject &entry : test.scenario.journal()) {
        if (entry.value(QStringLiteral("request")) == QLatin1String("signIn"))
            request = entry.value(QStringLiteral("args")).toObject();
    }
    QCOMPARE(request.value(QStringLiteral("username")).toString(),
             QStringLiteral("ann@test.example"));
    // The mask is eight characters for a password of six, so it doesn't give away the length.
    QCOMPARE(request.value(QStringLiteral("password")).toString(), QStringLiteral("********"));
    // The name is added to the list of known users once the sign-in has worked.
    QCOMPARE(login->property("usernames").toStringList(),
             QStringList{QStringLiteral("ann@test.example")});
}

void TestKelvoServerSignIn::proxyCredentialsAreHandedBackMasked_data()
{
    QTest::addColumn<bool>("fromWorldFile");
    QTest::addColumn<bool>("ownProxyServer");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("given, verb") << false << false << "proxy-user"
                                 << "proxy-pw";
    QTest::newRow("given, world file") << true << false << "proxy-user"
                                       << "proxy-pw";
    // A cancelled prompt still sends an answer to the server, with no user name in it.
    QTest::newRow("cancelled") << false << false << QString() << QString();
    QTest::newRow("own proxy server asks through the session's factory")
        << false << true << "proxy-user"
        << "proxy-pw";
}

void TestKelvoServerSignIn::proxyCredentialsAreHandedBackMasked()
{
    QFETCH(bool, fromWorldFile);
    QFETCH(bool, ownProxyServer);
    QFETCH(QString, user);
    QFETCH(QString, password);
    Setting::Settings proxySettings(SettingKey::ProxyType);
    // The mode is written before the fixture starts, since it decides whether the client makes a
    // session proxy factory: 2 gives one, 0 gives none.
    proxySettings.setValue(SettingKey::ProxyMode, ownProxyServer ? 2 : 0);
    proxySettings.setValue(SettingKey::ProxyServer, QStringLiteral("proxy.test.example"));
    proxySettings.setValue(SettingKey::ProxyPort, 8080);
    QJsonObject world = testWorld();
    if (fromWorldFile)
        world.insert(QStringLiteral("events"),
                     QJsonArray{QJsonObject{
                         {QStringLiteral("kind"), QStringLiteral("proxyCredentialsRequest")},
                         {QStringLiteral("host"), QStringLiteral("proxy.test.example")},
                         {QStringLiteral("after"), QStringLiteral("signIn")}}});
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QString host;
    int port = 0;
    // Stands in for the user's prompt. The authenticator is filled before the handler returns, so
    // the connection must be a direct one; the proxy's host and port are kept for the checks
    // below.
    const auto answer = [&](const QNetworkProxy &proxy, QAuthenticator *authenticator) {
        host = proxy.hostName();
        port = proxy.port();
        authenticator->setUser(user);
        authenticator->setPassword(password);
    };
    NetworkProxy::SessionProxyFactory *factory
        = test.client.getProxyInitializer()->getSessionProxyFactory();
    QCOMPARE(factory != nullptr, ownProxyServer);
    // The question comes from one of two objects, depending on the mode, and a handler on the
    // other one would never be called. It's connected before sign-in because the world's event
    // follows that directly.
    if (factory)
        connect(factory, &NetworkProxy::SessionProxyFactory::proxyAuthenticationRequired, this,
                answer);
    else
        connect(test.client.getLoginHandler(), &LoginHandler::requestProxyCredentials, this,
                answer);
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    if (!fromWorldFile)
        test.scenario.proxyCredentialsRequest(QStringLiteral("proxy.test.example"));
    // Waiting for the answer in the journal covers the whole way: server event, question, handler
    // and the request back.
    QTRY_COMPARE(journalNames(test.scenario, QStringLiteral("request"))
                     .count(QStringLiteral("proxyCredentials")),
                 1);
    QCOMPARE(host, QStringLiteral("proxy.test.example"));
    QCOMPARE(port, 8080);
    QJsonObject handedBack;
    for (const QJsonObject &entry : test.scenario.journal()) {
        if (entry.value(QStringLiteral("request")) == QLatin1String("proxyCredentials"))
            handedBack = entry.value(QStringLiteral("args")).toObject();
    }
    QCOMPARE(handedBack.value(QStringLiteral("username")).toString(), user);
    // The same mask is expected in the cancelled row, so the journal doesn't show whether a
    // password was given.
    QCOMPARE(handedBack.value(QStringLiteral("password")).toString(), QStringLiteral("********"));
    QCOMPARE(handedBack.value(QStringLiteral("host")).toString(),
             QStringLiteral("proxy.test.example"));
    // The mode goes back to 0 so that the own proxy server doesn't carry over into the cases that
    // follow.
    proxySettings.setValue(SettingKey::ProxyMode, 0);
}

void TestKelvoServerSignIn::closedLoginWindowQuitsOnlyWhileSignedOut_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("signed out") << false;
    QTest::newRow("signed in") << true;
}

void TestKelvoServerSignIn::closedLoginWindowQuitsOnlyWhileSignedOut()
{
    QFETCH(bool, signedIn);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    if (signedIn)
        QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QSignalSpy quit(&test.client, &Client::quit);
    // With a session open, closing the login window must neither tell the server to quit nor end
    // the session; signed out, it ends the program.
    test.client.maybeQuit();
    // Quitting tells the server at once; the quit itself follows on the event loop.
    QCOMPARE(
        journalNames(test.scenario, QStringLiteral("request")).contains(QStringLiteral("quit")),
        !signedIn);
    QTRY_COMPARE(quit.count(), signedIn ? 0 : 1);
    QCOMPARE(test.session() != nullptr, signedIn);
}

void TestKelvoServerSignIn::discoveryEndsSignedOutOrReportsItsFailure_data()
{
    QTest::addColumn<int>("serverCode");
    QTest::addColumn<bool>("codeIncorrect");
    QTest::newRow("found") << 0 << false;
    // Only 404 blames the access code. With 500 the code may well be right, so the user must not
    // be told that it's wrong.
    QTest::newRow("unknown access code") << 404 << true;
    QTest::newRow("server unreachable") << 500 << false;
}

void TestKelvoServerSignIn::discoveryEndsSignedOutOrReportsItsFailure()
{
    QFETCH(int, serverCode);
    QFETCH(bool, codeIncorrect);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    LoginHandler *login = test.client.getLoginHandler();
    QVERIFY(login->canShowLoginWindow(true, false));
    // Starting from Initializing makes the two outcomes differ: a discovery that succeeds moves on
    // to SignedOut, while a failed one leaves the state as it was.
    login->setLoginState(LoginHandler::Initializing);
    if (serverCode)
        test.scenario.failNext(QStringLiteral("discover"), serverCode, QStringLiteral("No"));
    QSignalSpy failed(login, &LoginHandler::kiroDiscoverFailed);
    QSignalSpy states(login, &LoginHandler::loginStateChanged);
    login->setProperty("accessCode", QStringLiteral("ORVIK"));
    QVERIFY(QMetaObject::invokeMethod(login, "startKiroDiscovery"));
    // The login window is held back from the moment the discovery starts, and its release in the
    // next line is the sign that the discovery has ended either way.
    QVERIFY(!login->canShowLoginWindow(true, false));
    QTRY_VERIFY(login->canShowLoginWindow(true, false));
    QCOMPARE(login->getLoginState(),
             serverCode ? LoginHandler::Initializing : LoginHandler::SignedOut);
    QCOMPARE(failed.count(), serverCode ? 1 : 0);
    // The signal's argument tells an incorrect access code from other failures.
    if (serverCode)
        QCOMPARE(failed.first().first().toBool(), codeIncorrect);
}

// Rows: the world file's scheduled event, or the scenario's verb.
void TestKelvoServerSignIn::forcedLogoutEndsTheSession_data()
{
    QTest::addColumn<bool>("fromWorld");
    QTest::addColumn<bool>("isFromQuillon");
    // The flag has to arrive as it was scripted, so the world's two rows cover both values.
    QTest::newRow("world, another client") << true << true;
    QTest::newRow("world, other reason") << true << false;
    QTest::newRow("scenario") << false << true;
}

void TestKelvoServerSignIn::forcedLogoutEndsTheSession()
{
    QFETCH(bool, fromWorld);
    QFETCH(bool, isFromQuillon);
    const QJsonArray events{QJsonObject{{QStringLiteral("kind"), QStringLiteral("forcedLogout")},
                                        {QStringLiteral("after"), QStringLiteral("signIn")},
                                        {QStringLiteral("isFromQuillon"), isFromQuillon}}};
    Fixture test(m_Dir.path(), testWorld(fromWorld ? events : QJsonArray()));
    QVERIFY(test.ready());
    // The world's event comes right after sign-in.
    QList<bool> forced;
    int stopping = 0;
    // The session may open and end before the test could connect to it from outside, so both
    // handlers are attached while it is announced.
    connect(&test.client, &Client::sessionOpened, this, [&](SessionManagerBase &session) {
        connect(&session, &SessionManagerBase::forceLogout,
                [&forced](bool fromQuillon) { forced.append(fromQuillon); });
        connect(&session, &SessionManagerBase::sessionStopping, [&stopping] { ++stopping; });
    });
    // The login handler is called directly and not through test.signIn(), because the world's
    // event can end the session right after it opens.
    QVERIFY(test.client.getLoginHandler()->signIn(QStringLiteral("ann@test.example"),
                                                  QStringLiteral("ann-pw")));
    if (!fromWorld) {
        // signIn() returns before the server has answered, and the verb needs a session to act on.
        QTRY_VERIFY(test.session());
        test.scenario.forcedLogout(isFromQuillon);
    }
    // The list must hold exactly one value, so a log-out reported twice or with the wrong flag
    // fails.
    QTRY_COMPARE(forced, QList<bool>{isFromQuillon});
    QTRY_VERIFY(!test.session());
    // The log-out and the end of the session it causes must announce the stop once between them,
    // not once each.
    QCOMPARE(stopping, 1);
    QVERIFY(!test.session());
    QCOMPARE(test.client.getLoginHandler()->getLoginState(), LoginHandler::SignedOut);
    QVERIFY(journalNames(test.scenario, QStringLiteral("event")).contains("forcedLogout"));
}

void TestKelvoServerSignIn::keyStorageErrorReachesTheSession_data()
{
    QTest::addColumn<bool>("fromWorld");
    QTest::addColumn<int>("keyType");
    QTest::newRow("world") << true << 2;
    QTest::newRow("scenario") << false << 3;
}

void TestKelvoServerSignIn::keyStorageErrorReachesTheSession()
{
    QFETCH(bool, fromWorld);
    QFETCH(int, keyType);
    const QJsonArray events{QJsonObject{{QStringLiteral("kind"), QStringLiteral("keyStorageError")},
                                        {QStringLiteral("after"), QStringLiteral("signIn")},
                                        {QStringLiteral("keyType"), keyType}}};
    Fixture test(m_Dir.path(), testWorld(fromWorld ? events : QJsonArray()));
    QVERIFY(test.ready());
    // Before sign-in there is no session to tell.
    LogCapture capture;
    // Sent while nobody is signed in, this event is dropped and not kept for later. If it were
    // kept, the list of lost keys below would get a second entry and never equal the expected one.
    test.scenario.keyStorageError(keyType);
    QTRY_VERIFY(capture.contains(
        QStringLiteral("Server event keyStorageError dropped: nobody is signed in")));
    // The world's event comes right after sign-in.
    QList<int> lost;
    // As the world's event comes directly after sign-in, the handler is attached before signIn()
    // is called, through sessionOpened.
    connect(&test.client, &Client::sessionOpened, this, [&lost](SessionManagerBase &session) {
        connect(&session, &SessionManagerBase::keyGenerationError,
                [&lost](Utils::KeyStorage::KeyType type) { lost.append(type); });
    });
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    if (!fromWorld)
        test.scenario.keyStorageError(keyType);
    QTRY_COMPARE(lost, QList<int>{keyType});
    // A storage error is reported without ending the session, unlike a forced log-out.
    QVERIFY(test.session());
}

void TestKelvoServerSignIn::loginTokenComesFromTheServer()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Jask::TokenRetriever *retriever = test.session()->getTokenRetriever();
    QVERIFY(retriever);
    TokenCatcher catcher;
    // The catcher is passed as a pointer and called when the answer arrives, so it has to live
    // until then; each request here is awaited before the next.
    retriever->requestLoginToken(&catcher, QStringLiteral("e911"), QStringLiteral("address"));
    QTRY_COMPARE(catcher.tokens.size(), 1);
    const QString token = catcher.tokens.first();
    QVERIFY(!token.isEmpty());
    // The token request has to be the newest journal entry, so nothing else that gets journaled
    // may come between the request and this line.
    const QJsonObject request = test.scenario.journal().last();
    QCOMPARE(request.value("request").toString(), QStringLiteral("requestLoginToken"));
    QCOMPARE(request.value("args").toObject().value("service").toString(), QStringLiteral("e911"));
    QCOMPARE(request.value("args").toObject().value("scope").toString(), QStringLiteral("address"));
    // The token goes to the caller alone: its text must not appear in any journal entry, whichever
    // field it might be in.
    for (const QJsonObject &entry : test.scenario.journal())
        QVERIFY(!QJsonDocument(entry).toJson().contains(token.toUtf8()));

    // Each request gets a token of its own; a refusal gives none and says why.
    retriever->requestLoginToken(&catcher, QString(), QString());
    QTRY_COMPARE(catcher.tokens.size(), 2);
    QVERIFY(catcher.tokens.at(1) != token);
    test.scenario.failNext(QStringLiteral("requestLoginToken"), 503, QStringLiteral("Busy"));
    retriever->requestLoginToken(&catcher, QString(), QString());
    // A refusal also calls the catcher, with an empty token, so nobody is left waiting. The
    // catcher's two lists run in step, and index 2 is the third answer in both.
    QTRY_COMPARE(catcher.tokens.size(), 3);
    QVERIFY(catcher.tokens.at(2).isEmpty());
    QCOMPARE(catcher.errors.at(2), QStringLiteral("Busy"));
}

void TestKelvoServerSignIn::subSessionsStopStartAndRestrictLookups()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Sessions::SessionModel *model = test.session()->getSessionModel();
    // The order is fixed, with SIP at row 0 and JASK at row 2, and the rows are addressed by
    // position below.
    QCOMPARE(model->rowCount(), 3);
    const QHash<int, QByteArray> roles = model->roleNames();
    // Views written in QML bind to roles by these names, so a renamed role would break them
    // without a compile error.
    QCOMPARE(roles.value(Sessions::SessionModel::SubSessionRole), QByteArray("subSession"));
    QCOMPARE(roles.value(Sessions::SessionModel::ForceIPv4SettingRole),
             QByteArray("forceIPv4Setting"));
    // The model hands out its sub-sessions as QObject pointers. The cast gives null for a row that
    // doesn't exist or holds another type.
    const auto subSessionAt = [model](int row) {
        return qobject_cast<Sessions::SubSession *>(
            model->index(row).data(Sessions::SessionModel::SubSessionRole).value<QObject *>());
    };
    Sessions::SubSession *sip = subSessionAt(0);
    QCOMPARE(sip->getType(), Sessions::SubSession::SIP);
    QCOMPARE(subSessionAt(2)->getType(), Sessions::SubSession::JASK);
    QVERIFY(model->index(0).data(Sessions::SessionModel::ForceIPv6SettingRole).isValid());
    // A sub-session without a choice of IP version returns an invalid value, which tells a view to
    // offer no setting for it.
    QVERIFY(!model->index(2).data(Sessions::SessionModel::ForceIPv4SettingRole).isValid());
    QTRY_COMPARE(sip->getState(), Sessions::SubSession::Connected);

    QSignalSpy states(sip, &Sessions::SubSession::stateChanged);
    sip->stop();
    // Stopping passes through Disconnecting and ends in Initialized, from where start() can
    // connect again. The passing state is easy to miss by polling, so the spy's first entry is
    // checked; the new state is its second argument.
    QTRY_COMPARE(sip->getState(), Sessions::SubSession::Initialized);
    QCOMPARE(states.first().at(1).value<Sessions::SubSession::State>(),
             Sessions::SubSession::Disconnecting);
    sip->start();
    QTRY_COMPARE(sip->getState(), Sessions::SubSession::Connected);

    // Reads the newest journal entry, so it has to be called right after
    // updateServiceDiscoveryRecordTypes(), which journals its request during the call.
    const auto recordTypes = [&test] {
        return test.scenario.journal().last().value("args").toObject().value("recordTypes");
    };
    sip->updateServiceDiscoveryRecordTypes();
    QCOMPARE(recordTypes(), QJsonValue(QJsonArray{QStringLiteral("A"), QStringLiteral("AAAA")}));
    // Without a restriction both kinds of address are looked up. Forcing IPv6 leaves just AAAA,
    // and the change shows once the record types are updated again.
    sip->forceIPv6Setting()->setValue(true);
    sip->updateServiceDiscoveryRecordTypes();
    QCOMPARE(recordTypes(), QJsonValue(QJsonArray{QStringLiteral("AAAA")}));
    // The setting is put back so that it does not restrict the lookups of a later case.
    sip->forceIPv6Setting()->setValue(false);
}

void TestKelvoServerSignIn::sessionKeepsItsCredentialsAndDataPath()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QPointer<SessionManagerBase> session = test.session();
    const Utils::Credentials::CredentialsData credentials
        = session->getCredentialsManager()->getCurrentCredentials(
            Utils::Credentials::CredentialsManager::SignInCredentials);
    QCOMPARE(credentials.getUsername(), QStringLiteral("ann@test.example"));
    // The session keeps the password as it was typed, while the journal shows just the mask.
    QCOMPARE(credentials.getPassword(), QStringLiteral("ann-pw"));
    // Each user gets a folder of their own, named after the sign-in name, below the writable data
    // path.
    QCOMPARE(session->getDataPath(),
             QDir(Utils::Path::writableDataPath()).filePath(QStringLiteral("ann@test.example")));

    QSignalSpy reconnected(session.data(), &SessionManagerBase::reconnectingFinished);
    // Both verbs are sent without a wait between them; the pair has to end in exactly one
    // reconnectingFinished.
    test.scenario.xmppDisconnect();
    test.scenario.xmppReconnect();
    QTRY_COMPARE(reconnected.count(), 1);

    QSignalSpy stopping(session.data(), &SessionManagerBase::sessionStopping);
    QVERIFY(test.signOut());
    // No wait is needed: sessionStopping has been emitted by the time signOut() returns, and the
    // spy keeps its count even if the session is gone.
    QCOMPARE(stopping.count(), 1);
}

QTEST_MAIN(TestKelvoServerSignIn)
#include "tst_kelvo_server_sign_in.moc"
