// The web-portal context of a communication on a signed-in client: the JSON
// object its portal pane is told, built from the session, its contacts and
// its call, and rebuilt as the call is held and ended.
#include "services_fixture.h"

#include "Utils/Communications/communication_session_ui_data.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>

#include <QtCore/QJsonDocument>
#include <QtTest/QSignalSpy>

using Kelvo::Contacts::IContact;
using Kelvo::Contacts::Properties;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Utils::CommunicationSessionUiData;

namespace {

// The same id is given to the simulated team contacts and to incomingCall, so an incoming call
// resolves to the contact described in peers().
const QString Peer = QStringLiteral("lars.berg");

// 114 audio calls, 146 chat, 372 chat and presence service.
QMap<int, QVariant> configuration()
{
    return {{114, true}, {146, true}, {372, true}};
}

QJsonArray peers()
{
    // Later checks lean on these values: the two names join into the expected "Lars Berg", and
    // callWithPeer dials exactly this phone number, so a change here has to be made there too.
    return {QJsonObject{{QStringLiteral("id"), Peer},
                        {QStringLiteral("firstName"), QStringLiteral("Lars")},
                        {QStringLiteral("lastName"), QStringLiteral("Berg")},
                        {QStringLiteral("email"), QStringLiteral("lars.berg@test.example")},
                        {QStringLiteral("phone"), QStringLiteral("+47 22 40 10 02")},
                        {QStringLiteral("presence"), QStringLiteral("Available")}}};
}

// The UI data of the session, as the communications window makes it.
CommunicationSessionUiData *uiDataOf(CommunicationSession *session, QObject &owner)
{
    // Each test passes a QObject from its own stack as owner and never deletes the result itself.
    return new CommunicationSessionUiData(session,
                                          ServicesFixture::application()->getProvidersFactory(),
                                          ServicesFixture::session(), nullptr, &owner);
}

QJsonObject parsed(const QString &json)
{
    // Text that does not parse gives an empty object, not an error, so a broken context shows up
    // as a failed comparison of some value.
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase once before the
// rest, and calls a slot ending in _data to supply the rows of its namesake. The tests share one
// signed-in session, so each one that needs a call gets a new one from callWithPeer.
class tst_SessionPortalContext : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void contextIdFallsBackInOrder_data();
    void contextIdFallsBackInOrder();
    void answeredCallTellsThePageAboutTheCall();
    void holdAndEndAreCallEvents_data();
    void holdAndEndAreCallEvents();
    void builtContextIsOnlyAnnouncedAgain();

private:
    // Gives null when any step fails or times out, so callers must check the result before using
    // it.
    CommunicationSession *callWithPeer(bool dialled);
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_SessionPortalContext::initTestCase()
{
    m_Scenario
        = std::make_unique<Kelvo::Sim::Scenario>(*ServicesFixture::application()->getClient());
    // QVERIFY returns from the function on failure, and a failed initTestCase makes Qt Test skip
    // the tests that depend on this sign-in.
    QVERIFY(ServicesFixture::signIn(*m_Scenario, configuration(), peers(),
                                    ServicesFixture::teamContacts({Peer})));
    m_Scenario->setLatency(0);
}

// A call with the peer in progress: incoming and accepted by the user, or
// dialled by the user to the peer's number and answered by the peer.
CommunicationSession *tst_SessionPortalContext::callWithPeer(bool dialled)
{
    Kelvo::Controllers::CommsSessionController *controller
        = ServicesFixture::session()->commsSessionController();
    // A test that fails a check returns before its own close(), so calls left over from an earlier
    // test are ended here first.
    for (CommunicationSession *session : controller->commsList())
        if (session->getCall())
            session->getCall()->close();
    // Closing may take effect only later, so the event loop runs until no call session is active;
    // otherwise the old call could overlap the new one.
    if (!QTest::qWaitFor([controller] { return controller->activeCallSession() == nullptr; }))
        return nullptr;
    // The spy records only what is emitted after it is made, so it has to exist before the call is
    // started, in case the session is created at once.
    QSignalSpy created(controller, &Kelvo::Controllers::CommsSessionController::sessionCreated);
    if (!dialled)
        m_Scenario->incomingCall(Peer);
    else if (!controller->createCall(QStringLiteral("+47 22 40 10 02"), false))
        return nullptr;
    if (!QTest::qWaitFor([&created] { return !created.isEmpty(); }, 5000))
        return nullptr;
    // The session is the first argument of the first recorded signal. A QPointer holds it because
    // the waits below run the event loop, during which the session could be destroyed.
    QPointer<CommunicationSession> session
        = created.first().first().value<CommunicationSession *>();
    if (!session || !session->getCall())
        return nullptr;
    // The answering side is the opposite of the calling one: the simulated peer answers a dialled
    // call, and the client accepts an incoming one.
    if (dialled)
        m_Scenario->callAnswered();
    else
        session->getCall()->accept();
    // Session and call are checked again on each poll, since either may vanish before the call is
    // in progress.
    const bool answered = QTest::qWaitFor(
        [&session] {
            return session && session->getCall()
                && session->getCall()->getCallState() == CallBasePtr::InACall;
        },
        5000);
    return answered ? session.data() : nullptr;
}

void tst_SessionPortalContext::contextIdFallsBackInOrder_data()
{
    // The four sources stand in order of precedence, and each row blanks one more from the left:
    // with jid empty and serverId "u-7", the expected id is "u-7" although e-mail and number are
    // set.
    QTest::addColumn<QString>("jid");
    QTest::addColumn<QString>("serverId");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("expected");
    QTest::newRow("chat address first") << "ida@chat.example"
                                        << "u-7"
                                        << "ida@mail.example"
                                        << "555"
                                        << "ida@chat.example";
    QTest::newRow("then the server id") << ""
                                        << "u-7"
                                        << "ida@mail.example"
                                        << "555"
                                        << "u-7";
    QTest::newRow("then the e-mail") << ""
                                     << ""
                                     << "ida@mail.example"
                                     << "555"
                                     << "ida@mail.example";
    QTest::newRow("then the first number") << ""
                                           << ""
                                           << ""
                                           << "555"
                                           << "555";
    QTest::newRow("nothing") << ""
                             << ""
                             << ""
                             << ""
                             << "";
}

void tst_SessionPortalContext::contextIdFallsBackInOrder()
{
    QFETCH(QString, jid);
    QFETCH(QString, serverId);
    QFETCH(QString, email);
    QFETCH(QString, mobile);
    QFETCH(QString, expected);
    IContact contact(-1);
    // The blank columns are stored as empty strings, not left unset, so the fallback has to pass
    // over a property that is present but empty.
    contact.setPropertyValue(Properties::Jid, jid);
    contact.setPropertyValue(Properties::QuillonUid, serverId);
    contact.setPropertyValue(Properties::Email, email);
    contact.setPropertyValue(Properties::MobilePhone, mobile);
    QCOMPARE(CommunicationSessionUiData::getContactContextId(&contact), expected);
    // A missing contact gives an empty id, the same result as a contact with nothing filled in.
    QCOMPARE(CommunicationSessionUiData::getContactContextId(nullptr), QString());
}

// A one-to-one call without chat: the call's type, event and number at the
// root, the peer's profile, and the user's name left empty.
void tst_SessionPortalContext::answeredCallTellsThePageAboutTheCall()
{
    QObject owner;
    QPointer<CommunicationSession> session = callWithPeer(false);
    QVERIFY(session);
    CommunicationSessionUiData *uiData = uiDataOf(session, owner);
    // Before the first initializePlexaJson the context is already valid JSON, an empty object.
    QCOMPARE(uiData->getContextualJson(), QStringLiteral("{}"));
    QSignalSpy changed(uiData, &CommunicationSessionUiData::contextualJsonChanged);
    uiData->initializePlexaJson(true);
    QCOMPARE(changed.count(), 1);
    const QJsonObject context = parsed(uiData->getContextualJson());
    QCOMPARE(context.value("type").toString(), QStringLiteral("call"));
    QCOMPARE(context.value("subtype").toString(), QStringLiteral("callIncoming"));
    // Comparing with the call's own number would also pass if both were empty, so the next check
    // requires some text.
    QCOMPARE(context.value("remote_Number").toString(), session->getCall()->getPhoneNumber());
    QVERIFY(!context.value("remote_Number").toString().isEmpty());
    IContact *peer = session->getContact();
    QVERIFY(peer);
    // The fallback order has its own test; here it only matters that the context uses that
    // function on the session's contact.
    QCOMPARE(context.value("contextId").toString(),
             CommunicationSessionUiData::getContactContextId(peer));
    const QJsonObject buddy = context.value("buddy_profile").toObject();
    QCOMPARE(buddy.value("name").toString(), QStringLiteral("Lars Berg"));
    QCOMPARE(buddy.value("jid").toString(), peer->jid());
    // QJsonObject returns its keys sorted, so the expected list is alphabetical. It fixes the
    // exact set of address keys, whatever their values.
    QCOMPARE(buddy.value("address").toObject().keys(),
             QStringList({"city", "country", "postal", "state", "street"}));
    const QJsonObject user = context.value("user_profile").toObject();
    QCOMPARE(user.value("name").toString(), QString());
    QCOMPARE(user.value("email").toString(), ServicesFixture::User);
    QCOMPARE(context.value("callerId").toString(), QStringLiteral("Lars Berg"));
    // No share: its keys are there, empty.
    QCOMPARE(context.value("srcId").toString(), QString());
    QCOMPARE(context.value("shareRoomId").toString(), QString());
    session->getCall()->close();
}

void tst_SessionPortalContext::holdAndEndAreCallEvents_data()
{
    QTest::addColumn<bool>("dialled");
    QTest::newRow("incoming") << false;
    QTest::newRow("dialled") << true;
}

// Each event reaches the page once (no context is announced twice in a row),
// and the caller keeps the peer's name while on hold.
void tst_SessionPortalContext::holdAndEndAreCallEvents()
{
    QFETCH(bool, dialled);
    QObject owner;
    QPointer<CommunicationSession> session = callWithPeer(dialled);
    QVERIFY(session);
    CommunicationSessionUiData *uiData = uiDataOf(session, owner);
    // The context is built before the spy and the lambda are attached, so neither records this
    // first build.
    uiData->initializePlexaJson(false);
    QSignalSpy changed(uiData, &CommunicationSessionUiData::contextualJsonChanged);
    // What the pane would read at each announcement.
    QStringList subtypes;
    QStringList announced;
    // The JSON is read inside the handler, at the moment of the signal; read afterwards, it would
    // show only the latest state.
    connect(uiData, &CommunicationSessionUiData::contextualJsonChanged, uiData,
            [uiData, &subtypes, &announced] {
                announced << uiData->getContextualJson();
                subtypes << parsed(announced.last()).value("subtype").toString();
            });
    session->getCall()->toggleHold();
    QTRY_COMPARE(parsed(uiData->getContextualJson()).value("subtype").toString(),
                 QStringLiteral("callHold"));
    QVERIFY(!changed.isEmpty());
    // The context and the call state are waited for separately, so the test does not depend on
    // which changes first.
    QTRY_COMPARE(session->getCall()->getCallState(), CallBasePtr::OnHold);
    QCOMPARE(parsed(uiData->getContextualJson()).value("callerId").toString(),
             QStringLiteral("Lars Berg"));
    session->getCall()->toggleHold();
    // Only leaving callHold is required, which lets the same check serve incoming and dialled
    // calls.
    QTRY_VERIFY(parsed(uiData->getContextualJson()).value("subtype").toString()
                != QLatin1String("callHold"));
    session->getCall()->close();
    // The event may come at any place in the list, as more announcements can follow it; on failure
    // the subtypes seen are printed.
    QTRY_VERIFY2(subtypes.contains(QStringLiteral("callEnded")), qPrintable(subtypes.join(' ')));
    QCOMPARE(subtypes.first(), QStringLiteral("callHold"));
    // Neighbours are compared as whole JSON texts: A, B, A passes and A, A fails, while two
    // contexts with the same subtype but other differences are allowed.
    for (int i = 1; i < announced.size(); ++i)
        QVERIFY2(announced.at(i) != announced.at(i - 1), qPrintable(subtypes.join(' ')));
}

void tst_SessionPortalContext::builtContextIsOnlyAnnouncedAgain()
{
    QObject owner;
    QPointer<CommunicationSession> session = callWithPeer(false);
    QVERIFY(session);
    CommunicationSessionUiData *uiData = uiDataOf(session, owner);
    uiData->initializePlexaJson(false);
    const QString built = uiData->getContextualJson();
    QSignalSpy changed(uiData, &CommunicationSessionUiData::contextualJsonChanged);
    QSignalSpy reload(uiData, &CommunicationSessionUiData::reloadComponent);
    // With a context already built, false does nothing visible, while true below announces it
    // once, without a reload and with the text unchanged.
    uiData->initializePlexaJson(false);
    QCOMPARE(changed.count(), 0);
    uiData->initializePlexaJson(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(reload.count(), 0);
    QCOMPARE(uiData->getContextualJson(), built);
    session->getCall()->close();
}

PELLAM_SERVICES_TEST_MAIN(tst_SessionPortalContext)

#include "tst_session_portal_context.moc"
