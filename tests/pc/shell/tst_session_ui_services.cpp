// What the communications window manager answers and does for a call of the
// full client, on an X server of its own: the server showing or hiding the
// call's web-portal pane, and the queries about the call's user interface
// (is it shown, can its controls be brought up, its dial pad).
#include "Providers/factory.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "full_client_session.h"
#include "libqml/components/mainwindow.h"
#include "process_entry.h"
#include "xvfb_server.h"

#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/setting/settings.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace FullClientSession;
using Kelvo::Setting::SettingKey;
using Utils::CommunicationSessionUiData;

namespace {

QQuickItem *findShown(QQuickItem *item, const QString &objectName)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findShown(child, objectName))
            return found;
    return nullptr;
}

} // namespace

class tst_SessionUiServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void serverShowsAndHidesThePortalPane_data();
    void serverShowsAndHidesThePortalPane();
    void portalEventForNoCallChangesNothing();
    void queriesOnUnknownCallsAnswerNo_data();
    void queriesOnUnknownCallsAnswerNo();
    void shownCallControlsAndDialpad();
    void hiddenCallIsBroughtUpOnlyOnRequest_data();
    void hiddenCallIsBroughtUpOnlyOnRequest();

private:
    Utils::CommunicationsWindowManager *manager() const
    {
        return application()->getProvidersFactory()->getCommunicationsWindowManager();
    }
    CommunicationSessionUiData *callUi() const;
    int callNumber() const;
    bool dispatch(const QJsonObject &event);
    bool portalShown() const;

    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_SessionUiServices::initTestCase()
{
    startAndSignIn(m_Scenario);
    m_Scenario->activeCall(QStringLiteral("lars.berg"));
    QTRY_VERIFY_WITH_TIMEOUT(callUi(), 30000);
    QTRY_VERIFY(callUi()->isUiVisible());
}

void tst_SessionUiServices::cleanupTestCase()
{
    m_Scenario->callEnded();
}

CommunicationSessionUiData *tst_SessionUiServices::callUi() const
{
    for (CommunicationSessionUiData *uiData : manager()->getAllCommsUiData())
        if (uiData->getSession() && uiData->getSession()->getCall())
            return uiData;
    return nullptr;
}

// The number the media engine knows the call by: the last part of its id.
int tst_SessionUiServices::callNumber() const
{
    return callUi()->getSession()->getCall()->getCallId().section('-', -1).toInt();
}

bool tst_SessionUiServices::dispatch(const QJsonObject &event)
{
    QString error;
    const bool done = m_Scenario->dispatch(event, &error);
    if (!done)
        qWarning("%s", qPrintable(error));
    return done;
}

bool tst_SessionUiServices::portalShown() const
{
    QQuickItem *pane
        = findShown(application()->getMainWindow()->contentItem(), QStringLiteral("rightPane"));
    return pane && pane->property("portalShown").toBool();
}

void tst_SessionUiServices::serverShowsAndHidesThePortalPane_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("show") << true;
    QTest::newRow("hide") << false;
}

// The pane follows the server, the choice is kept as the user's, and the
// call's UI is brought up.
void tst_SessionUiServices::serverShowsAndHidesThePortalPane()
{
    QFETCH(bool, visible);
    QSignalSpy shown(callUi(), qOverload<bool>(&CommunicationSessionUiData::showAndActivateWindow));
    QVERIFY(dispatch({{"kind", "plexaVisibility"}, {"visible", visible}}));
    QTRY_COMPARE(callUi()->isPlexaVisible(), visible);
    QTRY_COMPARE(portalShown(), visible);
    QCOMPARE(Kelvo::Setting::Settings(SettingKey::UserType, kDemoUser)
                 .value(SettingKey::SessionPlexaPaneOpen, !visible)
                 .toBool(),
             visible);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().first().toBool(), false);
    QVERIFY(callUi()->isUiVisible());
}

void tst_SessionUiServices::portalEventForNoCallChangesNothing()
{
    const bool before = callUi()->isPlexaVisible();
    QVERIFY(
        dispatch({{"kind", "plexaVisibility"}, {"call", "no-such-call"}, {"visible", !before}}));
    QTest::qWait(200);
    QCOMPARE(callUi()->isPlexaVisible(), before);
}

void tst_SessionUiServices::queriesOnUnknownCallsAnswerNo_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("callId");
    QTest::newRow("another number") << 1000 << 0;
    QTest::newRow("negative") << 0 << -1;
}

void tst_SessionUiServices::queriesOnUnknownCallsAnswerNo()
{
    QFETCH(int, offset);
    QFETCH(int, callId);
    const int id = offset ? callNumber() + offset : callId;
    QVERIFY(!manager()->getCommsUiDataForCallId(id));
    QVERIFY(!manager()->isCallUiVisible(id));
    QVERIFY(!manager()->ensureCommunicationControlsAreVisible(id, true));
    QVERIFY(!manager()->activateDialpad(id));
    QVERIFY(!callUi()->isDialpadVisible());
}

// The call's tab shows: its controls are in view (and come forward when
// asked), its dial pad opens.
void tst_SessionUiServices::shownCallControlsAndDialpad()
{
    const int id = callNumber();
    QCOMPARE(manager()->getCommsUiDataForCallId(id), callUi());
    QVERIFY(manager()->isCallUiVisible(id));
    QSignalSpy shown(callUi(), qOverload<bool>(&CommunicationSessionUiData::showAndActivateWindow));
    QVERIFY(manager()->ensureCommunicationControlsAreVisible(id, false));
    QCOMPARE(shown.size(), 0);
    QVERIFY(manager()->ensureCommunicationControlsAreVisible(id, true));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().first().toBool(), true);
    QVERIFY(manager()->activateDialpad(id));
    QVERIFY(callUi()->isDialpadVisible());
    QTRY_VERIFY(
        findShown(application()->getMainWindow()->contentItem(), QStringLiteral("dialpadDisplay")));
    callUi()->setDialpadVisible(false);
}

void tst_SessionUiServices::hiddenCallIsBroughtUpOnlyOnRequest_data()
{
    QTest::addColumn<bool>("showOutgoing");
    QTest::addColumn<bool>("activate");
    QTest::addColumn<bool>("expected");
    QTest::newRow("not asked") << true << false << false;
    QTest::newRow("asked, sessions shown") << true << true << true;
    QTest::newRow("asked, audio call not shown") << false << true << false;
}

// An audio call whose UI is hidden: only a request brings it up, and only
// when the configuration shows sessions at once (item 109).
void tst_SessionUiServices::hiddenCallIsBroughtUpOnlyOnRequest()
{
    QFETCH(bool, showOutgoing);
    QFETCH(bool, activate);
    QFETCH(bool, expected);
    QVERIFY(dispatch(
        {{"kind", "configUpdated"}, {"configuration", QJsonObject{{"109", showOutgoing}}}}));
    QTest::qWait(100);
    const int id = callNumber();
    QVERIFY(callUi()->getSession()->isOnlyAudioCall());
    callUi()->setUiVisible(false);
    QCOMPARE(manager()->ensureCommunicationControlsAreVisible(id, activate), expected);
    QVERIFY(!manager()->isCallUiVisible(id));
    QVERIFY(!manager()->activateDialpad(id));
    callUi()->setUiVisible(true);
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    qunsetenv("KELVO_WORLD_FILE");
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    tst_SessionUiServices test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_session_ui_services.moc"
