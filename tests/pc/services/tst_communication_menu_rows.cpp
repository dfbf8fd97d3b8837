// The menu rows of a communication on a signed-in client: the participant
// rows of one participant's store, and the communication rows of a session's
// store with its QML enablers.
#include "services_fixture.h"

#include "Utils/Actions/participant_menu_actions.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <kelvo/configuration/config.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/brisk_handler.h>
#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/log_capture.h>

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <memory>

using Kelvo::Contacts::IContact;
using Kelvo::Controllers::ChatInterface;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::Data::CommsSessionParticipant;
using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Setting::Settings;
using Kelvo::Webcollab::WebcollabNew;
using Quor::Core::Logging::LogCapture;
using Utils::CommunicationSessionUiData;
using Utils::MenuActionStore;
using Utils::Menu::LayoutItem;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using namespace Utils::MenuBar;

namespace {

// Peer is the address of each session made here and the number of the calls from makeCall().
// OtherJid is the Jid of the second participant in makeRoom(), so a kick request has to name it.
const QString Peer = QStringLiteral("bo@test.example");
const QString Room = QStringLiteral("room1@rooms.test.example");
const QString OtherJid = QStringLiteral("other@test.example");

// The product variant for the lifetime of the object.
class RunMode
{
public:
    // The old value is read in the initialiser list, before the body overwrites the variable. The
    // object has to be a named local: a temporary would end with its own statement, and the code
    // after it would run under the former variant.
    explicit RunMode(Settings::RunMode mode)
        : m_Previous(qgetenv("KELVO_RUN_MODE"))
    {
        qputenv("KELVO_RUN_MODE", QByteArray::number(int(mode)));
    }
    // Puts back the value found at construction. Nested objects work as long as they end in
    // reverse order, which locals do.
    ~RunMode() { qputenv("KELVO_RUN_MODE", m_Previous); }

private:
    const QByteArray m_Previous;
};

// What the enabler reads as its window: full screen or not.
class CommsWindow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isFullscreen READ isFullscreen NOTIFY isFullscreenChanged)
    Q_PROPERTY(QString languageChangeProperty READ languageChangeProperty CONSTANT)

public:
    bool isFullscreen() const { return m_Fullscreen; }
    // The property is CONSTANT, so a binding that reads it is not evaluated again on its account.
    QString languageChangeProperty() const { return QString(); }
    // Invokable, because the window reaches QML only as the context property "rootWindow". This is
    // the one writer of the state, so a row that changes isFullscreen() must have ended up here.
    Q_INVOKABLE void setFullscreen(bool fullscreen)
    {
        if (m_Fullscreen == fullscreen)
            return;
        // Stored before the signal goes out: bindings run during the emit and read the property
        // again, so the other order would show them the old value.
        m_Fullscreen = fullscreen;
        emit isFullscreenChanged();
    }

signals:
    void isFullscreenChanged();

private:
    bool m_Fullscreen = false;
};

// Makes a session with the fixed id "s1" and the address Peer. liveMeeting matters twice: it goes
// into the session, and Communication::open() picks the run mode from the session's answer to it.
// The owner ends the session, so callers don't delete it.
CommunicationSession *makeSession(QObject *owner, bool liveMeeting, bool myRoom = false)
{
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("s1");
    info.address = Peer;
    info.liveMeeting = liveMeeting;
    info.myRoom = myRoom;
    auto *session = new CommunicationSession(info, nullptr, owner);
    // The configuration of the signed-in session, as its controller gives
    // every session it makes.
    session->setConfig(ServicesFixture::application()->getConfig());
    return session;
}

// Returns a call that is already InACall, so handing it to setCall() puts the session into a
// running call without any dialling. It has no executive or diversion data;
// transferToExecutiveFollowsTheCall() builds its own call for that reason.
CallBasePtr *makeCall(CallBasePtr::CallType type)
{
    CallBasePtr::Info info;
    info.callId = QStringLiteral("c1");
    info.phoneNumber = Peer;
    info.type = type;
    auto *call = new CallBasePtr(info);
    call->setCallState(CallBasePtr::InACall);
    return call;
}

// A room with its chat, the user's own participant and one other.
CommsSessionParticipant *makeRoom(CommunicationSession *session, int ownAffiliation)
{
    // The own affiliation goes to both the chat and the own participant, so the two can't disagree
    // about what the user may do.
    session->setGroup(true);
    session->setChat(new ChatInterface({Room, true, false, ownAffiliation}));
    // The own participant has id 1 and no contact; the other one has id 2 and a contact. The tests
    // rely on these ids, for example when they expect "2" among the ids of the dismiss row.
    auto *own = new CommsSessionParticipant(1, nullptr, true);
    own->setChatAffiliation(CommsSessionParticipant::ChatAffiliation(ownAffiliation));
    session->getParticipants()->addParticipant(own);
    auto *contact = new IContact(2, session);
    // The Jid is what ties the participant to the server's view of the room: dismissNamesTheRoom()
    // expects the kick to carry this address and not the id 2.
    contact->setPropertyValue(Kelvo::Contacts::Properties::Jid, OtherJid);
    auto *other = new CommsSessionParticipant(2, contact, false);
    session->getParticipants()->addParticipant(other);
    // Handed back so that a test can set affiliation and state before it builds a menu store over
    // the participant. The affiliation is not set here.
    return other;
}

// Server configuration: 97 conference moderation, 102 call transfer, 114
// audio calls, 146 chat, 347 screen share, 352 participant shares, 372 chat
// and presence service, 401 participants whatever their state, 470
// executives.
QMap<int, QVariant> configuration(bool participantsWhateverState)
{
    // Item 401 is the one value that varies. The map is handed over at sign-in, so a test that
    // needs the other value has to sign in again, as participantRowsVisibility() does.
    return {{97, true},  {102, true}, {114, true}, {146, true},
            {347, true}, {352, true}, {372, true}, {401, participantsWhateverState},
            {470, true}};
}

// The messages of the Qt log while it lives, the QML log among them.
class QtLogCapture
{
public:
    // A Qt message handler is a plain function without an object, hence the static members. Only
    // one instance may live at a time: a second one would get handle() itself back as the previous
    // handler, and handle() would then call itself without end.
    QtLogCapture() { s_Previous = qInstallMessageHandler(&QtLogCapture::handle); }
    ~QtLogCapture()
    {
        // The old handler goes back first, so no message can still be added once the list is
        // cleared. Clearing matters because the list is static and would carry over to the next
        // capture.
        qInstallMessageHandler(s_Previous);
        s_Messages.clear();
    }
    bool contains(const QString &text) const
    {
        // Looks for a part of a message, so callers can leave out whatever surrounds the text they
        // expect.
        return std::any_of(s_Messages.cbegin(), s_Messages.cend(),
                           [&text](const QString &message) { return message.contains(text); });
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Each message is kept and then passed on, so the test's normal log stays complete while a
        // capture is active.
        s_Messages.append(message);
        if (s_Previous)
            s_Previous(type, context, message);
    }

    static QtMessageHandler s_Previous;
    static QStringList s_Messages;
};

QtMessageHandler QtLogCapture::s_Previous = nullptr;
QStringList QtLogCapture::s_Messages;

// Counts the journal entries of one request whose arguments contain all of args. Further arguments
// of an entry are ignored, and empty args match each entry of that name. With two "share" entries,
// op "pause" and op "stop", asking for op "pause" gives 1 and asking without args gives 2.
int journalCount(const Kelvo::Sim::Scenario &scenario, const QString &request,
                 const QJsonObject &args = QJsonObject())
{
    int count = 0;
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.value(QStringLiteral("request")).toString() != request)
            continue;
        const QJsonObject entryArgs = entry.value(QStringLiteral("args")).toObject();
        bool matches = true;
        // A key the entry lacks yields an undefined value, which differs from the text or array
        // asked for, so the entry is not counted.
        for (auto it = args.constBegin(); it != args.constEnd(); ++it)
            matches = matches && entryArgs.value(it.key()) == it.value();
        count += matches ? 1 : 0;
    }
    return count;
}

// One communication with its UI data, its menu bar and the enabler that
// the communication's QML holds.
struct Communication
{
    // Of the client, so that the session and its call reach the client's server.
    QObject owner{ServicesFixture::application()->getClient()};
    // Null until open(). Members are destroyed in reverse order: enabler, context, engine and
    // window go first, and the owner with the session and the UI data goes last. QML therefore
    // never outlives the objects it reads; keep this order when adding members.
    CommunicationSession *session = nullptr;
    // Made in open() with the owner as parent, so it is not deleted here.
    CommunicationSessionUiData *uiData = nullptr;
    CommsWindow window;
    QQmlEngine engine;
    // Declared after the engine because a context must be gone before its engine, and before the
    // enabler, which was created in it.
    std::unique_ptr<QQmlContext> context;
    std::unique_ptr<QObject> enabler;

    // The session is made by the caller, with the owner as parent.
    bool open(CommunicationSession *communication)
    {
        // Sets up the UI data first and then the QML enabler over it. Whatever a test wants the
        // enabler to see from the start, such as participants or a share, has to be on the session
        // before this call; later changes test that the rows follow.
        session = communication;
        // Holds only until open() returns, so the variant applies while the UI data and the
        // enabler are built, not when a test triggers a row afterwards.
        const RunMode mode(session->isLiveMeetingSession() ? Settings::LiveMeeting
                                                           : Settings::FullClient);
        auto *application = ServicesFixture::application();
        uiData = new CommunicationSessionUiData(session, application->getProvidersFactory(),
                                                ServicesFixture::session(), nullptr, &owner);
        // Must come before the component is loaded, since the imports of the QML file are resolved
        // at that point.
        engine.addImportPath(QStringLiteral("qrc:/modules"));
        context = std::make_unique<QQmlContext>(engine.rootContext());
        // Both names have to exist before create(), because the enabler's bindings are evaluated
        // for the first time during creation.
        context->setContextProperty(QStringLiteral("commsSessionUiData"), uiData);
        context->setContextProperty(QStringLiteral("rootWindow"), &window);
        QQmlComponent component(
            &engine, QUrl(QStringLiteral("qrc:/modules/Tarvent/Utils/ActionsEnabler.qml")));
        // The caller of create() owns the object, so it goes into the unique_ptr. On failure it is
        // null, and the warning below carries the QML errors, as the caller sees nothing but
        // false.
        enabler.reset(component.create(context.get()));
        if (!enabler)
            qWarning("%s", qPrintable(component.errorString()));
        return enabler != nullptr;
    }

    // Needs a successful open(), since uiData is null before it. The tests check the returned
    // pointers before they use them.
    MenuItem *row(ActionId::Value id) const { return uiData->getMenuBarHandler()->getMenuItem(id); }
};

} // namespace

class tst_CommunicationMenuRows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, but init() before each test function and before each data
    // row.
    void initTestCase();
    void init();
    void participantRowsVisibility_data();
    void participantRowsVisibility();
    void dismissAfterTheShareWentDoesNothing();
    void dismissNamesTheRoom();
    void fullScreenRowsAlternate();
    void audioRowsAlternate();
    void endMeetingOnlyForTheOwner_data();
    void endMeetingOnlyForTheOwner();
    void sharingRowsFollowTheShareEnabler();
    void stopParticipantShareNamesTheFloorHolder();
    void conferenceStartLogged();
    void participantsPaneRowsToggle();
    void myRoomRowsFollowTheEnabler();
    void startShareOpensTheSelectorOrShares_data();
    void startShareOpensTheSelectorOrShares();
    void transferToExecutiveFollowsTheCall_data();
    void transferToExecutiveFollowsTheCall();

private:
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
    // The value of item 401 used at the last sign-in. It starts as false to match initTestCase()
    // and must change together with each new sign-in, or a data row would run under the wrong
    // configuration.
    bool m_ParticipantsWhateverState = false;
};

void tst_CommunicationMenuRows::initTestCase()
{
    // The scenario has to exist before the sign-in, which takes it as an argument. If a check
    // fails here, Qt Test skips the test functions, so they can count on a signed-in client.
    m_Scenario
        = std::make_unique<Kelvo::Sim::Scenario>(*ServicesFixture::application()->getClient());
    QVERIFY(ServicesFixture::signIn(*m_Scenario, configuration(false)));
}

void tst_CommunicationMenuRows::init()
{
    m_Scenario->setLatency(0);
    // With an empty journal at the start of each data row, the tests can compare with absolute
    // counts such as 1 or 0.
    m_Scenario->clearJournal();
}

// Own affiliation and the participant's, My Room, configuration item 401
// and the lowest bit of the participant's state decide the three rows.
void tst_CommunicationMenuRows::participantRowsVisibility_data()
{
    // The first five columns are inputs. The last three are the expected visibility and are never
    // fetched by name in the test: QTEST reads them itself.
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("participant");
    QTest::addColumn<bool>("myRoom");
    QTest::addColumn<bool>("item401");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("dismiss");
    QTest::addColumn<bool>("promote");
    QTest::addColumn<bool>("demote");

    using P = CommsSessionParticipant;
    // The states here are 1 and so odd, which leaves the decision to the affiliations. An owner
    // may dismiss and promote a member, while a moderator is offered demotion instead; the two
    // rows never show together.
    QTest::newRow("owner, member")
        << int(P::Owner) << int(P::Member) << false << false << 1 << true << true << false;
    QTest::newRow("owner, moderator")
        << int(P::Owner) << int(P::Moderator) << false << false << 1 << true << false << true;
    // Another owner can't be touched, and neither can somebody who is still pending, even by an
    // owner.
    QTest::newRow("owner, owner") << int(P::Owner) << int(P::Owner) << false << false << 1 << false
                                  << false << false;
    QTest::newRow("owner, pending")
        << int(P::Owner) << int(P::Pending) << false << false << 1 << false << false << false;
    QTest::newRow("owner, guest pending")
        << int(P::Owner) << int(P::GuestPending) << false << false << 1 << false << false << false;
    // A moderator may dismiss members but not change anybody's rank, and has no row at all for a
    // fellow moderator.
    QTest::newRow("moderator, member")
        << int(P::Moderator) << int(P::Member) << false << false << 1 << true << false << false;
    QTest::newRow("moderator, moderator")
        << int(P::Moderator) << int(P::Moderator) << false << false << 1 << false << false << false;
    QTest::newRow("member, member")
        << int(P::Member) << int(P::Member) << false << false << 1 << false << false << false;
    // My Room takes away promotion and demotion but leaves dismissal, even for an owner.
    QTest::newRow("owner, member, My Room")
        << int(P::Owner) << int(P::Member) << true << false << 1 << true << false << false;
    QTest::newRow("owner, moderator, My Room")
        << int(P::Owner) << int(P::Moderator) << true << false << 1 << true << false << false;
    // State 2 is binary 10, so its lowest bit is 0 and all rows are hidden although owner and
    // moderator would allow two. The next data row differs only in item 401, which brings those
    // two back.
    QTest::newRow("state even, 401 off")
        << int(P::Owner) << int(P::Moderator) << false << false << 2 << false << false << false;
    QTest::newRow("state even, 401 on")
        << int(P::Owner) << int(P::Moderator) << false << true << 2 << true << false << true;
    // State 3 is binary 11: the lowest bit is set, so the higher bit doesn't hide anything.
    QTest::newRow("state odd, 401 on")
        << int(P::Owner) << int(P::Member) << false << true << 3 << true << true << false;
}

void tst_CommunicationMenuRows::participantRowsVisibility()
{
    QFETCH(int, own);
    QFETCH(int, participant);
    QFETCH(bool, myRoom);
    QFETCH(bool, item401);
    QFETCH(int, state);
    // Lives to the end of the function, so the store is built and the rows are read under the same
    // variant.
    const RunMode mode(Settings::FullClient);
    // Signs in again only when item 401 changes. In the order of the data that happens once, at
    // "state even, 401 on"; the last data row finds the value already in place. The member is
    // updated after the check, so a failed sign-in isn't remembered as done.
    if (item401 != m_ParticipantsWhateverState) {
        QVERIFY(ServicesFixture::signIn(*m_Scenario, configuration(item401)));
        m_ParticipantsWhateverState = item401;
    }
    QObject owner(ServicesFixture::application()->getClient());
    CommunicationSession *session = makeSession(&owner, false, myRoom);
    CommsSessionParticipant *other = makeRoom(session, own);
    // Affiliation and state are set before the rows are populated, so the rows are wired for the
    // final values.
    other->setChatAffiliation(CommsSessionParticipant::ChatAffiliation(participant));
    other->setState(state);
    auto *actions = new Utils::Actions::ParticipantMenuActions(
        session, &owner, nullptr, nullptr, ServicesFixture::application()->getServices());
    auto *store = new MenuActionStore(nullptr, actions, session, false, nullptr, other);
    auto *menu = new MenuModel(store, WindowContext::ECommsWindow);
    // A store makes its rows as a menu is populated, so the three are added one by one here
    // instead of loading a whole menu bar layout.
    for (ActionId::Value id : {ActionId::EDismissParticipant, ActionId::EPromoteToModerator,
                               ActionId::EDemoteFromModerator})
        store->populateMenu(menu,
                            LayoutItem(WindowContext::ECommsWindow, ItemType::EMenuBarAction, id));

    // QTEST compares with the column of that name in the current data row.
    QTEST(store->getMenuItem(ActionId::EDismissParticipant)->isVisible(), "dismiss");
    QTEST(store->getMenuItem(ActionId::EPromoteToModerator)->isVisible(), "promote");
    QTEST(store->getMenuItem(ActionId::EDemoteFromModerator)->isVisible(), "demote");
    // Checked for each data row, also where the dismiss row is hidden: the row's data is filled in
    // whatever its visibility.
    QCOMPARE(store->getMenuItem(ActionId::EDismissParticipant)->property("roomJid").toString(),
             Room);
    QCOMPARE(store->getMenuItem(ActionId::EDismissParticipant)->property("participantids"),
             QVariant(QStringList{QStringLiteral("2")}));
}

// The share that the row named at wiring time is gone: dismissing does
// nothing and asks the server for nothing.
void tst_CommunicationMenuRows::dismissAfterTheShareWentDoesNothing()
{
    const RunMode mode(Settings::FullClient);
    QObject owner(ServicesFixture::application()->getClient());
    CommunicationSession *session = makeSession(&owner, false);
    CommsSessionParticipant *other = makeRoom(session, CommsSessionParticipant::Owner);
    // The share has to be there before the row is populated, since the row takes hold of it at
    // that point.
    session->setWebCollab(new WebcollabNew(QStringLiteral("w1"), QString(), true));
    auto *actions = new Utils::Actions::ParticipantMenuActions(
        session, &owner, nullptr, nullptr, ServicesFixture::application()->getServices());
    auto *store = new MenuActionStore(nullptr, actions, session, false, nullptr, other);
    auto *menu = new MenuModel(store, WindowContext::ECommsWindow);
    store->populateMenu(menu,
                        LayoutItem(WindowContext::ECommsWindow, ItemType::EMenuBarAction,
                                   ActionId::EDismissParticipant));
    MenuItem *dismiss = store->getMenuItem(ActionId::EDismissParticipant);

    // Deleting the share makes the session forget it, which the next line confirms. The row still
    // exists and can be triggered, and that is the case under test.
    delete session->getWebCollab();
    QVERIFY(!session->getWebCollab());
    // Started just before the trigger, so a message from the set-up can't satisfy the check below.
    LogCapture capture;
    emit dismiss->triggered(false);
    // Gives queued work a chance to run, because a request sent late would otherwise slip past the
    // count of 0.
    QCoreApplication::processEvents();
    // The message proves that the trigger reached the action and stopped there. Without it, a row
    // that isn't connected to anything would also give a count of 0.
    QVERIFY(capture.contains(QStringLiteral("webcollab failed. Returning from failed assertion")));
    QCOMPARE(journalCount(*m_Scenario, QStringLiteral("moderateParticipants")), 0);
}

// The counterpart to the case above: the same set-up without a share, where dismissing goes
// through to the server.
void tst_CommunicationMenuRows::dismissNamesTheRoom()
{
    const RunMode mode(Settings::FullClient);
    QObject owner(ServicesFixture::application()->getClient());
    CommunicationSession *session = makeSession(&owner, false);
    CommsSessionParticipant *other = makeRoom(session, CommsSessionParticipant::Owner);
    auto *actions = new Utils::Actions::ParticipantMenuActions(
        session, &owner, nullptr, nullptr, ServicesFixture::application()->getServices());
    auto *store = new MenuActionStore(nullptr, actions, session, false, nullptr, other);
    auto *menu = new MenuModel(store, WindowContext::ECommsWindow);
    store->populateMenu(menu,
                        LayoutItem(WindowContext::ECommsWindow, ItemType::EMenuBarAction,
                                   ActionId::EDismissParticipant));

    emit store->getMenuItem(ActionId::EDismissParticipant)->triggered(false);
    // The request arrives asynchronously, hence the retrying comparison. The participants are
    // compared as a whole array, so exactly the one other participant may be named.
    QTRY_COMPARE(journalCount(*m_Scenario, QStringLiteral("moderateParticipants"),
                              {{QStringLiteral("op"), QStringLiteral("kick")},
                               {QStringLiteral("room"), Room},
                               {QStringLiteral("participants"), QJsonArray{OtherJid}}}),
                 1);
}

void tst_CommunicationMenuRows::fullScreenRowsAlternate()
{
    Communication communication;
    QVERIFY(communication.open(makeSession(&communication.owner, true)));
    MenuItem *enter = communication.row(ActionId::EEnterFullScreen);
    MenuItem *exit = communication.row(ActionId::EExitFullScreen);
    // Guards the lines below, which use both pointers at once.
    QVERIFY(enter && exit);
    QCOMPARE(enter->getText(), QStringLiteral("Enter Full Screen"));
    QCOMPARE(exit->getText(), QStringLiteral("Exit Full Screen"));

    QVERIFY(enter->isVisible());
    QVERIFY(!exit->isVisible());
    // The row reaches the window's setFullscreen(), and the new state comes back to the rows
    // through the property's change signal. All of it happens within the emit, so no waiting is
    // needed.
    emit enter->triggered(false);
    QVERIFY(communication.window.isFullscreen());
    QVERIFY(!enter->isVisible());
    QVERIFY(exit->isVisible());
    // Back the other way, which shows that the rows follow the window in both directions and not
    // just the first change.
    emit exit->triggered(false);
    QVERIFY(!communication.window.isFullscreen());
    QVERIFY(enter->isVisible());
}

// Connect shows without a call, Disconnect with one; the same call action
// of the session ends the call.
void tst_CommunicationMenuRows::audioRowsAlternate()
{
    Communication communication;
    QVERIFY(communication.open(makeSession(&communication.owner, true)));
    MenuItem *connectAudio = communication.row(ActionId::EConnectAudioCall);
    MenuItem *disconnectAudio = communication.row(ActionId::EDisconnectAudioCall);
    QVERIFY(connectAudio && disconnectAudio);
    QCOMPARE(connectAudio->getText(), QStringLiteral("Connect Audio"));
    QCOMPARE(disconnectAudio->getText(), QStringLiteral("Disconnect Audio"));
    QVERIFY(connectAudio->isVisible());
    QVERIFY(connectAudio->isEnabled());
    QVERIFY(!disconnectAudio->isVisible());

    // The call is already running when it is set, so the rows must switch on the session's change
    // alone, without a round trip to the server.
    communication.session->setCall(makeCall(CallBasePtr::Audio));
    QVERIFY(!connectAudio->isVisible());
    QVERIFY(disconnectAudio->isVisible());

    emit disconnectAudio->triggered(false);
    // Ending the call takes a while, so this waits for it to leave the session. By then the rows
    // have to be right at once.
    QTRY_VERIFY(!communication.session->getCall());
    QVERIFY(connectAudio->isVisible());
    QVERIFY(!disconnectAudio->isVisible());
}

void tst_CommunicationMenuRows::endMeetingOnlyForTheOwner_data()
{
    QTest::addColumn<int>("affiliation");
    QTest::addColumn<bool>("visible");
    QTest::newRow("owner") << int(CommsSessionParticipant::Owner) << true;
    QTest::newRow("moderator") << int(CommsSessionParticipant::Moderator) << false;
    QTest::newRow("member") << int(CommsSessionParticipant::Member) << false;
}

void tst_CommunicationMenuRows::endMeetingOnlyForTheOwner()
{
    QFETCH(int, affiliation);
    QFETCH(bool, visible);
    Communication communication;
    // Makes only the own participant, without a room or chat, and adds it before open(). The
    // affiliation of that participant is what decides the row.
    CommunicationSession *session = makeSession(&communication.owner, true);
    auto *own = new CommsSessionParticipant(1, nullptr, true);
    own->setChatAffiliation(CommsSessionParticipant::ChatAffiliation(affiliation));
    session->getParticipants()->addParticipant(own);
    QVERIFY(communication.open(session));
    MenuItem *endMeeting = communication.row(ActionId::EEndMeeting);
    QVERIFY(endMeeting);
    QCOMPARE(endMeeting->isVisible(), visible);
    // A hidden row is not triggered. Only the owner's data row goes on to check that the
    // conference is closed, with exactly one request.
    if (!visible)
        return;
    emit endMeeting->triggered(false);
    QTRY_COMPARE(journalCount(*m_Scenario, QStringLiteral("closeConference")), 1);
}

// The rows show what the share enabler allows; pausing goes to the server
// and the rows follow the paused share.
void tst_CommunicationMenuRows::sharingRowsFollowTheShareEnabler()
{
    Communication communication;
    CommunicationSession *session = makeSession(&communication.owner, false);
    session->setXmppConnected(true);
    session->setShareHandler(new Kelvo::Controllers::BriskHandler(session, true, true));
    auto *share = new WebcollabNew(QStringLiteral("w1"), QString(), true);
    // The state is set directly on the share, so nothing is journaled for it and the pause counted
    // below is the row's own.
    share->setState(WebcollabNew::Sharing);
    session->setWebCollab(share);
    // Opened once connection, handler and share are all in place, so the first visibility checks
    // see a share that is already running.
    QVERIFY(communication.open(session));
    MenuItem *pause = communication.row(ActionId::EPauseShare);
    MenuItem *resume = communication.row(ActionId::EResumeShare);
    MenuItem *stop = communication.row(ActionId::EStopShare);
    QVERIFY(pause && resume && stop);
    QVERIFY(pause->isVisible());
    QVERIFY(!resume->isVisible());
    QVERIFY(stop->isVisible());

    emit pause->triggered(false);
    // The share changes state when the answer arrives, hence the wait. The journal is read after
    // it and must hold a single pause.
    QTRY_COMPARE(share->getState(), WebcollabNew::SharePaused);
    QCOMPARE(journalCount(*m_Scenario, QStringLiteral("share"),
                          {{QStringLiteral("op"), QStringLiteral("pause")}}),
             1);
    QVERIFY(!pause->isVisible());
    QVERIFY(resume->isVisible());

    // Returns to Sharing, so that stopping is tried on a running share and not on a paused one.
    emit resume->triggered(false);
    QTRY_COMPARE(share->getState(), WebcollabNew::Sharing);
    emit stop->triggered(false);
    // Stopping leaves the share in place in the state Joined, so the pointer can still be read,
    // and the sharing rows disappear because of that state.
    QTRY_COMPARE(share->getState(), WebcollabNew::Joined);
    QCOMPARE(journalCount(*m_Scenario, QStringLiteral("share"),
                          {{QStringLiteral("op"), QStringLiteral("stop")}}),
             1);
    QVERIFY(!pause->isVisible());
    QVERIFY(!stop->isVisible());
}

void tst_CommunicationMenuRows::stopParticipantShareNamesTheFloorHolder()
{
    Communication communication;
    CommunicationSession *session = makeSession(&communication.owner, false);
    auto *share = new WebcollabNew(QStringLiteral("w1"), QString(), true);
    // Set before open() to test the initial text; the later change tests that the text follows.
    share->setFloorHolder(QStringLiteral("ann@test.example"));
    session->setWebCollab(share);
    QVERIFY(communication.open(session));
    MenuItem *stopParticipant = communication.row(ActionId::EStopParticipantShare);
    QVERIFY(stopParticipant);
    QCOMPARE(stopParticipant->getText(), QStringLiteral("&End Ann Lind's Share"));
    share->setFloorHolder(QStringLiteral("cy@test.example"));
    QCOMPARE(stopParticipant->getText(), QStringLiteral("&End cy@test.example's Share"));
}

void tst_CommunicationMenuRows::conferenceStartLogged()
{
    Communication communication;
    CommunicationSession *session = makeSession(&communication.owner, false);
    QVERIFY(communication.open(session));
    // Starts after open(), so a message from building the UI data can't be taken for the one
    // expected here.
    QtLogCapture capture;
    // The first argument starts the conference, as the logged text shows. The second one chooses
    // between the rows: false offers the lock, true offers the unlock.
    session->setMeetMeConference(true, false);
    QVERIFY(capture.contains(QStringLiteral("meetMeConferenceStarted:true")));
    MenuItem *lock = communication.row(ActionId::ELockAudioConference);
    MenuItem *unlock = communication.row(ActionId::EUnlockAudioConference);
    QVERIFY(lock && unlock);
    QVERIFY(lock->isVisible());
    QVERIFY(!unlock->isVisible());
    session->setMeetMeConference(true, true);
    QVERIFY(!lock->isVisible());
    QVERIFY(unlock->isVisible());
}

// Both rows toggle the participants pane; the enabler shows the one that applies.
void tst_CommunicationMenuRows::participantsPaneRowsToggle()
{
    Communication communication;
    CommunicationSession *session = makeSession(&communication.owner, false);
    // The participants are there before open(), and the pane is then visible from the start. That
    // is why the hide row is the first one to show.
    makeRoom(session, CommsSessionParticipant::Owner);
    QVERIFY(communication.open(session));
    QVERIFY(communication.uiData->isInfoPaneVisible());
    MenuItem *view = communication.row(ActionId::EViewParticipants);
    MenuItem *hide = communication.row(ActionId::EHideParticipants);
    QVERIFY(view && hide);
    QVERIFY(!view->isVisible());
    QVERIFY(hide->isVisible());
    // The pane changes during the emit, so state and rows are checked without waiting.
    emit hide->triggered(false);
    QVERIFY(!communication.uiData->isInfoPaneVisible());
    QVERIFY(view->isVisible());
    QVERIFY(!hide->isVisible());
    emit view->triggered(false);
    QVERIFY(communication.uiData->isInfoPaneVisible());
}

// The My Room rows of the main window's menu bar follow the enabler.
void tst_CommunicationMenuRows::myRoomRowsFollowTheEnabler()
{
    // This case needs no communication session, so it builds a main window menu bar by hand and
    // leaves the Communication helper aside.
    QObject owner;
    auto *application = ServicesFixture::application();
    auto *menuHandler
        = new Utils::MenuHandler(ServicesFixture::session(), application->getProvidersFactory(),
                                 application->getMenuActionProvider(), application->getConfig(),
                                 nullptr, nullptr, nullptr, nullptr, &owner);
    Utils::MenuBarLayout layout(WindowContext::EMainWindow);
    auto *handler = new Utils::MenuBarHandler(layout, menuHandler, &owner);
    // Makes the rows; getMenuItem() is asked only afterwards.
    handler->createActions();
    MenuItem *openMyRoom = handler->getMenuItem(ActionId::EOpenMyRoom);
    QVERIFY(openMyRoom);

    // Declared before engine, context and enabler, so it is destroyed after them and the QML never
    // refers to a window that is gone.
    QObject window;
    window.setProperty("xmppConnected", true);
    window.setProperty("myRoomReady", false);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/modules"));
    QQmlContext context(engine.rootContext());
    context.setContextProperty(QStringLiteral("menuBarHandler"), handler);
    context.setContextProperty(QStringLiteral("rootWindow"), &window);
    QQmlComponent component(&engine,
                            QUrl(QStringLiteral("qrc:/modules/Tarvent/Utils/MyRoomEnabler.qml")));
    std::unique_ptr<QObject> enabler(component.create(&context));
    QVERIFY2(enabler, qPrintable(component.errorString()));
    // The row starts disabled and agrees with the enabler's own property.
    QVERIFY(!openMyRoom->isEnabled());
    QVERIFY(!enabler->property("myRoomEnabled").toBool());

    // Changing one input from outside is enough: the enabler passes the result on to the row at
    // once.
    enabler->setProperty("crossLaunchMeetingEnabled", true);
    QVERIFY(openMyRoom->isEnabled());
    // The row keeps the last value it was given. Removing the enabler doesn't reset or disable it.
    enabler.reset();
    QVERIFY(openMyRoom->isEnabled());
}

void tst_CommunicationMenuRows::startShareOpensTheSelectorOrShares_data()
{
    // The one column decides both the set-up and which of the two outcomes is expected.
    QTest::addColumn<bool>("shareHandler");
    QTest::newRow("with a share handler") << true;
    QTest::newRow("without") << false;
}

// With a share handler the user picks what to share first; without one the
// share starts at once.
void tst_CommunicationMenuRows::startShareOpensTheSelectorOrShares()
{
    QFETCH(bool, shareHandler);
    Communication communication;
    CommunicationSession *session = makeSession(&communication.owner, false);
    if (shareHandler)
        session->setShareHandler(new Kelvo::Controllers::BriskHandler(session, true, true));
    QVERIFY(communication.open(session));
    MenuItem *start = communication.row(ActionId::EStartShare);
    QVERIFY(start);
    // Connected before the trigger, since a spy misses what was emitted earlier.
    QSignalSpy selector(communication.uiData, &CommunicationSessionUiData::openShareTargetSelector);

    emit start->triggered(false);
    // The signal is emitted during the trigger, so its count is final here. Without a handler it
    // has to stay 0, which shows that the selector is skipped.
    QCOMPARE(selector.count(), shareHandler ? 1 : 0);
    if (shareHandler)
        return;
    // Waits for the request first and then for the state, because the share is running only after
    // the server has answered.
    QTRY_COMPARE(journalCount(*m_Scenario, QStringLiteral("share"),
                              {{QStringLiteral("op"), QStringLiteral("start")}}),
                 1);
    QTRY_COMPARE(session->getWebCollab()->getState(), WebcollabNew::Sharing);
}

void tst_CommunicationMenuRows::transferToExecutiveFollowsTheCall_data()
{
    // The type of the call is the input; "by" is the argument the simulated server should record
    // for it.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("by");
    QTest::newRow("own call") << int(CallBasePtr::Audio) << QStringLiteral("controller");
    QTest::newRow("server's call control") << int(CallBasePtr::Jask) << QStringLiteral("call");
}

// The row names the executive the call was diverted from and hands the
// call back: the server's call control through the call, others through
// the session controller.
void tst_CommunicationMenuRows::transferToExecutiveFollowsTheCall()
{
    QFETCH(int, type);
    Communication communication;
    CommunicationSession *session = makeSession(&communication.owner, false);
    QVERIFY(communication.open(session));
    MenuItem *transfer = communication.row(ActionId::ETransferToExecutive);
    QVERIFY(transfer);

    // Written out instead of using makeCall(), because the executive flag and the diversion
    // address are needed. The call is set after open(), so the row has to pick up its text from a
    // later change.
    CallBasePtr::Info info;
    info.callId = QStringLiteral("c2");
    info.type = CallBasePtr::CallType(type);
    info.executive = true;
    info.diversionUri = QStringLiteral("ann@test.example");
    auto *call = new CallBasePtr(info);
    call->setCallState(CallBasePtr::InACall);
    session->setCall(call);
    QCOMPARE(transfer->getText(), QStringLiteral("Ann Lind"));

    emit transfer->triggered(false);
    QFETCH(QString, by);
    // Both paths end in the same request, so the "by" argument is what tells them apart:
    // "controller" for the Audio call and "call" for the Jask one.
    QTRY_COMPARE(journalCount(*m_Scenario, QStringLiteral("pushCallToExecutive"),
                              {{QStringLiteral("by"), by}}),
                 1);
}

// The moc include after it is needed because CommsWindow and the test class declare Q_OBJECT in a
// .cpp file.
PELLAM_SERVICES_TEST_MAIN(tst_CommunicationMenuRows)

#include "tst_communication_menu_rows.moc"
