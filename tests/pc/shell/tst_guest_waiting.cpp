// Somebody waiting in the lobby of the user's own open room, in the full
// client on an X server of its own: the toast that asks the user, what its
// answer tells the server and what the server then holds, and when no toast
// is due (the room's participants already in view, the room in full screen,
// no own room open).
#include "Providers/factory.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Windows/communications_window_manager.h"
#include "event_settle.h"
#include "full_client_session.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/mainwindow.h"
#include "process_entry.h"
#include "xvfb_server.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickItemGrabResult>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace FullClientSession;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::Data::CommsSessionParticipant;
using QML::CommunicationNotification;

namespace {

// Depth-first search of the visual children, testing the item itself before its children, so the
// first match in childItems() order wins. A null item comes back as null, which lets callers pass
// a toast's root before it exists.
QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    if (!item || item->objectName() == objectName)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    return nullptr;
}

// The guest toasts that show.
QList<CommunicationNotification *> guestToasts()
{
    // The list is built anew on each call, so a QTRY_ macro around it sees toasts come and go.
    // Don't hold on to its pointers once a toast may have closed.
    QList<CommunicationNotification *> found;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        auto *toast = qobject_cast<CommunicationNotification *>(window);
        // A toast that still exists but is hidden counts as gone. Other window types drop out
        // because the cast gives null.
        if (toast && toast->isVisible()
            && toast->getType() == CommunicationNotification::GuestNotification)
            found.append(toast);
    }
    return found;
}

} // namespace

// All tests share one signed-in client and, once opened, one room. Qt Test runs the slots in the
// order they are declared, so state left by one test reaches the next.
class tst_GuestWaiting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    // Has to stay ahead of the tests that call openOwnRoom(), because it needs m_Room to be null
    // still.
    void noOwnRoomNoToast();
    void toastAnswerReachesTheLobby_data();
    void toastAnswerReachesTheLobby();
    void answerInTheParticipantsClosesTheToast();
    void participantsInViewRaiseNoToast();
    void fullScreenRoomShowsTheRequestItself();

private:
    QML::MainWindow *window() const { return application()->getMainWindow(); }
    Utils::CommunicationSessionUiData *roomUi() const;
    bool waiting(const QString &name, bool guest = true);
    CommsSessionParticipant *participant(const QString &name) const;
    QString address(const QString &name) const;
    void openOwnRoom();
    void saveScreenshot(CommunicationNotification *toast, const QString &name);

    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
    // Turns null by itself when the session is destroyed; openOwnRoom() then finds or starts a
    // room again instead of using a dangling pointer.
    QPointer<CommunicationSession> m_Room;
};

void tst_GuestWaiting::initTestCase()
{
    startAndSignIn(m_Scenario);
}

// Runs after each test and each data row. Leftover toasts would spoil the next count of toasts,
// and old journal entries the checks for exactly one request. The journal is cleared last, so
// requests made while the toasts close are dropped too. Participants are not removed here, which
// is why each test uses names of its own.
void tst_GuestWaiting::cleanup()
{
    for (CommunicationNotification *toast : guestToasts())
        toast->close();
    QTRY_VERIFY(guestToasts().isEmpty());
    m_Scenario->clearJournal();
}

Utils::CommunicationSessionUiData *tst_GuestWaiting::roomUi() const
{
    return application()
        ->getProvidersFactory()
        ->getCommunicationsWindowManager()
        ->getCommsUiDataForSession(m_Room);
}

// Sends the event to the simulated server. A refused event is logged with its reason and returned
// as false, so the QVERIFY around the call fails in the test itself.
bool tst_GuestWaiting::waiting(const QString &name, bool guest)
{
    QString error;
    const bool done = m_Scenario->dispatch(
        {{"kind", "guestWaiting"}, {"name", name}, {"guest", guest}}, &error);
    if (!done)
        qWarning("guestWaiting: %s", qPrintable(error));
    return done;
}

// Looks the participant up by display name on each call and returns the first match, so names must
// be unique in the room. Null means no room or nobody of that name yet; entries without a contact
// are skipped.
CommsSessionParticipant *tst_GuestWaiting::participant(const QString &name) const
{
    if (!m_Room)
        return nullptr;
    for (CommsSessionParticipant *each : m_Room->getParticipants()->participants())
        if (each->getContact() && each->getContact()->getDisplayName() == name)
            return each;
    return nullptr;
}

// Empty until the participant has appeared, and again after it has gone, so read it while the
// guest is in the list.
QString tst_GuestWaiting::address(const QString &name) const
{
    const CommsSessionParticipant *waiting = participant(name);
    return waiting && waiting->getContact() ? waiting->getContact()->jid() : QString();
}

// Can be called by each test: it returns at once while the room from an earlier test lives.
// Otherwise it adopts an own-room session the client already has, and starts one only if there is
// none.
void tst_GuestWaiting::openOwnRoom()
{
    if (m_Room)
        return;
    Kelvo::Sessions::SessionManagerBase *session = application()->getClient()->currentSession();
    Kelvo::MyRoom::Controller *room = session->myroomController();
    QTRY_VERIFY_WITH_TIMEOUT(room->isReady(), 30000);
    for (CommunicationSession *open : session->commsSessionController()->sessions())
        if (open->isOwnMyRoomSession())
            m_Room = open;
    if (!m_Room) {
        // The connection ends with this object, also when the wait below gives up, so sessions
        // created later cannot replace m_Room. It is made before startMyRoom() so that a session
        // created during that call is not missed.
        QObject receiver;
        QObject::connect(session->commsSessionController(),
                         &Kelvo::Controllers::CommsSessionController::sessionCreated, &receiver,
                         [this](CommunicationSession *created) { m_Room = created; });
        room->startMyRoom(QString());
        QTRY_VERIFY_WITH_TIMEOUT(m_Room, 30000);
    }
    QVERIFY(m_Room && m_Room->isOwnMyRoomSession());
    // The session exists before its window data and chat are ready. The tests use roomUi() without
    // a null check, so they depend on this wait.
    QTRY_VERIFY_WITH_TIMEOUT(roomUi(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_Room->chatActive(), 30000);
}

void tst_GuestWaiting::saveScreenshot(CommunicationNotification *toast, const QString &name)
{
    // The spy is set up before update(), so the frame it asks for cannot slip past. The wait is
    // only an upper bound of two seconds; the picture is taken either way.
    QSignalSpy frames(toast, &QQuickWindow::frameSwapped);
    toast->update();
    frames.wait(2000);
    // The whole screen: the toast in its corner above the main window.
    const QImage shot = toast->screen()->grabWindow(0).toImage();
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/guest_waiting_%1.png").arg(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// Before the user opened the own room the event reaches nobody: no toast,
// no participant, nothing asked of the server.
void tst_GuestWaiting::noOwnRoomNoToast()
{
    QVERIFY(!m_Room);
    QVERIFY(waiting(QStringLiteral("Early Bird")));
    // A toast that must not come cannot be waited for, so the negative checks follow
    // settleEvents().
    QVERIFY(settleEvents());
    QVERIFY(guestToasts().isEmpty());
    QVERIFY(
        FullClientSession::requestArguments(*m_Scenario, QStringLiteral("admitGuest")).isEmpty());
}

void tst_GuestWaiting::toastAnswerReachesTheLobby_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("guest");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("affiliation");
    QTest::newRow("guest accepted")
        << "Gina Guest" << true << "acceptButton"
        << "Gina Guest (guest) requests to join your room." << int(CommsSessionParticipant::Guest);
    QTest::newRow("member accepted")
        << "Mats Member" << false << "acceptButton"
        << "Mats Member requests to join your room." << int(CommsSessionParticipant::Member);
    // -1 stands for no affiliation: its sign alone makes the test expect accept to be false and
    // take the declined branch.
    QTest::newRow("guest declined") << "Olav Nord" << true << "declineButton"
                                    << "Olav Nord (guest) requests to join your room." << -1;
}

// The toast names the one waiting; its answer is journaled as admitGuest and
// the server then holds the admitted one in the room (leaving it is carried
// out) and no longer the declined one (nor its request: answering again is
// refused).
void tst_GuestWaiting::toastAnswerReachesTheLobby()
{
    QFETCH(QString, name);
    QFETCH(bool, guest);
    QFETCH(QString, button);
    QFETCH(QString, request);
    QFETCH(int, affiliation);
    openOwnRoom();
    // With the participants in view no toast would be raised, as participantsInViewRaiseNoToast()
    // checks.
    roomUi()->setInfoPaneVisible(false);
    QVERIFY(waiting(name, guest));
    QTRY_COMPARE(guestToasts().size(), 1);
    CommunicationNotification *toast = guestToasts().first();
    QTRY_VERIFY(findItem(toast->rootObject(), QStringLiteral("request")));
    QCOMPARE(findItem(toast->rootObject(), QStringLiteral("request"))->property("text").toString(),
             request);
    QTRY_VERIFY(participant(name));
    QCOMPARE(participant(name)->getChatAffiliation(),
             guest ? CommsSessionParticipant::GuestPending : CommsSessionParticipant::Pending);
    // Kept now because a declined guest leaves the list, after which address(name) would be empty.
    const QString jid = address(name);
    // section('@', 1) is the part after the at sign: for a room "me@host" the guest's address must
    // end in "@guest.host".
    QVERIFY(jid.endsWith(QLatin1String("@guest.") + m_Room->getAddress().section('@', 1)));
    if (QTest::currentDataTag() == QLatin1String("guest accepted"))
        saveScreenshot(toast, QStringLiteral("toast"));

    QQuickItem *answer = findItem(toast->rootObject(), button);
    QVERIFY(answer && answer->isVisible());
    // A real click at the button's centre in window coordinates: a button of 80 by 30 at (200,
    // 100) is clicked at (240, 115).
    QTest::mouseClick(
        toast, Qt::LeftButton, Qt::NoModifier,
        answer->mapToScene(QPointF(answer->width() / 2, answer->height() / 2)).toPoint());
    QTRY_VERIFY(guestToasts().isEmpty());
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("admitGuest")).size(), 1);
    const QJsonObject sent = requestArguments(*m_Scenario, QStringLiteral("admitGuest")).first();
    QCOMPARE(sent.value(QStringLiteral("jid")).toString(), jid);
    QCOMPARE(sent.value(QStringLiteral("accept")).toBool(), affiliation >= 0);
    QVERIFY(requestArguments(*m_Scenario, QStringLiteral("answerGuestRequest")).isEmpty());
    if (affiliation < 0) {
        QTRY_VERIFY(!participant(name));
        // The server holds no request any more: a second answer is refused.
        m_Room->handleNewGuestRequestAccepted(jid);
        // The same call sends admitGuest while the guest still waits, as the next test expects.
        // With the request gone it goes out as answerGuestRequest, so the two counts tell the
        // cases apart.
        QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("answerGuestRequest")).size(), 1);
        QVERIFY(settleEvents());
        QVERIFY(!participant(name));
        return;
    }
    QTRY_COMPARE(int(participant(name)->getChatAffiliation()), affiliation);
    // The server has the admitted one in the room: it can leave it.
    m_Scenario->participantLeft(name);
    QTRY_VERIFY(!participant(name));
}

// Answering in the room's participants closes that guest's toast.
void tst_GuestWaiting::answerInTheParticipantsClosesTheToast()
{
    openOwnRoom();
    roomUi()->setInfoPaneVisible(false);
    QVERIFY(waiting(QStringLiteral("Pia Lobby")));
    QVERIFY(waiting(QStringLiteral("Rune Lobby")));
    QTRY_COMPARE(guestToasts().size(), 2);
    // The toasts can show before the participant is found, and an empty address would answer
    // nobody.
    QTRY_VERIFY(!address(QStringLiteral("Pia Lobby")).isEmpty());
    m_Room->handleNewGuestRequestAccepted(address(QStringLiteral("Pia Lobby")));
    // Two toasts were open, so one remaining proves that the answer closed just the one with the
    // matching guest. The other is left for cleanup().
    QTRY_COMPARE(guestToasts().size(), 1);
    QCOMPARE(guestToasts().first()->getContact()->property("name").toString(),
             QStringLiteral("Rune Lobby"));
    QCOMPARE(requestArguments(*m_Scenario, QStringLiteral("admitGuest")).size(), 1);
    QTRY_COMPARE(participant(QStringLiteral("Pia Lobby"))->getChatAffiliation(),
                 CommsSessionParticipant::Guest);
}

// The room's tab current in the active main window with its participants
// open: the user sees the request there, no toast is raised.
void tst_GuestWaiting::participantsInViewRaiseNoToast()
{
    openOwnRoom();
    application()->getProvidersFactory()->getCommunicationsWindowManager()->showCommsUi(m_Room,
                                                                                        false);
    QTRY_VERIFY(roomUi()->isActiveTab());
    roomUi()->setInfoPaneVisible(true);
    window()->requestActivate();
    // Activation is asynchronous on X. The event must not be sent before the window is active, or
    // the request would not count as seen.
    QTRY_VERIFY(window()->isActive());
    QVERIFY(waiting(QStringLiteral("Siri Seen")));
    // Shows that the event did arrive, so the missing toast below is not just a late one.
    QTRY_VERIFY(participant(QStringLiteral("Siri Seen")));
    QVERIFY(settleEvents());
    QVERIFY(guestToasts().isEmpty());
}

// In full screen the room's view shows the request itself and no toast comes.
void tst_GuestWaiting::fullScreenRoomShowsTheRequestItself()
{
    openOwnRoom();
    application()->getProvidersFactory()->getCommunicationsWindowManager()->showCommsUi(m_Room,
                                                                                        false);
    QTRY_VERIFY(roomUi()->isActiveTab());
    // Hidden so that full screen alone, not the open participants, accounts for the missing toast.
    roomUi()->setInfoPaneVisible(false);
    window()->setFullscreen(true);
    QTRY_VERIFY(window()->isFullscreen());
    QSignalSpy inView(roomUi(),
                      &Utils::CommunicationSessionUiData::showGuestNotificationInFullScreen);
    QVERIFY(waiting(QStringLiteral("Tore Full")));
    QTRY_COMPARE(inView.size(), 1);
    QVERIFY(settleEvents());
    QVERIFY(guestToasts().isEmpty());
    // The window is shared, so it goes back to its normal state.
    window()->setFullscreen(false);
    QTRY_VERIFY(!window()->isFullscreen());
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    // Started before the application, which connects to the display when constructed, and declared
    // first so that it is destroyed last.
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    // A world file inherited from the environment must not replace the scenario of this test.
    qunsetenv("KELVO_WORLD_FILE");
    // The arguments are passed by hand because no application object exists yet to supply them.
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    tst_GuestWaiting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guest_waiting.moc"
