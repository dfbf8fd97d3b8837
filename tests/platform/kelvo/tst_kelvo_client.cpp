

/*
 * Runs the client library against its simulated server and checks start-up, credential files,
 * sign-in and sign-out, password changes, prompts and the journal. TestClient pairs a client with
 * the scenario that plays its server; the helpers take it through initialisation and the proxy
 * initializer to a sign-in, whose outcome arrives later through signals. The world comes from the
 * file named in KELVO_WORLD_FILE or is built in, and a test may replace it with loadWorld(). The
 * variable therefore has to be set before a TestClient is built, and a loaded world be in place
 * before initialisation. Tests share one temporary directory, from which init() clears the
 * credential files.
 */
#include "event_settle.h"

#include <kelvo/client.h>
#include <kelvo/configuration/config.h>
#include <kelvo/login_handler.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>
#include <kelvo/sim/world_file.h>
#include <kelvo/utils/key_storage.h>
#include <kelvo/utils/proxy_initializer.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>

using Kelvo::Client;
using Kelvo::LoginHandler;
using Kelvo::Setting::SettingKey;
using Kelvo::Sim::Scenario;

namespace {

// This account exists in the built-in world, not in smallWorld(), so tests that sign in with it
// rely on init() having unset the world file variable.
const QString s_DemoUser = QStringLiteral("demo@orvik.example");
const QString s_DemoPassword = QStringLiteral("Orvik-Demo-2022");

// A world with a single account and, if given, events to be played. Its name differs from the
// built-in world's, which lets tests tell from worldName() which of the two is in use.
QJsonObject smallWorld(const QJsonArray &events = QJsonArray())
{
    return QJsonObject{
        {QStringLiteral("name"), QStringLiteral("Test Company")},
        {QStringLiteral("configuration"), QJsonObject{{QStringLiteral("372"), true}}},
        {QStringLiteral("accounts"),
         QJsonArray{QJsonObject{
             {QStringLiteral("username"), QStringLiteral("ann@test.example")},
             {QStringLiteral("password"), QStringLiteral("secret-42")},
             {QStringLiteral("configuration"), QJsonObject{{QStringLiteral("146"), false}}}}}},
        {QStringLiteral("events"), events}};
}

// Replaces earlier contents. The file is closed when the helper returns, so the bytes are on disk
// before a client is pointed at the path. A failed open marks the test as failed but leaves only
// this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so callers that search for a text must also check
// that there was something to search.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A client with its own server, answering without latency.
struct TestClient
{
    // The scenario attaches to the client it is given. The world is chosen during this
    // construction, from the environment as it is at that moment.
    explicit TestClient(QAction *signOut = nullptr)
        : client(signOut, nullptr)
        , scenario(client)
    {
        // Takes away the simulated delay only; answers still come through the event loop and not
        // inside the call that asked.
        scenario.setLatency(0);
    }
    // Declared before the scenario because members are built in this order and destroyed in
    // reverse: the scenario needs a living client at both ends.
    Client client;
    Scenario scenario;
};

// Session signals pass the session by reference, which QSignalSpy cannot record.
struct SessionCounter
{
    // Counts from the moment it is built, so tests create it before they sign in. The lambdas take
    // no arguments, which lets them ignore the session the signals pass.
    explicit SessionCounter(Client &client)
    {
        QObject::connect(&client, &Client::sessionOpened, [this] { ++opened; });
        QObject::connect(&client, &Client::sessionClosed, [this] { ++closed; });
    }
    int opened = 0;
    int closed = 0;
};

} // namespace

// Qt Test calls initTestCase() once and init() before every test function and every data row, so
// each row starts without credential files and without a world file named.
class TestKelvoClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaultWorldIsBuiltIn();
    void worldFileFromEnvironment();
    void brokenWorldFileFallsBackToBuiltIn();
    void unusableWorldFileInitializesOnTheBuiltIn_data();
    void worldFileLookedAtBeforeTheClientIsTakenOver_data();
    void worldFileLookedAtBeforeTheClientIsTakenOver();
    void unusableWorldFileInitializesOnTheBuiltIn();
    void credentialFilesAreOwnerOnly();
    void corruptCredentialFileIsSetAside_data();
    void corruptCredentialFileIsSetAside();
    void worldRequestRuleFailsInitialize();
    void worldFileRulesAreReadBeforeTheRest_data();
    void worldFileRulesAreReadBeforeTheRest();
    void proxyInitializerFinishesOnceAndLater();
    void worldDelaysProxyInitializer();
    void signInWithRightPasswordOpensSession();
    void signInWithWrongPasswordFails();
    void rememberedPasswordIsEncrypted();
    void journalMasksPassword();
    void quitEndsSessionFirst();
    void passwordChangeAnswers_data();
    void passwordChangeAnswers();
    void promptEventsFromTheWorldFile();
    void promptAnswersAreJournaled();

private:
    QString path(const QString &name) const { return m_Dir.filePath(name); }
    bool initialize(Client &client);
    void signIn(Client &client, const QString &user, const QString &password);

    QTemporaryDir m_Dir;
    // Set once in initTestCase(); the journal file outlives single tests, and those that read it
    // remove it first.
    QString m_JournalPath;
};

// Runs before any client exists, so all of them journal to the same file, and settings written by
// the tests land in the temporary directory.
void TestKelvoClient::initTestCase()
{
    m_JournalPath = path(QStringLiteral("journal.jsonl"));
    qputenv("KELVO_JOURNAL_FILE", m_JournalPath.toLocal8Bit());
    Kelvo::Setting::Settings::setPath(SettingKey::ApplicationType,
                                      path(QStringLiteral("settings")));
}

void TestKelvoClient::init()
{
    qunsetenv("KELVO_WORLD_FILE");
    QFile::remove(path(QStringLiteral("credentials_encrypted.db")));
    QFile::remove(path(QStringLiteral("credentials.dat")));
    QFile::remove(path(QStringLiteral("credentials.key")));
    // Comes after the files are deleted. corruptCredentialFileIsSetAside() keeps the same order:
    // change the file, release the key storage, then start the next client.
    Kelvo::Utils::KeyStorage::ReleasePlatformResources();
}

// Answers directly with success or refusal, without an event loop. The paths are the same on each
// call, so a second client within a test finds the files the first one left.
bool TestKelvoClient::initialize(Client &client)
{
    return client.Initialize(path(QStringLiteral("credentials_encrypted.db")),
                             path(QStringLiteral("credentials.dat")), nullptr);
}

// Takes a fresh client through the whole start and returns as soon as the sign-in is under way;
// callers wait for the session or the failure themselves. A check failing in here ends this
// helper, not the calling test.
void TestKelvoClient::signIn(Client &client, const QString &user, const QString &password)
{
    QVERIFY(initialize(client));
    // The spy is set up before the call whose signal it waits for.
    QSignalSpy proxy(&client, &Client::proxyInitializerFinished);
    client.createProxyInitializer();
    QVERIFY(proxy.wait());
    QCOMPARE(client.getLoginHandler()->getLoginState(), LoginHandler::SignedOut);
    // True means that the request was accepted, not that the password is right: the test with a
    // wrong password passes this line as well.
    QVERIFY(client.getLoginHandler()->signIn(user, password));
}

void TestKelvoClient::defaultWorldIsBuiltIn()
{
    TestClient test;
    // A path starting with ":/" lies in the program's Qt resources, so this world needs no file on
    // disk.
    QCOMPARE(test.scenario.worldSource(), QStringLiteral(":/kelvo/world.json"));
    QCOMPARE(test.scenario.worldName(), QStringLiteral("Orvik Logistics"));
}

void TestKelvoClient::worldFileFromEnvironment()
{
    const QString file = path(QStringLiteral("world.json"));
    writeFile(file, QJsonDocument(smallWorld()).toJson());
    qputenv("KELVO_WORLD_FILE", file.toLocal8Bit());
    TestClient test;
    QCOMPARE(test.scenario.worldSource(), file);
    QCOMPARE(test.scenario.worldName(), QStringLiteral("Test Company"));
}

void TestKelvoClient::brokenWorldFileFallsBackToBuiltIn()
{
    const QString file = path(QStringLiteral("broken.json"));
    // The array is never closed, so the text cannot be parsed as JSON and the built-in world takes
    // over.
    writeFile(file, "{\"accounts\": [");
    qputenv("KELVO_WORLD_FILE", file.toLocal8Bit());
    TestClient test;
    QCOMPARE(test.scenario.worldName(), QStringLiteral("Orvik Logistics"));
}

// The start's initialisation, before any event loop ran, is decided on the
// built-in world when the file named cannot be used, whatever the reason.
void TestKelvoClient::unusableWorldFileInitializesOnTheBuiltIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    // The contents of this row and the next are not used; the test decides by the name whether it
    // writes a file.
    QTest::newRow("no such file") << "missing.json" << QByteArray();
    // The dot resolves to the temporary directory itself: a path that exists but is no file.
    QTest::newRow("a folder") << "." << QByteArray();
    // Breaks off inside what looks like a rule for initialisation. Such a fragment must not count
    // as a rule.
    QTest::newRow("cut short") << "short.json" << QByteArray("{\"requests\": {\"initialize\"");
    QTest::newRow("empty") << "empty.json" << QByteArray("");
}

void TestKelvoClient::unusableWorldFileInitializesOnTheBuiltIn()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    const QString file = path(name);
    // Writes the file only for "short.json" and "empty.json". The missing file is removed in case
    // it exists, and for the directory the removal simply fails and changes nothing.
    if (name.endsWith(QLatin1String(".json")) && name != QLatin1String("missing.json"))
        writeFile(file, contents);
    else
        QFile::remove(file);
    qputenv("KELVO_WORLD_FILE", file.toLocal8Bit());
    TestClient test;
    QVERIFY(initialize(test.client));
    QCOMPARE(test.scenario.worldName(), QStringLiteral("Orvik Logistics"));
    QCOMPARE(test.scenario.worldSource(), QStringLiteral(":/kelvo/world.json"));
}

// The world file looked at before any client exists (as the program's start
// does) is the one the first client's server uses, rules and all; a file
// named differently by then is read anew.
void TestKelvoClient::worldFileLookedAtBeforeTheClientIsTakenOver_data()
{
    QTest::addColumn<bool>("refuses");
    QTest::addColumn<bool>("renamed");
    // In each row the start is refused exactly when the file in use holds the rule; the third row
    // changes the variable after the early look.
    QTest::newRow("no rules") << false << false;
    QTest::newRow("a rule refusing the start") << true << false;
    QTest::newRow("another file named by then") << false << true;
}

void TestKelvoClient::worldFileLookedAtBeforeTheClientIsTakenOver()
{
    QFETCH(bool, refuses);
    QFETCH(bool, renamed);
    QJsonObject world = smallWorld();
    if (refuses)
        world.insert(QStringLiteral("requests"),
                     QJsonObject{{QStringLiteral("initialize"),
                                  QJsonObject{{QStringLiteral("failCode"), 503}}}});
    // The row's name is part of the file name, so each row has a path that no earlier row has
    // looked at.
    const QString file = path(QStringLiteral("early-%1.json").arg(QTest::currentDataTag()));
    writeFile(file, QJsonDocument(world).toJson());
    qputenv("KELVO_WORLD_FILE", file.toLocal8Bit());
    // Called twice to show that a repeated call for the same file does not disturb the result.
    Kelvo::Sim::startReadingWorldFile();
    Kelvo::Sim::startReadingWorldFile();
    const QString used = renamed ? path(QStringLiteral("world.json")) : file;
    // The file looked at early is left in place but no longer named, so the client has to read the
    // new one.
    if (renamed) {
        writeFile(used, QJsonDocument(smallWorld()).toJson());
        qputenv("KELVO_WORLD_FILE", used.toLocal8Bit());
    }
    TestClient test;
    QCOMPARE(initialize(test.client), !refuses);
    // Both files carry the same world name, so only the source tells which of them was used.
    QCOMPARE(test.scenario.worldSource(), used);
    QCOMPARE(test.scenario.worldName(), QStringLiteral("Test Company"));
}

void TestKelvoClient::credentialFilesAreOwnerOnly()
{
    TestClient test;
    Client &client = test.client;
    QVERIFY(initialize(client));
    // Compared for equality below, so a single permission for the group or for others fails the
    // test.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    // The key comes with the first password remembered (its mode is checked
    // with the credential store's).
    QVERIFY(!QFile::exists(path(QStringLiteral("credentials.key"))));
    for (const QString &name :
         {QStringLiteral("credentials_encrypted.db"), QStringLiteral("credentials.dat")}) {
        // Qt reports the rights of the current user beside those of the owner. These bits are
        // masked out, which leaves owner, group and others to compare.
        const QFile::Permissions permissions = QFile::permissions(path(name))
            & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        QCOMPARE(permissions, ownerOnly);
    }
}

void TestKelvoClient::corruptCredentialFileIsSetAside_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("store not ours") << "credentials_encrypted.db" << QByteArray("garbage bytes");
    // Empty contents are a sign to the test to damage the real file instead of replacing it.
    QTest::newRow("store tampered") << "credentials_encrypted.db" << QByteArray();
    QTest::newRow("data not JSON") << "credentials.dat" << QByteArray("{\"lastUser\": ");
    QTest::newRow("key too short") << "credentials.key" << QByteArray("short");
}

void TestKelvoClient::corruptCredentialFileIsSetAside()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    // Two rows damage the same store, so a copy set aside by the earlier row must not be taken for
    // the result of this one.
    QFile::remove(path(file) + QStringLiteral(".corrupt"));
    {
        // A first client signs in so that there are real files to damage. The block ends its life
        // before they are touched, so it cannot write over the damage.
        TestClient firstTest;
        Client &first = firstTest.client;
        const SessionCounter sessions(first);
        signIn(first, s_DemoUser, s_DemoPassword);
        QTRY_COMPARE(sessions.opened, 1);
    }
    if (contents.isEmpty()) {
        contents = readFile(path(file));
        // Flips the lowest bit of the last byte, for example 0x41 to 0x40. The length and all
        // other bytes stay the same, so the store has to notice the change from its content.
        contents[contents.size() - 1] = char(contents.at(contents.size() - 1) ^ 0x01);
    }
    writeFile(path(file), contents);
    Kelvo::Utils::KeyStorage::ReleasePlatformResources();

    TestClient test;
    Client &client = test.client;
    // A damaged file does not stop the start; the client reports it as set aside and goes on.
    QVERIFY(initialize(client));
    QVERIFY(client.setAsideCredentialFiles().contains(path(file)));
    // The damaged file is kept byte for byte under the added suffix, not deleted or repaired.
    QCOMPARE(readFile(path(file) + QStringLiteral(".corrupt")), contents);
}

void TestKelvoClient::worldRequestRuleFailsInitialize()
{
    QJsonObject world = smallWorld();
    world.insert(QStringLiteral("requests"),
                 QJsonObject{{QStringLiteral("initialize"),
                              QJsonObject{{QStringLiteral("failCode"), 503},
                                          {QStringLiteral("failText"), QStringLiteral("Down")}}}});
    TestClient test;
    // Replaces the world chosen at construction. It has to happen before initialize(), since that
    // is the request the rule refuses.
    QVERIFY(test.scenario.loadWorld(world));
    QVERIFY(!initialize(test.client));
}

// The request rules of a world file are found in its text before the whole
// document is read: past texts holding quotes, brackets and backslashes, and
// never inside a text.
void TestKelvoClient::worldFileRulesAreReadBeforeTheRest_data()
{
    // The name becomes a directory entry's first name, "refuses" adds a real rule to the world,
    // and "initializes" is the result expected of the start.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refuses");
    QTest::addColumn<bool>("initializes");
    // Quotes inside the name are escaped in the file and its brackets do not balance, so a search
    // that counted them as structure would lose its place before the rule.
    QTest::newRow("rule after texts with brackets and quotes")
        << QStringLiteral("Ann \"}]{[\" \\") << true << false;
    // In the file the name ends in two backslashes followed by the closing quote. That quote does
    // end the text; a search looking only at the character before it would take it for an escaped
    // one and run on.
    QTest::newRow("rule after a text ending in a backslash")
        << QStringLiteral("Ann\\") << true << false;
    // The name spells out a complete rule, but as part of a text it must have no effect, so the
    // start succeeds.
    QTest::newRow("a rule's text inside a name is only text")
        << QStringLiteral("\"requests\": {\"initialize\": {\"failCode\": 503}}") << false << true;
    QTest::newRow("no rules anywhere") << QStringLiteral("Ann") << false << true;
}

void TestKelvoClient::worldFileRulesAreReadBeforeTheRest()
{
    QFETCH(QString, name);
    QFETCH(bool, refuses);
    QFETCH(bool, initializes);
    QJsonObject world = smallWorld();
    // QJsonObject writes its keys sorted, so "directory" comes before "requests" in the file. The
    // awkward name therefore lies ahead of the rule and has to be passed to reach it.
    world.insert(QStringLiteral("directory"),
                 QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("ann")},
                                        {QStringLiteral("firstName"), name}}});
    if (refuses)
        world.insert(
            QStringLiteral("requests"),
            QJsonObject{{QStringLiteral("initialize"),
                         QJsonObject{{QStringLiteral("failCode"), 503},
                                     {QStringLiteral("failText"), QStringLiteral("Down")}}}});
    QFile file(path(QStringLiteral("rules-world.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(world).toJson());
    // Closing writes out what is still buffered; the client reads the file by its path right
    // after.
    file.close();
    qputenv("KELVO_WORLD_FILE", QFile::encodeName(file.fileName()));
    TestClient test;
    QCOMPARE(initialize(test.client), initializes);
    // Holds for refused starts too: the refusal comes from this file's rule, not from a failure to
    // read the file.
    QCOMPARE(test.scenario.worldSource(), file.fileName());
}

void TestKelvoClient::proxyInitializerFinishesOnceAndLater()
{
    TestClient test;
    Client &client = test.client;
    QVERIFY(initialize(client));
    QSignalSpy spy(&client, &Client::proxyInitializerFinished);
    client.createProxyInitializer();
    // The second call must neither start another run nor lead to a second signal.
    client.createProxyInitializer();
    // Still zero, because the signal is not sent from inside the call; a caller may connect after
    // asking.
    QCOMPARE(spy.count(), 0);
    QVERIFY(spy.wait());
    // Leaves time for a surplus signal to arrive before the count is compared.
    QVERIFY(settleEvents());
    QCOMPARE(spy.count(), 1);
    QVERIFY(client.getProxyInitializer()->isFinished());
}

void TestKelvoClient::worldDelaysProxyInitializer()
{
    QJsonObject world = smallWorld();
    // The delay of a request rule applies although TestClient has set the general latency to zero.
    world.insert(QStringLiteral("requests"),
                 QJsonObject{{QStringLiteral("createProxyInitializer"),
                              QJsonObject{{QStringLiteral("delayMs"), 200}}}});
    TestClient test;
    QVERIFY(test.scenario.loadWorld(world));
    QVERIFY(initialize(test.client));
    QSignalSpy spy(&test.client, &Client::proxyInitializerFinished);
    QElapsedTimer timer;
    // Started before the request, so the measured time covers the whole delay. Only the lower
    // bound is checked, as a busy machine may take longer.
    timer.start();
    test.client.createProxyInitializer();
    QVERIFY(spy.wait());
    QVERIFY(timer.elapsed() >= 200);
}

void TestKelvoClient::signInWithRightPasswordOpensSession()
{
    // Declared before the client, which keeps a pointer to it, and so destroyed after it.
    QAction signOutAction(nullptr);
    TestClient test(&signOutAction);
    Client &client = test.client;
    // There is no configuration before a sign-in, so code asking for it early has to expect null.
    QVERIFY(!client.getConfig());
    const SessionCounter sessions(client);
    signIn(client, s_DemoUser, s_DemoPassword);
    // No event loop has run since the request, so the state is still in between and no session is
    // open.
    QCOMPARE(client.getLoginHandler()->getLoginState(), LoginHandler::SigningIn);
    QCOMPARE(sessions.opened, 0);
    QTRY_COMPARE(sessions.opened, 1);
    QCOMPARE(client.getLoginHandler()->getLoginState(), LoginHandler::SignedIn);
    QVERIFY(client.currentSession());
    QVERIFY(signOutAction.isEnabled());
    QCOMPARE(client.getConfig()->value(372).toBool(), true);
    // A key that is not configured gives an invalid QVariant, which is different from a stored
    // false.
    QVERIFY(!client.getConfig()->value(99999).isValid());

    // Builds a second configuration from the first one's XML and compares a value, which shows
    // that the XML carries it there and back.
    const Kelvo::Configuration::Config copy(client.getConfig()->getXml(), QString(), true, false);
    QCOMPARE(copy.value(372), client.getConfig()->value(372));

    client.cbActionSignout();
    // Signing out also takes two steps: the state changes at once, while the session closes and
    // the action is disabled later.
    QCOMPARE(client.getLoginHandler()->getLoginState(), LoginHandler::SigningOut);
    QTRY_COMPARE(sessions.closed, 1);
    QCOMPARE(client.getLoginHandler()->getLoginState(), LoginHandler::SignedOut);
    QVERIFY(!client.currentSession());
    QVERIFY(!signOutAction.isEnabled());
}

void TestKelvoClient::signInWithWrongPasswordFails()
{
    TestClient test;
    Client &client = test.client;
    const SessionCounter sessions(client);
    // Connected before signIn() because the helper already sends the request.
    QSignalSpy failed(client.getLoginHandler(), &LoginHandler::signInFailed);
    signIn(client, s_DemoUser, QStringLiteral("wrong"));
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().first().value<LoginHandler::LoginError>(),
             LoginHandler::InvalidCredentials);
    QCOMPARE(sessions.opened, 0);
    QVERIFY(!client.currentSession());
    // Back at the signed-out state, from which another attempt can start.
    QCOMPARE(client.getLoginHandler()->getLoginState(), LoginHandler::SignedOut);
}

void TestKelvoClient::rememberedPasswordIsEncrypted()
{
    // Switched on before the client exists and taken back after the block, so that other tests run
    // without it.
    Kelvo::Setting::Settings().setValue(SettingKey::RememberPassword, true);
    {
        TestClient test;
        Client &client = test.client;
        const SessionCounter sessions(client);
        signIn(client, s_DemoUser, s_DemoPassword);
        QTRY_COMPARE(sessions.opened, 1);
    }
    Kelvo::Setting::Settings().remove(SettingKey::RememberPassword);
    for (const QString &name :
         {QStringLiteral("credentials_encrypted.db"), QStringLiteral("credentials.dat")}) {
        const QByteArray bytes = readFile(path(name));
        // Guards the search below, since a missing file reads as empty and would contain no
        // password either. The store is let off here because its size is checked after the loop.
        QVERIFY(!bytes.isEmpty() || name.endsWith(QLatin1String(".db")));
        QVERIFY(!bytes.contains(s_DemoPassword.toUtf8()));
    }
    QVERIFY(readFile(path(QStringLiteral("credentials_encrypted.db"))).size() > 32);

    // A second client on the same files must know the user's name without a new sign-in. It learns
    // it through updateLoginData(), whose result arrives as a signal.
    TestClient againTest;
    Client &again = againTest.client;
    QVERIFY(initialize(again));
    QSignalSpy updated(again.getLoginHandler(), &LoginHandler::loginDataUpdated);
    again.getLoginHandler()->updateLoginData();
    QVERIFY(updated.wait());
    QCOMPARE(again.getLoginHandler()->username(), s_DemoUser);
}

void TestKelvoClient::journalMasksPassword()
{
    // All clients of the run write to this file. Without the removal, the third line read below
    // could come from an earlier test.
    QFile::remove(m_JournalPath);
    TestClient test;
    const SessionCounter sessions(test.client);
    signIn(test.client, s_DemoUser, s_DemoPassword);
    QTRY_COMPARE(sessions.opened, 1);

    QStringList requests;
    for (const QJsonObject &entry : test.scenario.journal())
        requests << entry.value(QStringLiteral("request")).toString();
    // Only the first three are compared, because more requests may follow once the session is
    // open.
    QCOMPARE(requests.mid(0, 3),
             (QStringList{QStringLiteral("initialize"), QStringLiteral("createProxyInitializer"),
                          QStringLiteral("signIn")}));

    const QByteArray file = readFile(m_JournalPath);
    QVERIFY(!file.contains(s_DemoPassword.toUtf8()));
    // The file holds one JSON object per line, so index 2 is the third request, the sign-in.
    const QList<QByteArray> lines = file.trimmed().split('\n');
    const QJsonObject last = QJsonDocument::fromJson(lines.at(2)).object();
    QCOMPARE(last.value(QStringLiteral("request")).toString(), QStringLiteral("signIn"));
    QVERIFY(!last.value(QStringLiteral("time")).toString().isEmpty());
    const QJsonObject args = last.value(QStringLiteral("args")).toObject();
    QCOMPARE(args.value(QStringLiteral("username")).toString(), s_DemoUser);
    // The password's key stays in the entry with a mask as its value, while the user name remains
    // readable.
    QCOMPARE(args.value(QStringLiteral("password")).toString(), QStringLiteral("********"));
}

void TestKelvoClient::quitEndsSessionFirst()
{
    TestClient test;
    Client &client = test.client;
    const SessionCounter sessions(client);
    signIn(client, s_DemoUser, s_DemoPassword);
    QTRY_COMPARE(sessions.opened, 1);

    QStringList order;
    // Both handlers write to one list, which records the order between two signals; separate spies
    // would only count each of them.
    connect(&client, &Client::sessionClosed, this, [&order] { order << QStringLiteral("closed"); });
    connect(&client, &Client::quit, this, [&order] { order << QStringLiteral("quit"); });
    QSignalSpy quit(&client, &Client::quit);
    client.cbActionQuit();
    // Nothing has happened by the time the call returns: the session is ended first and quitting
    // follows through the event loop.
    QVERIFY(order.isEmpty());
    QVERIFY(quit.wait());
    QCOMPARE(order, (QStringList{QStringLiteral("closed"), QStringLiteral("quit")}));
}

void TestKelvoClient::passwordChangeAnswers_data()
{
    QTest::addColumn<QString>("current");
    // A failCode of 0 injects no failure and leaves the answer to the server, which itself refuses
    // a wrong current password with 401.
    QTest::addColumn<int>("failCode");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("networkError");
    QTest::newRow("changed") << s_DemoPassword << 0 << true << 0 << false;
    QTest::newRow("wrong current") << "nope" << 0 << false << 401 << false;
    QTest::newRow("refused") << s_DemoPassword << 12 << false << 12 << false;
    // This failure is reported by the network error signal and not as a result, so the values for
    // "succeeded" and "code" are not compared in this row.
    QTest::newRow("unreachable") << s_DemoPassword << 503 << false << 0 << true;
}

void TestKelvoClient::passwordChangeAnswers()
{
    QFETCH(QString, current);
    QFETCH(int, failCode);
    QFETCH(bool, succeeded);
    QFETCH(int, code);
    QFETCH(bool, networkError);
    QFile::remove(m_JournalPath);
    TestClient test;
    const SessionCounter sessions(test.client);
    signIn(test.client, s_DemoUser, s_DemoPassword);
    QTRY_COMPARE(sessions.opened, 1);
    if (failCode)
        test.scenario.failNext(QStringLiteral("changePassword"), failCode,
                               QStringLiteral("Not accepted"));
    QSignalSpy result(&test.client, &Client::passwordChangeResult);
    QSignalSpy network(&test.client, &Client::pwdUpdateNetworkError);
    test.client.sendCredentials(current, QStringLiteral("Brand-New-7"));
    // The two signals exclude each other, so their counts add up to one whichever of them comes.
    QTRY_COMPARE(result.count() + network.count(), 1);
    QCOMPARE(network.count(), networkError ? 1 : 0);
    if (!networkError) {
        QCOMPARE(result.first().at(0).toBool(), succeeded);
        QCOMPARE(result.first().at(1).value<Kelvo::Jask::JaskErrorInfo>().code, code);
    }
    // The server keeps the new password only after a success.
    test.client.cbActionSignout();
    QTRY_COMPARE(sessions.closed, 1);
    // The handler must be signed out before it is asked to sign in again.
    QTRY_COMPARE(test.client.getLoginHandler()->getLoginState(), LoginHandler::SignedOut);
    QVERIFY(test.client.getLoginHandler()->signIn(s_DemoUser, QStringLiteral("Brand-New-7")));
    // Waits for either outcome, as the new password is right in only one of the rows.
    QTRY_VERIFY(test.client.getLoginHandler()->getLoginState() != LoginHandler::SigningIn);
    // The first sign-in accounts for one session. A second opens only if the new password was
    // stored, giving 2 in the "changed" row and 1 in the others.
    QCOMPARE(sessions.opened, succeeded ? 2 : 1);
    const QByteArray file = readFile(m_JournalPath);
    QVERIFY(file.contains("\"changePassword\""));
    // Neither the new nor the old password may show up in the file, although the request that
    // carried both is journaled.
    QVERIFY(!file.contains("Brand-New-7"));
    QVERIFY(!file.contains(s_DemoPassword.toUtf8()));
}

void TestKelvoClient::promptEventsFromTheWorldFile()
{
    // Three prompts that the server sends after a sign-in. Only the first carries values, which
    // the test follows to the signal and to the stored credentials.
    const QJsonArray events{
        QJsonObject{{QStringLiteral("kind"), QStringLiteral("credentialsUpdateNeeded")},
                    {QStringLiteral("after"), QStringLiteral("signIn")},
                    {QStringLiteral("days"), -3},
                    {QStringLiteral("onlyNotify"), true}},
        QJsonObject{{QStringLiteral("kind"), QStringLiteral("showDisclaimerDialog")},
                    {QStringLiteral("after"), QStringLiteral("signIn")}},
        QJsonObject{{QStringLiteral("kind"), QStringLiteral("showConfigureUpdateDialog")},
                    {QStringLiteral("after"), QStringLiteral("signIn")}}};
    TestClient test;
    QVERIFY(test.scenario.loadWorld(smallWorld(events)));
    // Set again after the world is loaded, so the prompts come without latency whatever the load
    // did to it.
    test.scenario.setLatency(0);
    QSignalSpy credentials(&test.client, &Client::credentialsUpdateNeeded);
    QSignalSpy disclaimer(&test.client, &Client::showDisclaimerDialog);
    QSignalSpy configuration(&test.client, &Client::showConfigureUpdateDialog);
    signIn(test.client, QStringLiteral("ann@test.example"), QStringLiteral("secret-42"));
    QTRY_COMPARE(credentials.count(), 1);
    // The signal passes on the days and the flag from the event as they stand; the negative number
    // is not cut off at zero.
    QCOMPARE(credentials.first(), (QVariantList{-3, true}));
    QTRY_COMPARE(disclaimer.count(), 1);
    QTRY_COMPARE(configuration.count(), 1);
    // The same -3 must be found in the client's sign-in credentials, for code that asks later
    // instead of listening to the signal.
    QCOMPARE(test.client.getUserCredentials()
                 .getCredentials(Kelvo::Utils::Credentials::SignInCredentials)
                 .getExpiryDaysLeft(),
             -3);
    // An event of this kind takes no "days". Dispatching it with such a field is refused, and the
    // reason is given in the error text.
    QString error;
    QVERIFY(
        !test.scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("showDisclaimerDialog")},
                                 {QStringLiteral("days"), 2}},
                                &error));
    QVERIFY(!error.isEmpty());
}

void TestKelvoClient::promptAnswersAreJournaled()
{
    TestClient test;
    const SessionCounter sessions(test.client);
    signIn(test.client, s_DemoUser, s_DemoPassword);
    QTRY_COMPARE(sessions.opened, 1);
    // Drops the requests of the start and the sign-in, so that the list below can be compared as a
    // whole.
    test.scenario.clearJournal();
    // The answers are given directly, without any prompt having been shown.
    test.client.disclaimerAccepted();
    test.client.disclaimerRejected();
    test.client.pwdUpdateFailedOrCancelled();
    test.client.pwdUpdateSuccessful();
    QStringList requests;
    for (const QJsonObject &entry : test.scenario.journal())
        requests << entry.value(QStringLiteral("request")).toString();
    // Compared without waiting: each answer is in the journal when its call returns, in the order
    // of the calls.
    QCOMPARE(
        requests,
        (QStringList{QStringLiteral("disclaimerAccepted"), QStringLiteral("disclaimerRejected"),
                     QStringLiteral("pwdUpdateFailedOrCancelled"),
                     QStringLiteral("pwdUpdateSuccessful")}));
}

// Supplies main(), as the chat tests do for themselves, so the two test sources have to be built
// into separate programs.
QTEST_MAIN(TestKelvoClient)
#include "tst_kelvo_client.moc"
