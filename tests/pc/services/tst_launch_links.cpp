// Launch links reaching the signed-in (or signed-out) client: dial links
// from a second start of the real program and from instance messages, the
// messages that do nothing, the one "Invalid Link" window, meeting links
// refused by the full client, product links opening a personal room once, and
// links the desktop opens (xdg-open) reaching the running instance.
#include "Dialogs/message_window.h"
#include "Utils/Launch/nimbra_url_handler.h"
#include "Utils/Services/client_services.h"
#include "event_settle.h"
#include "libqml/components/mainwindow.h"
#include "services_fixture.h"

#include <kelvo/my_room/controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/path.h>
#include <quor/log_capture.h>
#include <win/registry_settings.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

using Quor::Core::Logging::LogCapture;
using ServicesFixture::application;
using ServicesFixture::closeMessageWindows;
using ServicesFixture::messageWindows;
using ServicesFixture::session;

namespace {

// Passed by signIn() as a configuration item. With false the personal room never becomes ready.
const int XmppEnabledItem = 372;
// The room that a link with the signed-in user's own address has to lead to.
const QString OwnRoom = QStringLiteral("ann@myroom.test.example");
// In the directory, not among the contacts.
const QString Other = QStringLiteral("bo@test.example");
// The room expected for Other, reached after the vCard has been requested.
const QString OtherRoom = QStringLiteral("bo@myroom.test.example");

// Saves the window for a look at it.
void saveScreenshot(QWidget *window, const QString &name)
{
    // A failing QVERIFY here leaves this helper but not the test that called it: the test is
    // marked as failed and carries on with its next statement.
    QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR));
    QVERIFY(window->grab().save(QStringLiteral(PELLAM_SCREENSHOT_DIR "/") + name));
}

// Product links carry their items as Base64 text. For example, the eight characters call="1"
// become Y2FsbD0iMSI=, which is then appended to the scheme.
QString payload(const QByteArray &items)
{
    return QString::fromLatin1(items.toBase64());
}

} // namespace

// Most tests hand a message to onMessageReceived(), or an argument to a second process, and then
// read from the scenario's journal what the client asked of the server. Since init() runs before
// every test function and every data row, each begins signed in with an empty journal.
class tst_LaunchLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startRegistersTheSchemes_data();
    void startRegistersTheSchemes();
    void secondStartDialsTheLink();
    void secondStartSaysWhatItIgnores();
    void desktopLinkReachesTheRunningInstance();
    void messagesThatDialNothing_data();
    void messagesThatDialNothing();
    void activationRaisesTheWindow();
    void linkBeforeSignIn_data();
    void linkBeforeSignIn();
    void meetingLinkIsRefused();
    void invalidLinksShowOneWindow();
    void hostileMessagesDialNothing_data();
    void hostileMessagesDialNothing();
    void productLinkRequestsOneSession();
    void productLinkOfAContactUsesItsRoom();
    void productLinkOfAnotherUserAsksForTheVCard();
    void productLinkWaitsForTheChatConnection();
    void roomNotJoinedInTimeNamesItsOwner_data();
    void roomNotJoinedInTimeNamesItsOwner();
    void clickedProductLinkNeedsAReadyRoom_data();
    void clickedProductLinkNeedsAReadyRoom();
    void floodOfNumbersDialsOne();
    void linkRefusedByTheServerDoesNotPace();

private:
    // The journal's requests of that name, their arguments in order.
    QVector<QJsonObject> requests(const QString &name) const;
    // Returns once the user is signed in and, with xmpp true, once the personal room is ready too.
    // With xmpp false it must not wait for the room, because that wait could only run into its
    // timeout.
    bool signIn(bool xmpp = true);
    // The application's prompts, through which a handler tells the user.
    static Utils::Prompts *prompts() { return application()->getServices()->prompts(); }

    // Built in initTestCase(), because it needs the application's client.
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_LaunchLinks::initTestCase()
{
    m_Scenario.reset(new Kelvo::Sim::Scenario(*application()->getClient()));
}

// The journal is emptied after the sign-in, so the exact counts in the tests cover what the links
// caused and nothing from before.
void tst_LaunchLinks::init()
{
    QVERIFY(signIn());
    m_Scenario->clearJournal();
}

// linkBeforeSignIn() may have switched the automatic sign-in on, and the setting sits in the
// application, which outlives the test. It is switched off here so that a failed test cannot pass
// it on either.
void tst_LaunchLinks::cleanup()
{
    closeMessageWindows();
    application()->getClient()->getLoginHandler()->setAutoLogin(false);
}

// Filters the journal by request name and keeps its order, so first() is the earliest request. The
// result is empty when there is no match; check the size before calling first(), which requires an
// element.
QVector<QJsonObject> tst_LaunchLinks::requests(const QString &name) const
{
    QVector<QJsonObject> found;
    const QVector<QJsonObject> journal = m_Scenario->journal();
    for (const QJsonObject &entry : journal) {
        if (entry.value(QStringLiteral("request")).toString() == name)
            found.append(entry.value(QStringLiteral("args")).toObject());
    }
    return found;
}

bool tst_LaunchLinks::signIn(bool xmpp)
{
    const QJsonObject other{{QStringLiteral("id"), QStringLiteral("bo")},
                            {QStringLiteral("firstName"), QStringLiteral("Bo")},
                            {QStringLiteral("lastName"), QStringLiteral("Berg")},
                            {QStringLiteral("email"), Other}};
    if (!ServicesFixture::signIn(*m_Scenario, {{XmppEnabledItem, xmpp}}, QJsonArray{other}))
        return false;
    // The personal room is ready once the chat connection is up.
    return !xmpp || QTest::qWaitFor([] { return session()->myroomController()->isReady(); });
}

// Each row names a registry key, a value in it and the text expected there. The "registered" row
// holds the path of the Capabilities key, under which the key of the "association" row lies, so
// the two must change together.
void tst_LaunchLinks::startRegistersTheSchemes_data()
{
    // The commands name the running executable, which here is the test program itself.
    const QString program = QCoreApplication::applicationFilePath();
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("data");
    QTest::newRow("dial scheme") << "SOFTWARE\\CLASSES\\olvaneTEL"
                                 << "Default"
                                 << "URL: olvaneTEL Protocol";
    // The placeholder stands for the link and gets two dashes in front, so a click on tel:5551234
    // starts the program with --tel:5551234, the form that the messages in this test use.
    QTest::newRow("dial command") << "SOFTWARE\\CLASSES\\olvaneTEL\\shell\\open\\command"
                                  << "Default"
                                  << "\"" + program + "\" \"--%1\"";
    QTest::newRow("association") << "SOFTWARE\\Orvik\\Pellam\\Capabilities\\URLAssociations"
                                 << "olvane"
                                 << "olvaneTEL";
    QTest::newRow("registered") << "SOFTWARE\\RegisteredApplications"
                                << "Pellam"
                                << "SOFTWARE\\Orvik\\Pellam\\Capabilities";
    QTest::newRow("product scheme") << "SOFTWARE\\CLASSES\\nimbra"
                                    << "Default"
                                    << "URL:NIMBRA Protocol";
    QTest::newRow("product command") << "SOFTWARE\\CLASSES\\nimbra\\shell\\open\\command"
                                     << "Default"
                                     << "\"" + program + "\" --%l";
}

// Nothing is triggered here: the start of the application has already written the entries, and the
// test just reads them back.
void tst_LaunchLinks::startRegistersTheSchemes()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, data);
    // The entries belong to the current user's part of the registry, not to the machine's.
    const Win::RegistrySettings registry(QStringLiteral("HKEY_CURRENT_USER\\") + key);
    QCOMPARE(registry.value(value).toString(), data);
}

// The real program started a second time hands its arguments over; the
// number it got as two arguments is dialled whole.
void tst_LaunchLinks::secondStartDialsTheLink()
{
    LogCapture capture;
    QProcess second;
    // Puts both output channels into one stream, so that readAll() shows the error output too when
    // the exit code is wrong.
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(PELLAM_BINARY),
                 {QStringLiteral("--tel:555"), QStringLiteral("1234")});
    // This process is the first instance: its event loop takes the message.
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 30000);
    QVERIFY2(second.exitCode() == 0, second.readAll().constData());
    // The link passes through two requests: setUri hands the whole link to the server, and dial
    // follows with the number. The two arguments were joined with a space, hence "555 1234" in
    // both.
    QTRY_COMPARE(requests(QStringLiteral("setUri")).size(), 1);
    QCOMPARE(requests(QStringLiteral("setUri")).first().value(QStringLiteral("uri")).toString(),
             QStringLiteral("tel:555 1234"));
    QTRY_COMPARE(requests(QStringLiteral("dial")).size(), 1);
    QCOMPARE(requests(QStringLiteral("dial")).first().value(QStringLiteral("to")).toString(),
             QStringLiteral("555 1234"));
    const QStringList lines = capture.messages();
    // The text of the first token is left open by comparing just the beginning and the end of the
    // line. The count of two tokens shows that the number was put back together and not split at
    // its space.
    QCOMPARE(std::count_if(lines.cbegin(), lines.cend(),
                           [](const QString &line) {
                               return line.startsWith(
                                          QStringLiteral("Received message tokens (2): \""))
                                   && line.endsWith(QStringLiteral("\", \"--tel:555 1234\""));
                           }),
             1);
    QVERIFY(capture.contains(QStringLiteral("Setting Url to protocol handler: tel:555 1234")));
}

// A second start's arguments reach the running instance joined into one
// message; the second start itself logs the ones that are no link, and the
// running instance acts on none of them.
void tst_LaunchLinks::secondStartSaysWhatItIgnores()
{
    QProcess second;
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(PELLAM_BINARY),
                 {QStringLiteral("file:///etc/passwd"), QStringLiteral("smb://host/share")});
    // The process id is valid only while the process runs, so it is read right after the start has
    // been confirmed.
    QVERIFY(second.waitForStarted());
    const QString pid = QString::number(second.processId());
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 30000);
    QVERIFY2(second.exitCode() == 0, second.readAll().constData());
    const QDir logs(Kelvo::Utils::Path::writableDataPath() + QStringLiteral("/logs"));
    // The second process writes its own log, told apart by the process id in the file name: id
    // 4711 would match *_4711_*.log.
    const QStringList files
        = logs.entryList({QStringLiteral("*_") + pid + QStringLiteral("_*.log")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile log(logs.filePath(files.first()));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY2(text.contains("Ignored argument 1 (18 characters, scheme file): it is no launch link"),
             text.constData());
    QVERIFY(text.contains("Ignored argument 2 (16 characters, scheme smb): it is no launch link"));
    QVERIFY(!text.contains("/etc/passwd"));
    // The requests and windows below are expected to be absent, which means something only after
    // pending events have had their turn.
    QVERIFY(settleEvents());
    QVERIFY(requests(QStringLiteral("setUri")).isEmpty());
    QVERIFY(messageWindows(QStringLiteral("Invalid Link")).isEmpty());
}

// A tel: link opened on the desktop (xdg-open, through the test's own XDG
// folders, where the program's entry is the default handler of tel:) starts
// the program with the link as the desktop passes it, no dashes: the running
// instance dials it.
void tst_LaunchLinks::desktopLinkReachesTheRunningInstance()
{
    // An unset variable would read as empty and turn this into /applications at the root of the
    // file system, so the test depends on XDG_DATA_HOME being set.
    const QString applications
        = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications");
    QVERIFY(QDir().mkpath(applications));
    QFile entry(applications + QStringLiteral("/pellam.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    // The %u in the Exec line is replaced by the link, and the MimeType line declares the program
    // as a handler of the tel scheme.
    entry.write("[Desktop Entry]\nType=Application\nName=Pellam\nExec=" PELLAM_BINARY
                " %u\nMimeType=x-scheme-handler/tel;\n");
    // Closing writes the buffered text to disk before xdg-mime and xdg-open look for the entry.
    entry.close();
    QProcess mime;
    mime.start(QStringLiteral("xdg-mime"),
               {QStringLiteral("default"), QStringLiteral("pellam.desktop"),
                QStringLiteral("x-scheme-handler/tel")});
    // Blocking is harmless here because xdg-mime does not talk to this process. The start through
    // xdg-open below does, so there the QTRY macros keep the event loop running.
    QVERIFY(mime.waitForFinished(10000));
    QCOMPARE(mime.exitCode(), 0);

    QProcess open;
    open.setProcessChannelMode(QProcess::MergedChannels);
    // The desktop-independent path of xdg-open, whatever desktop runs the suite.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    environment.remove(QStringLiteral("DESKTOP_SESSION"));
    // xdg-open hands links to their handlers only within a graphical session;
    // the program started here runs offscreen like the test.
    if (!environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    open.setProcessEnvironment(environment);
    open.start(QStringLiteral("xdg-open"), {QStringLiteral("tel:5551234")});
    QVERIFY(open.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(requests(QStringLiteral("dial")).size(), 1, 30000);
    QCOMPARE(requests(QStringLiteral("dial")).first().value(QStringLiteral("to")).toString(),
             QStringLiteral("5551234"));
    QTRY_VERIFY_WITH_TIMEOUT(open.state() == QProcess::NotRunning, 30000);
    QVERIFY2(open.exitCode() == 0, open.readAll().constData());
}

void tst_LaunchLinks::messagesThatDialNothing_data()
{
    QTest::addColumn<QString>("message");
    // The /lync token stops the dialling wherever it stands, so this row has it after the link and
    // the next one before it.
    QTest::newRow("lync after the link") << "pellam --tel:5551234 /lync";
    QTest::newRow("lync before the link") << "pellam /lync --callto:5551234";
    // The dial scheme is matched with its case. The product scheme is not:
    // productLinkOfAContactUsesItsRoom() sends it in capitals and is understood.
    QTest::newRow("capitalised tel") << "pellam --TEL:5551234";
    QTest::newRow("no link") << "pellam --opengl";
    QTest::newRow("empty") << "";
}

// Expects silence in both directions: no request to the server and no "Invalid Link" window, since
// these messages do not count as failed links.
void tst_LaunchLinks::messagesThatDialNothing()
{
    QFETCH(QString, message);
    application()->onMessageReceived(message);
    // A dial is asked for at once; the server's answer would follow.
    QVERIFY(settleEvents());
    QVERIFY(requests(QStringLiteral("setUri")).isEmpty());
    QVERIFY(messageWindows(QStringLiteral("Invalid Link")).isEmpty());
}

void tst_LaunchLinks::activationRaisesTheWindow()
{
    QML::MainWindow *window = application()->getMainWindow();
    QVERIFY(window);
    // Hidden first, so that the window's being visible afterwards can be put down to the message.
    window->hide();
    application()->onMessageReceived(QStringLiteral("ACTIVATE!"));
    QTRY_VERIFY(window->isVisible());
}

void tst_LaunchLinks::linkBeforeSignIn_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::newRow("signed out, dropped") << false;
    QTest::newRow("automatic sign-in, dialled after it") << true;
}

void tst_LaunchLinks::linkBeforeSignIn()
{
    QFETCH(bool, automatic);
    // init() has already signed in, so the signed-out state has to be restored before the links
    // arrive.
    application()->getClient()->cbActionSignout();
    QTRY_VERIFY(!session());
    // Decides the fate of the dial link below: with the automatic sign-in on, it is kept for the
    // coming session; with it off, it is dropped on arrival.
    application()->getClient()->getLoginHandler()->setAutoLogin(automatic);
    application()->onMessageReceived(QStringLiteral("pellam --tel:5551234"));
    // A product link waits for the next session in either case.
    application()->onMessageReceived(QStringLiteral("pellam --nimbra:")
                                     + payload("chat=\"" + OwnRoom.toUtf8() + "\""));
    QVERIFY(signIn());
    // The product link gets through in both rows, so its request serves as the event to wait for
    // before the dial requests are counted, also in the row where none may come.
    QTRY_COMPARE(requests(QStringLiteral("createMyRoomSession")).size(), 1);
    QCOMPARE(requests(QStringLiteral("setUri")).size(), automatic ? 1 : 0);
}

// The refusal is logged before onMessageReceived() returns, so the log is read without a wait. The
// requests are checked after the events have settled.
void tst_LaunchLinks::meetingLinkIsRefused()
{
    LogCapture capture;
    application()->onMessageReceived(QStringLiteral("pellam --vxmeet:x"));
    QVERIFY(capture.contains(
        QStringLiteral("vxmeet urls can be opened only with LiveMeeting application: vxmeet:x")));
    QVERIFY(settleEvents());
    QVERIFY(requests(QStringLiteral("setUri")).isEmpty());
}

void tst_LaunchLinks::invalidLinksShowOneWindow()
{
    application()->onMessageReceived(QStringLiteral("pellam --tel:ann"));
    QTRY_COMPARE(messageWindows(QStringLiteral("Invalid Link")).size(), 1);
    application()->onMessageReceived(QStringLiteral("pellam --callto:bo"));
    // Both links must have reached the server. Otherwise a single window could just as well mean
    // that the second link was dropped on the way.
    QTRY_COMPARE(requests(QStringLiteral("setUri")).size(), 2);
    QVERIFY(settleEvents());
    const QList<Dialogs::MessageWindow *> shown = messageWindows(QStringLiteral("Invalid Link"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->getTextLabel()->text(),
             QStringLiteral("The call could not be made to the selected link."));
    saveScreenshot(shown.first(), QStringLiteral("invalid_link.png"));
    // The server was asked about both links and refused them, so no dial may follow.
    QVERIFY(requests(QStringLiteral("dial")).isEmpty());
}

void tst_LaunchLinks::hostileMessagesDialNothing_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("invalidLink");
    QTest::addColumn<QString>("logLine");
    // 120 * 1024 is 122,880 digits; with the four characters of "tel:" the link has the 122,884
    // characters named in the log line.
    QTest::newRow("120 KB of digits")
        << QStringLiteral("pellam --tel:") + QString(120 * 1024, QLatin1Char('5')) << true
        << QStringLiteral("Invalid dial link (122884 characters): longer than 256 characters");
    // Gives pellam --tel:1--x--x and so on, with 40,000 stray tokens attached directly to the
    // number. Two rows send this same message and look for different log lines: one counts the
    // strays, the other rejects the link, whose "tel:1" makes the five characters mentioned.
    QString stray = QStringLiteral("pellam --tel:1");
    for (int i = 0; i < 40000; ++i)
        stray += QStringLiteral("--x");
    QTest::newRow("40,000 stray tokens")
        << stray << true << QStringLiteral("Ignored 40000 message tokens that are no link");
    QTest::newRow("stray tokens after the number")
        << stray << true
        << QStringLiteral("Invalid dial link (5 characters): it runs into a \"--\" token");
    // The payload %%%not-base64 has 13 characters. A broken product link is just logged and,
    // unlike a broken dial link, opens no window.
    QTest::newRow("product link that is no Base64")
        << QStringLiteral("pellam --nimbra:%%%not-base64") << false
        << QStringLiteral("Invalid product link ignored: its payload (13 characters) is no "
                          "Base64 of a link");
}

// Hostile messages reach the server as nothing more than a refused link, and
// write a handful of log lines whatever their size.
void tst_LaunchLinks::hostileMessagesDialNothing()
{
    QFETCH(QString, message);
    QFETCH(bool, invalidLink);
    QFETCH(QString, logLine);
    LogCapture capture;
    application()->onMessageReceived(message);
    // For the row without a window this comparison holds at once, so the absence of requests is
    // judged after settleEvents().
    QTRY_COMPARE(messageWindows(QStringLiteral("Invalid Link")).size(), invalidLink ? 1 : 0);
    QVERIFY(settleEvents());
    QVERIFY(requests(QStringLiteral("dial")).isEmpty());
    QVERIFY(requests(QStringLiteral("createMyRoomSession")).isEmpty());
    // A link within the limit of 256 characters stays below this bound, while the oversized one
    // passed on whole would be far above it. The loop may find nothing, as a link can also be
    // refused before any request is made.
    for (const QJsonObject &request : requests(QStringLiteral("setUri")))
        QVERIFY(request.value(QStringLiteral("uri")).toString().size() < 300);
    QVERIFY2(capture.contains(logLine), qPrintable(capture.messages().join(QLatin1Char('\n'))));
    // Bounds the number of lines for all rows alike, so that a message with 40,000 tokens cannot
    // write a line for each.
    QVERIFY(capture.messages().size() < 10);
}

// One session request with the link's texts, also when the chat connection
// comes back afterwards.
void tst_LaunchLinks::productLinkRequestsOneSession()
{
    const QString link
        = payload("call=\"5550100\" chat=\"" + OwnRoom.toUtf8() + "\" webcollab=\"wc-7\"");
    // The option after the link is a separate token and must not end up in the payload.
    application()->onMessageReceived(QStringLiteral("pellam --nimbra:") + link
                                     + QStringLiteral(" --opengl"));
    QTRY_COMPARE(requests(QStringLiteral("createMyRoomSession")).size(), 1);
    // The arguments are compared as a whole object, so an additional or missing key fails the test
    // as well.
    const QJsonObject expected{{QStringLiteral("call"), QStringLiteral("5550100")},
                               {QStringLiteral("chat"), OwnRoom},
                               {QStringLiteral("webcollab"), QStringLiteral("wc-7")}};
    QCOMPARE(requests(QStringLiteral("createMyRoomSession")).first(), expected);
    // Coming back online is also what releases a waiting link, so a link already served must not
    // be sent again by it.
    m_Scenario->xmppDisconnect();
    m_Scenario->xmppReconnect();
    QTRY_VERIFY(session()->getSubSession(Kelvo::Sessions::SubSession::XMPP)->getState()
                == Kelvo::Sessions::SubSession::Connected);
    QVERIFY(settleEvents());
    QCOMPARE(requests(QStringLiteral("createMyRoomSession")).size(), 1);
}

void tst_LaunchLinks::productLinkOfAContactUsesItsRoom()
{
    application()->onMessageReceived(QStringLiteral("pellam --NIMBRA:")
                                     + payload("jid=\"" + ServicesFixture::User.toUtf8() + "\""));
    QTRY_COMPARE(requests(QStringLiteral("createMyRoomSession")).size(), 1);
    QCOMPARE(requests(QStringLiteral("createMyRoomSession")).first().value("chat").toString(),
             OwnRoom);
    // The room of a known contact is found without asking the server for a vCard.
    QVERIFY(requests(QStringLiteral("requestVCard")).isEmpty());
}

// Other is not among the contacts, so one vCard request has to come before the session request,
// and the room is the one belonging to that person.
void tst_LaunchLinks::productLinkOfAnotherUserAsksForTheVCard()
{
    application()->onMessageReceived(QStringLiteral("pellam --nimbra:")
                                     + payload("jid=\"" + Other.toUtf8() + "\" call=\"1\""));
    QTRY_COMPARE(requests(QStringLiteral("createMyRoomSession")).size(), 1);
    QCOMPARE(requests(QStringLiteral("requestVCard")).size(), 1);
    QCOMPARE(requests(QStringLiteral("createMyRoomSession")).first().value("chat").toString(),
             OtherRoom);
}

// The vCard is asked for when the chat connection comes up, and a later
// reconnection asks for nothing more.
void tst_LaunchLinks::productLinkWaitsForTheChatConnection()
{
    m_Scenario->xmppDisconnect();
    Utils::NimbraUrlHandler handler(payload("jid=\"" + Other.toUtf8() + "\""), prompts());
    // The handler is initialized only after the loss of the connection has been noticed; before
    // that it could still ask for the session at once.
    QTRY_VERIFY(session()->getSubSession(Kelvo::Sessions::SubSession::XMPP)->getState()
                != Kelvo::Sessions::SubSession::Connected);
    handler.initialize(session());
    QVERIFY(requests(QStringLiteral("createMyRoomSession")).isEmpty());
    m_Scenario->xmppReconnect();
    QTRY_COMPARE(requests(QStringLiteral("createMyRoomSession")).size(), 1);
    // A second loss and return of the connection: the handler has done its work and must stay
    // quiet, so both counts remain at one.
    m_Scenario->xmppDisconnect();
    m_Scenario->xmppReconnect();
    QVERIFY(settleEvents());
    QCOMPARE(requests(QStringLiteral("createMyRoomSession")).size(), 1);
    QCOMPARE(requests(QStringLiteral("requestVCard")).size(), 1);
}

void tst_LaunchLinks::roomNotJoinedInTimeNamesItsOwner_data()
{
    QTest::addColumn<QString>("chat");
    QTest::addColumn<QString>("name");
    QTest::newRow("personal room of a contact") << OwnRoom << "Ann Lind";
    QTest::newRow("personal room, unknown owner") << "zed@myroom.test.example"
                                                  << "zed@test.example";
    QTest::newRow("other room") << "team@conference.test.example"
                                << "team@conference.test.example";
}

// With the chat connection down the session is not asked for; when the
// time is up the user is told.
void tst_LaunchLinks::roomNotJoinedInTimeNamesItsOwner()
{
    QFETCH(QString, chat);
    QFETCH(QString, name);
    m_Scenario->xmppDisconnect();
    QTRY_VERIFY(session()->getSubSession(Kelvo::Sessions::SubSession::XMPP)->getState()
                != Kelvo::Sessions::SubSession::Connected);
    Utils::NimbraUrlHandler handler(payload("chat=\"" + chat.toUtf8() + "\""), prompts());
    handler.initialize(session());
    QVERIFY(requests(QStringLiteral("createMyRoomSession")).isEmpty());
    // Called directly, so the test does not have to sit through the real waiting time.
    handler.onTimeout();
    QTRY_COMPARE(messageWindows(QStringLiteral("Failed to Join Room")).size(), 1);
    QCOMPARE(messageWindows(QStringLiteral("Failed to Join Room")).first()->getTextLabel()->text(),
             QStringLiteral("Failed to join %1's room due to network connection issues. Please "
                            "try again after the connection is restored")
                 .arg(name));
    saveScreenshot(messageWindows(QStringLiteral("Failed to Join Room")).first(),
                   QStringLiteral("failed_to_join_room.png"));
    // Once the user has been told of the failure the link is given up: the returning connection
    // must not open the room after all.
    m_Scenario->xmppReconnect();
    QVERIFY(settleEvents());
    QVERIFY(requests(QStringLiteral("createMyRoomSession")).isEmpty());
}

void tst_LaunchLinks::clickedProductLinkNeedsAReadyRoom_data()
{
    QTest::addColumn<bool>("xmpp");
    QTest::newRow("room ready") << true;
    QTest::newRow("room never ready") << false;
}

void tst_LaunchLinks::clickedProductLinkNeedsAReadyRoom()
{
    QFETCH(bool, xmpp);
    // init() signed in with the chat connection enabled, so the row signs in again with its own
    // setting, and the journal is emptied anew.
    QVERIFY(signIn(xmpp));
    m_Scenario->clearJournal();
    // Two links are clicked in a row, yet they lead to one session request when the room is ready
    // and to none when it is not.
    application()->cbNimbraLinkClicked(payload("call=\"5550100\""));
    application()->cbNimbraLinkClicked(payload("chat=\"" + OwnRoom.toUtf8() + "\""));
    QVERIFY(settleEvents());
    QCOMPARE(requests(QStringLiteral("createMyRoomSession")).size(), xmpp ? 1 : 0);
}

// One message with 1,000 numbers dials its first only; a link that follows
// it faster than a person opens links is dropped. Both are logged once.
void tst_LaunchLinks::floodOfNumbersDialsOne()
{
    LogCapture capture;
    QString message = QStringLiteral("pellam");
    // The index is padded to four digits, so the numbers run from 5550000 to 5550999 and differ
    // from the 5559999 of the second message.
    for (int i = 0; i < 1000; ++i)
        message += QStringLiteral(" --tel:555%1").arg(i, 4, 10, QLatin1Char('0'));
    application()->onMessageReceived(message);
    // Sent immediately after the first message and therefore well within the 2000 ms named in the
    // log line.
    application()->onMessageReceived(QStringLiteral("pellam --tel:5559999"));
    QTRY_COMPARE(requests(QStringLiteral("dial")).size(), 1);
    QVERIFY(settleEvents());
    QCOMPARE(requests(QStringLiteral("setUri")).size(), 1);
    QCOMPARE(requests(QStringLiteral("dial")).size(), 1);
    QCOMPARE(requests(QStringLiteral("dial")).first().value(QStringLiteral("to")).toString(),
             QStringLiteral("5550000"));
    // Of 1,000 numbers one is dialled, which leaves 999.
    QCOMPARE(capture.count(QStringLiteral(
                 "Ignored 999 further dial links: one launch dials at most one number")),
             1);
    QCOMPARE(capture.count(QStringLiteral(
                 "Dial link dropped: it came less than 2000 ms after the previous one")),
             1);
    // The two messages and their tokens, the one number handed on: a few
    // lines, not one per number.
    const QStringList lines = capture.messages();
    QCOMPARE(
        std::count_if(lines.cbegin(), lines.cend(),
                      [](const QString &line) { return line.contains(QLatin1String("tel:555")); }),
        5);
}

// A link the server refuses dialled nothing: the corrected one that follows
// at once dials.
void tst_LaunchLinks::linkRefusedByTheServerDoesNotPace()
{
    // The counterpart to floodOfNumbersDialsOne(): there a dialled number holds back the link that
    // follows, here a refused one must not.
    application()->onMessageReceived(QStringLiteral("pellam --tel:ann"));
    // The window shows that the server's refusal has arrived, so the next link is sent with the
    // outcome of the first already known.
    QTRY_COMPARE(messageWindows(QStringLiteral("Invalid Link")).size(), 1);
    application()->onMessageReceived(QStringLiteral("pellam --tel:5551234"));
    QTRY_COMPARE(requests(QStringLiteral("dial")).size(), 1);
    QCOMPARE(requests(QStringLiteral("dial")).first().value(QStringLiteral("to")).toString(),
             QStringLiteral("5551234"));
}

PELLAM_SERVICES_TEST_MAIN(tst_LaunchLinks)

#include "tst_launch_links.moc"
