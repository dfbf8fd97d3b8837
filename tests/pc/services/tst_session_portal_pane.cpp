// The web-portal pane beside a communication, on a signed-in client whose
// server configures the pane's address: a local page that sends every message
// it receives back to its server shows what the pane tells it about a call,
// and that nothing reaches a page of another origin.
#include "services_fixture.h"

#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Web/url_loader.h"
#include "pc/Web/portal_server.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/utils/network_interface_monitor.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

#include <memory>

using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Utils::CommunicationSessionUiData;

namespace {

const QString Peer = QStringLiteral("lars.berg");
const QString PeerNumber = QStringLiteral("+47 22 40 10 02");

// The page's script: every message goes back as "/echo?<its JSON>"; "/sync"
// asks for a request that follows whatever the page was sent before it.
const QByteArray EchoScript
    = "<script>"
      "function send(path) { var x = new XMLHttpRequest(); x.open('GET', path); x.send(); }"
      "window.addEventListener('message', function (e) {"
      "  send('/echo?' + encodeURIComponent(JSON.stringify(e.data))); });"
      "</script>";

// What the program logs while a test collects it.
QStringList &consoleLines()
{
    static QStringList lines;
    return lines;
}

void collectConsoleLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    consoleLines().append(message);
}

// Server configuration: 109 sessions shown at once, 114 audio calls, 453 the
// session's portal pane, 455 its address.
QMap<int, QVariant> configuration(quint16 port)
{
    return {{109, true},
            {114, true},
            {453, true},
            {455, QStringLiteral("http://127.0.0.1:%1/pane").arg(port)}};
}

QJsonArray peers()
{
    return {QJsonObject{
        {QStringLiteral("id"), Peer},
        {QStringLiteral("firstName"), QStringLiteral("Lars")},
        {QStringLiteral("lastName"), QStringLiteral("Berg")},
        {QStringLiteral("email"), QStringLiteral("lars.berg@test.example")},
        {QStringLiteral("phone"), PeerNumber},
        {QStringLiteral("presence"), QStringLiteral("Available")},
        {QStringLiteral("behaviour"), QJsonObject{{QStringLiteral("answerAfterMs"), 100}}}}};
}

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

class tst_SessionPortalPane : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paneTellsThePortalAboutTheCall();

private:
    // The messages the page sent back, in order.
    QList<QJsonObject> echoes() const;
    bool requested(const QString &path) const;
    CommunicationSession *outgoingCall();
    // The portal view of the session's communication view, once loaded.
    QQuickItem *sessionPortal() const;
    QObject *portalView() const;
    void runInPage(const QString &script) const;
    // Waits until the page asked for "/sync" after every message it was sent.
    bool pageSynced();

    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
    PortalServer m_Server;
    int m_Syncs = 0;
};

void tst_SessionPortalPane::initTestCase()
{
    m_Server.extraContent = EchoScript;
    QVERIFY(m_Server.listen(QHostAddress::LocalHost));
    m_Scenario
        = std::make_unique<Kelvo::Sim::Scenario>(*ServicesFixture::application()->getClient());
    QVERIFY(ServicesFixture::signIn(*m_Scenario, configuration(m_Server.serverPort()), peers(),
                                    ServicesFixture::teamContacts({Peer})));
}

QList<QJsonObject> tst_SessionPortalPane::echoes() const
{
    const QString prefix = QStringLiteral("GET /echo?");
    QList<QJsonObject> found;
    for (const QString &request : m_Server.requests) {
        if (!request.startsWith(prefix))
            continue;
        const QString query = request.mid(prefix.size()).section(QLatin1Char(' '), 0, 0);
        found << QJsonDocument::fromJson(QUrl::fromPercentEncoding(query.toLatin1()).toUtf8())
                     .object();
    }
    return found;
}

bool tst_SessionPortalPane::requested(const QString &path) const
{
    for (const QString &request : m_Server.requests) {
        if (request.startsWith(QStringLiteral("GET ") + path))
            return true;
    }
    return false;
}

CommunicationSession *tst_SessionPortalPane::outgoingCall()
{
    Kelvo::Controllers::CommsSessionController *controller
        = ServicesFixture::session()->commsSessionController();
    QSignalSpy created(controller, &Kelvo::Controllers::CommsSessionController::sessionCreated);
    if (!controller->createCall(PeerNumber, false) || !created.wait(10000))
        return nullptr;
    return created.first().first().value<CommunicationSession *>();
}

QQuickItem *tst_SessionPortalPane::sessionPortal() const
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick || !quick->isVisible())
            continue;
        if (QQuickItem *loader
            = findItem(quick->contentItem(), QStringLiteral("sessionPortalView")))
            return loader;
    }
    return nullptr;
}

QObject *tst_SessionPortalPane::portalView() const
{
    QQuickItem *loader = sessionPortal();
    return loader ? loader->property("item").value<QObject *>() : nullptr;
}

void tst_SessionPortalPane::runInPage(const QString &script) const
{
    QVERIFY(portalView());
    QVERIFY(QMetaObject::invokeMethod(portalView(), "runJavaScript",
                                      Q_ARG(QVariant, QVariant(script))));
}

bool tst_SessionPortalPane::pageSynced()
{
    const QString path = QStringLiteral("/sync%1").arg(++m_Syncs);
    runInPage(QStringLiteral("setTimeout(function () { send('%1'); }, 0)").arg(path));
    return QTest::qWaitFor([this, path] { return requested(path); }, 10000);
}

// The pane loads the configured page and sends it the call in progress; a
// hold is sent as a call event; once the page moved to another origin the
// next event does not reach it.
void tst_SessionPortalPane::paneTellsThePortalAboutTheCall()
{
    if (!Kelvo::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable())
        QSKIP("The portal loads only with a network");
    QPointer<CommunicationSession> session = outgoingCall();
    QVERIFY(session);
    // The program shows the session at once, its portal pane beside it.
    QTRY_VERIFY_WITH_TIMEOUT(portalView(), 30000);
    auto *uiData = qobject_cast<CommunicationSessionUiData *>(
        sessionPortal()->parentItem()->property("uiData").value<QObject *>());
    QVERIFY(uiData);
    auto *loader = qobject_cast<Utils::UrlLoader *>(uiData->getPlexaUrlLoader());
    QVERIFY(loader);
    QVERIFY(uiData->isPlexaEnabled());
    QVERIFY(uiData->isPlexaVisible());

    // The pane's page, with the portal's query, then the call.
    QTRY_VERIFY_WITH_TIMEOUT(requested(QStringLiteral("/pane?")), 30000);

    QTRY_VERIFY_WITH_TIMEOUT(!echoes().isEmpty(), 30000);
    const QJsonObject first = echoes().first();

    QCOMPARE(first.value("type").toString(), QStringLiteral("call"));
    QCOMPARE(first.value("subtype").toString(), QStringLiteral("callOutgoing"));
    QCOMPARE(first.value("remote_Number").toString(), PeerNumber);
    QCOMPARE(first.value("buddy_profile").toObject().value("name").toString(),
             QStringLiteral("Lars Berg"));

    // Answered by the peer, then held by the user.
    QTRY_COMPARE_WITH_TIMEOUT(int(session->getCall()->getCallState()), int(CallBasePtr::InACall),
                              10000);
    QVERIFY(pageSynced());
    const int beforeHold = echoes().size();
    session->getCall()->toggleHold();
    QTRY_VERIFY_WITH_TIMEOUT(echoes().size() > beforeHold
                                 && echoes().last().value("subtype").toString()
                                     == QStringLiteral("callHold"),
                             10000);
    QCOMPARE(echoes().last().value("remote_Number").toString(), PeerNumber);
    QCOMPARE(echoes().last().value("callerId").toString(), QStringLiteral("Lars Berg"));
    // The hold reaches the page once.
    QVERIFY(pageSynced());
    QCOMPARE(echoes().size(), beforeHold + 1);
    // A script error of the page is logged without the page's address.
    consoleLines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectConsoleLine);
    runInPage(QStringLiteral("setTimeout(function () { notDefinedAnywhere(); }, 0)"));
    const bool logged = QTest::qWaitFor(
        [] { return consoleLines().join('\n').contains(QLatin1String("notDefinedAnywhere")); },
        10000);
    qInstallMessageHandler(previous);
    QVERIFY(logged);
    const QString address = QStringLiteral("127.0.0.1:%1").arg(m_Server.serverPort());
    QVERIFY2(!consoleLines().join('\n').contains(address), qPrintable(consoleLines().join('\n')));
    const QString shot = QStringLiteral(PELLAM_SCREENSHOT_DIR "/session_portal_pane.png");
    QDir().mkpath(QFileInfo(shot).absolutePath());
    QVERIFY(sessionPortal()->window()->grabWindow().save(shot));
    qInfo("screenshot: %s", qPrintable(shot));

    // The page goes to another origin of the same server: resuming the call
    // changes the context, which the page there does not get.
    QSignalSpy changed(uiData, &CommunicationSessionUiData::contextualJsonChanged);
    runInPage(QStringLiteral("location.href = 'http://localhost:%1/elsewhere'")
                  .arg(m_Server.serverPort()));
    QTRY_VERIFY_WITH_TIMEOUT(requested(QStringLiteral("/elsewhere")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(portalView()->property("url").toUrl().host()
                                     == QStringLiteral("localhost")
                                 && !portalView()->property("loading").toBool(),
                             10000);
    QVERIFY(pageSynced());
    const int beforeResume = echoes().size();
    changed.clear();
    session->getCall()->toggleHold();
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 10000);
    QVERIFY(pageSynced());
    QCOMPARE(echoes().size(), beforeResume);
    QCOMPARE(loader->getUrl().host(), QStringLiteral("127.0.0.1"));
    session->getCall()->close();
}

PELLAM_SERVICES_TEST_MAIN(tst_SessionPortalPane)

#include "tst_session_portal_pane.moc"
