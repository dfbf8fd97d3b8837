// Chat rooms on the simulated server seen through the library's room
// classes: configuration forms, members, creation, destruction and joining,
// checked against what the server journals and lists afterwards.
#include "event_settle.h"
#include "kelvo_fixture.h"

#include <kelvo/controllers/chat_types.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/xmpp_chat.h>
#include <kelvo/controllers/xmpp_chat_controller.h>
#include <kelvo/models/chat_model.h>
#include <kelvo/models/chat_rooms_filter.h>
#include <kelvo/models/chat_rooms_model.h>
#include <kelvo/models/comms_session_participants.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace Kelvo;
using Controllers::XmppChat;
using Controllers::XmppChatController;

namespace {

// The rooms roomsWorld() sets up. The tests pass these same ids to the controllers and expect them
// back in signals and in the journal's "room" argument, so a changed id has to change only here.
const QString s_Ops = QStringLiteral("ops@rooms.test.example");
const QString s_Lars = QStringLiteral("lars-room@rooms.test.example");
const QString s_Locked = QStringLiteral("locked@rooms.test.example");
const QString s_Members = QStringLiteral("members@rooms.test.example");
const QString s_Banned = QStringLiteral("banned@rooms.test.example");

// Builds one entry of the world's "rooms" array. What only some rooms need, such as a password, a
// ban list or a history limit, comes in through extra.
QJsonObject room(const QString &id, const QString &name, const QString &owner,
                 const QStringList &members, const QJsonObject &extra = {})
{
    QJsonObject entry{{QStringLiteral("id"), id},
                      {QStringLiteral("name"), name},
                      {QStringLiteral("owner"), owner},
                      {QStringLiteral("members"), QJsonArray::fromStringList(members)}};
    // insert() replaces an existing key, so an extra named like one of the four basic keys would
    // win over the parameter.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        entry.insert(it.key(), it.value());
    return entry;
}

// Ann owns "Ops" (members Lars, Ines, Tomas); Lars owns a room Ann is in and
// three rooms that are locked, members-only, or ban Ann.
QJsonObject roomsWorld()
{
    const QString ann = QStringLiteral("ann");
    const QString lars = QStringLiteral("lars");
    return {
        {QStringLiteral("name"), QStringLiteral("Rooms Company")},
        {QStringLiteral("configuration"), QJsonObject{{QStringLiteral("372"), true}}},
        {QStringLiteral("company"),
         QJsonObject{{QStringLiteral("name"), QStringLiteral("Rooms Company")},
                     {QStringLiteral("domain"), QStringLiteral("test.example")}}},
        {QStringLiteral("accounts"),
         QJsonArray{account(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw"), ann)}},
        {QStringLiteral("directory"),
         QJsonArray{
             person(ann, QStringLiteral("Ann"), QStringLiteral("Lind")),
             person(lars, QStringLiteral("Lars"), QStringLiteral("Berg")),
             person(QStringLiteral("ines"), QStringLiteral("Ines"), QStringLiteral("Kowalski")),
             person(QStringLiteral("tomas"), QStringLiteral("Tomas"), QStringLiteral("Nyberg"))}},
        {QStringLiteral("rooms"),
         QJsonArray{room(s_Ops, QStringLiteral("Ops"), ann,
                         {ann, lars, QStringLiteral("ines"), QStringLiteral("tomas")},
                         {{QStringLiteral("history"), 10}}),
                    room(s_Lars, QStringLiteral("Lars' room"), lars, {lars, ann}),
                    room(s_Locked, QStringLiteral("Locked"), lars, {lars},
                         {{QStringLiteral("password"), QStringLiteral("open-sesame")}}),
                    room(s_Members, QStringLiteral("Members"), lars, {lars},
                         {{QStringLiteral("membersOnly"), true}}),
                    room(s_Banned, QStringLiteral("Banned"), lars, {lars},
                         {{QStringLiteral("banned"), QJsonArray{ann}}})}}};
}

// Value of the first field with this key. An absent field gives an invalid QVariant, which reads
// as an empty string, 0 or false once converted, so a test that must tell "absent" from "zero" has
// to check fieldKeys() as well.
QVariant fieldValue(const QXmppDataForm &form, const QString &key)
{
    for (const QXmppDataForm::Field &field : form.fields()) {
        if (field.key() == key)
            return field.value();
    }
    return QVariant();
}

// Keeps the order of the form, since the comparison with the expected list is sensitive to order
// as well as content.
QStringList fieldKeys(const QXmppDataForm &form)
{
    QStringList keys;
    for (const QXmppDataForm::Field &field : form.fields())
        keys << field.key();
    return keys;
}

// Arguments of the newest journaled request of that name. The result is empty both when no such
// request was made and when it carried no arguments; callers use the first case to wait until a
// request shows up.
QJsonObject lastRequest(const Sim::Scenario &scenario, const QString &name)
{
    const QVector<QJsonObject> journal = scenario.journal();
    // Walks from the end, so after two requestRoomConfiguration calls for different rooms the
    // later one is found.
    for (auto it = journal.crbegin(); it != journal.crend(); ++it) {
        if (it->value(QStringLiteral("request")).toString() == name)
            return it->value(QStringLiteral("args")).toObject();
    }
    return {};
}

// Names in the rows the filter holds at this moment. It fetches nothing itself, so the list has to
// be loaded or refreshed before the call for the result to mean anything.
QStringList roomNames(const Models::ChatRoomsFilter *rooms)
{
    QStringList names;
    for (int row = 0; row < rooms->rowCount(); ++row)
        names << rooms->index(row, 0).data(Models::ChatRoomsModel::RoomNameRole).toString();
    return names;
}

} // namespace

// Each test function, and each data row, signs in through a fixture of its own built from
// roomsWorld(), so renaming or destroying a room in one does not show in the next. Nearly all
// waiting is done on signal spies, which have to exist before the call whose answer they catch.
class TestKelvoRooms : public QObject
{
    Q_OBJECT

private slots:
    void ownerGetsTheRoomsFormOthersAreForbidden();
    void configurationIsStoredAndListed_data();
    void configurationIsStoredAndListed();
    void fieldTheFormLacksIsRefusedWhole();
    void createdRoomLastsOnlyOnceConfigured();
    void membersAreListedAndRemoved();
    void onlyTheOwnerDestroysARoom();
    void joinRefusalsCarryTheirReason_data();
    void joinRefusalsCarryTheirReason();
    void rightPasswordOpensTheRoomsGroupSession();
    void cancelledPasswordLeavesTheRoom();
    void roomsChatGoesByTheRoomsName();
    void pushedFormReachesTheController();
    void roomMessageReachesOnlyTheRoomsSession();

private:
    // Signs Ann in, which makes "Ops" the one room of the world the tests own. Callers check the
    // pointer before using it and keep it for the whole test, because the controllers are reached
    // through it.
    std::unique_ptr<KelvoFixture> signedIn()
    {
        return signedInFixture(m_Dir.path(), roomsWorld(), QStringLiteral("ann@test.example"),
                               QStringLiteral("ann-pw"));
    }
    // The rooms list after the server's answer to a fetch.
    static bool fetchRooms(Models::ChatRoomsFilter *rooms)
    {
        // fetchingChanged fires for the start and the end of a fetch. If the first wait ends while
        // isFetching() is still true, only the start was seen and a second wait is needed; if it
        // is already false, waiting again would run into the timeout.
        QSignalSpy fetched(rooms, &Models::ChatRoomsFilter::fetchingChanged);
        rooms->clearAndFetchRooms();
        return fetched.wait() && (rooms->isFetching() ? fetched.wait() : true);
    }
    // The form of roomJid as the owner gets it; an empty form on failure.
    static QXmppDataForm formOf(XmppChatController *rooms, const QString &roomJid)
    {
        // The signal carries the room id, the form and a chat, in that order, hence at(1) below.
        // wait() counts only signals that arrive while it runs, so the helper relies on the answer
        // coming through the event loop and not from inside the request call.
        QSignalSpy received(rooms, &XmppChatController::xmppRoomConfigReceived);
        rooms->requestRoomConfiguration(roomJid);
        if (!received.wait())
            return QXmppDataForm();
        // A caller cannot tell a timeout from a form without fields, but either way the later
        // comparison of a field's value fails when a real value is expected.
        return received.first().at(1).value<QXmppDataForm>();
    }
    // Submits the form and tells whether the server took it. Both spies are in place before the
    // call, and a refusal ends the wait at once instead of letting it run to the timeout. The
    // result is false on refusal and on timeout alike; on success the rooms list has been
    // refreshed already, so callers may read roomNames() directly.
    static bool configure(XmppChatController *rooms, const QString &roomJid,
                          const QXmppDataForm &form)
    {
        QSignalSpy refreshed(rooms->getChatRoomsFilter(),
                             &Models::ChatRoomsFilter::fetchingChanged);
        QSignalSpy failed(rooms, &XmppChatController::roomRequestFailed);
        rooms->roomConfigured(roomJid, form);
        // Accepted: the list is fetched again (fetching on, then off).
        return QTest::qWaitFor([&] { return refreshed.count() >= 2 || !failed.isEmpty(); })
            && failed.isEmpty();
    }

    // Shared by all fixtures of the run and removed with the test object, so it outlives each
    // fixture that works in it.
    QTemporaryDir m_Dir;
};

void TestKelvoRooms::ownerGetsTheRoomsFormOthersAreForbidden()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    XmppChatController *rooms = fixture->session()->xmppChatController();
    const QXmppDataForm form = formOf(rooms, s_Ops);
    // Compared as a list: a field added, dropped or moved in the form fails here, and this is the
    // place to update when the form changes on purpose.
    QCOMPARE(
        fieldKeys(form),
        QStringList({"FORM_TYPE", "muc#roomconfig_roomname", "muc#roomconfig_roomdesc",
                     "muc#roomconfig_publicroom", "muc#roomconfig_persistentroom",
                     "muc#roomconfig_passwordprotectedroom", "muc#roomconfig_roomsecret",
                     "muc#roomconfig_membersonly", "muc#maxhistoryfetch", "muc#roomconfig_whois"}));
    QCOMPARE(fieldValue(form, "muc#roomconfig_roomname").toString(), QStringLiteral("Ops"));
    QCOMPARE(fieldValue(form, "muc#maxhistoryfetch").toInt(), 10);
    QCOMPARE(form.type(), QXmppDataForm::Form);
    // Both spies start after Ann's own form has arrived, so they count only what the request for
    // Lars' room brings. Ann is a member there but not the owner, which shows that membership
    // alone gives no form.
    QSignalSpy forbidden(rooms, &XmppChatController::roomConfigurationForbidden);
    QSignalSpy received(rooms, &XmppChatController::xmppRoomConfigReceived);
    rooms->requestRoomConfiguration(s_Lars);
    QVERIFY(forbidden.wait());
    QVERIFY(received.isEmpty());
    QCOMPARE(lastRequest(fixture->scenario, "requestRoomConfiguration").value("room").toString(),
             s_Lars);
}

// Each row changes one field of "Ops". listedName is the name expected in the rooms list
// afterwards, "Ops" unless the row renames it; stored is what a newly requested form must hold,
// which differs from value where the input is normalised.
void TestKelvoRooms::configurationIsStoredAndListed_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("listedName");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("new name") << "muc#roomconfig_roomname" << QVariant("Ops floor") << "Ops floor"
                              << QVariant("Ops floor");
    // Submitting an empty name is accepted as a request, but the room is never left nameless: both
    // the list and the form still say "Ops".
    QTest::newRow("empty name keeps the old")
        << "muc#roomconfig_roomname" << QVariant("") << "Ops" << QVariant("Ops");
    QTest::newRow("history as number")
        << "muc#maxhistoryfetch" << QVariant(20) << "Ops" << QVariant(20);
    // Text is converted: "5" goes in and the number 5 is expected back. The int in the stored
    // column also makes the test compare as numbers.
    QTest::newRow("history as text")
        << "muc#maxhistoryfetch" << QVariant("5") << "Ops" << QVariant(5);
    // A negative limit is clamped and not refused: -3 is submitted, configure() must still
    // succeed, and the form then reads 0.
    QTest::newRow("negative history is none")
        << "muc#maxhistoryfetch" << QVariant(-3) << "Ops" << QVariant(0);
    QTest::newRow("members only") << "muc#roomconfig_membersonly" << QVariant(true) << "Ops"
                                  << QVariant(true);
    QTest::newRow("whois") << "muc#roomconfig_whois" << QVariant("anyone") << "Ops"
                           << QVariant("anyone");
}

void TestKelvoRooms::configurationIsStoredAndListed()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, listedName);
    QFETCH(QVariant, stored);
    auto fixture = signedIn();
    QVERIFY(fixture);
    XmppChatController *rooms = fixture->session()->xmppChatController();
    QXmppDataForm form = formOf(rooms, s_Ops);
    // fields() gives access to the form's own list, so setValue() edits the form in place; all
    // other fields go back as the server sent them.
    for (QXmppDataForm::Field &field : form.fields()) {
        if (field.key() == key)
            field.setValue(value);
    }
    form.setType(QXmppDataForm::Submit);
    QVERIFY(configure(rooms, s_Ops, form));
    QVERIFY(roomNames(rooms->getChatRoomsFilter()).contains(listedName));
    // The form is requested anew, so the comparison is with what the server kept and not with the
    // copy edited above.
    const QXmppDataForm after = formOf(rooms, s_Ops);
    const QVariant now = fieldValue(after, key);
    // The type of the expected value picks the conversion, so the test does not depend on the type
    // the value has after its trip through the form. For "history as text", stored is an int, and
    // whatever came back is compared through toInt() with 5.
    if (stored.type() == QVariant::Int)
        QCOMPARE(now.toInt(), stored.toInt());
    else if (stored.type() == QVariant::Bool)
        QCOMPARE(now.toBool(), stored.toBool());
    else
        QCOMPARE(now.toString(), stored.toString());
}

// A valid rename and an unknown field travel in one submission. The 400 alone would not show that
// the rename was dropped too, so the form is fetched again and must still say "Ops".
void TestKelvoRooms::fieldTheFormLacksIsRefusedWhole()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    XmppChatController *rooms = fixture->session()->xmppChatController();
    QXmppDataForm form = formOf(rooms, s_Ops);
    for (QXmppDataForm::Field &field : form.fields()) {
        if (field.key() == QLatin1String("muc#roomconfig_roomname"))
            field.setValue(QStringLiteral("Renamed"));
    }
    QXmppDataForm::Field odd;
    odd.setKey(QStringLiteral("muc#roomconfig_unknown"));
    odd.setValue(true);
    form.fields().append(odd);
    QSignalSpy failed(rooms, &XmppChatController::roomRequestFailed);
    rooms->roomConfigured(s_Ops, form);
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().at(2).toInt(), 400);
    QCOMPARE(fieldValue(formOf(rooms, s_Ops), "muc#roomconfig_roomname").toString(),
             QStringLiteral("Ops"));
}

// Follows two reservations: the first is closed unconfigured and must vanish, the second is
// configured and must appear in the list.
void TestKelvoRooms::createdRoomLastsOnlyOnceConfigured()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    XmppChatController *rooms = fixture->session()->xmppChatController();
    QSignalSpy received(rooms, &XmppChatController::xmppRoomConfigReceived);
    // No contacts are passed: the chat starts as an empty room being created. The server's form
    // arrives with the new room's id and the chat it belongs to, which is how the test gets hold
    // of both.
    fixture->sessions()->createChat(QList<Contacts::IContact *>(), true);
    QVERIFY(received.wait());
    const QString first = received.first().at(0).toString();
    QCOMPARE(first, QStringLiteral("room-1@rooms.test.example"));
    auto *chat = received.first().at(2).value<XmppChat *>();
    QVERIFY(chat);
    QCOMPARE(chat->getState(), XmppChat::Creating);
    QVERIFY(chat->isGroupChat());
    // Given up: the reservation goes.
    QSignalSpy closed(chat, &Controllers::ChatInterface::closed);
    // closed is expected before close() returns, as nothing runs the event loop before the count
    // is checked. The leaveRoom request reaches the journal later and has to be waited for.
    chat->close();
    QCOMPARE(closed.count(), 1);
    QVERIFY(
        QTest::qWaitFor([&] { return !lastRequest(fixture->scenario, "leaveRoom").isEmpty(); }));
    QCOMPARE(lastRequest(fixture->scenario, "leaveRoom").value("room").toString(), first);
    // The room no longer exists, so the answer is a failed request with 404, and not
    // roomConfigurationForbidden, which is what an existing room of someone else gives.
    QSignalSpy forbidden(rooms, &XmppChatController::roomRequestFailed);
    rooms->requestRoomConfiguration(first);
    QVERIFY(forbidden.wait());
    QCOMPARE(forbidden.first().at(2).toInt(), 404);
    // Configured: listed under its name.
    received.clear();
    // This time the room is created directly on the controller. The spy was cleared first, so
    // first() is the new room; its id is read from the signal because configuring needs it.
    rooms->createRoom();
    QVERIFY(received.wait());
    const QString second = received.first().at(0).toString();
    QXmppDataForm form = received.first().at(1).value<QXmppDataForm>();
    for (QXmppDataForm::Field &field : form.fields()) {
        if (field.key() == QLatin1String("muc#roomconfig_roomname"))
            field.setValue(QStringLiteral("Fresh room"));
    }
    QVERIFY(configure(rooms, second, form));
    QVERIFY(roomNames(rooms->getChatRoomsFilter()).contains(QStringLiteral("Fresh room")));
    QCOMPARE(lastRequest(fixture->scenario, "configureRoom")
                 .value("fields")
                 .toObject()
                 .value("muc#roomconfig_roomname")
                 .toString(),
             QStringLiteral("Fresh room"));
}

// Ann, the owner, is in the room's member list in roomsWorld() but is not expected in the answer;
// the others come in the order given there.
void TestKelvoRooms::membersAreListedAndRemoved()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    XmppChatController *rooms = fixture->session()->xmppChatController();
    QSignalSpy members(rooms, &XmppChatController::memberListReceived);
    rooms->requestRoomMembers(s_Ops);
    QVERIFY(members.wait());
    QCOMPARE(members.first().at(1).toStringList(),
             QStringList({"lars@test.example", "ines@test.example", "tomas@test.example"}));
    rooms->removeParticipantsFromChat(s_Ops, {"lars@test.example", "tomas@test.example"});
    // The removal is not waited for: the next list request is sent right behind it and must
    // already see its effect. Clearing the spy drops the first answer, so that first() below is
    // the list after the removal.
    members.clear();
    rooms->requestRoomMembers(s_Ops);
    QVERIFY(members.wait());
    QCOMPARE(members.first().at(1).toStringList(), QStringList{"ines@test.example"});
    // Both addresses went out in one request; a removal sent per member would leave one entry in
    // the last request.
    QCOMPARE(lastRequest(fixture->scenario, "removeRoomMembers").value("members").toArray().size(),
             2);
}

void TestKelvoRooms::onlyTheOwnerDestroysARoom()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    XmppChatController *rooms = fixture->session()->xmppChatController();
    // Loads the list first, so that the absence of "Ops" at the end is a change and not just a
    // list that was never filled.
    QVERIFY(fetchRooms(rooms->getChatRoomsFilter()));
    QVERIFY(roomNames(rooms->getChatRoomsFilter()).contains(QStringLiteral("Ops")));
    QSignalSpy failed(rooms, &XmppChatController::roomDestructionFailed);
    rooms->destroyRoom(s_Lars);
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().at(0).toString(), s_Lars);
    // Created only after the refusal, so it counts the refresh that follows the successful
    // destruction: one change when fetching starts, one when it ends. Reading the names after the
    // first would risk an unfinished list.
    QSignalSpy refreshed(rooms->getChatRoomsFilter(), &Models::ChatRoomsFilter::fetchingChanged);
    rooms->destroyRoom(s_Ops);
    QVERIFY(QTest::qWaitFor([&] { return refreshed.count() >= 2; }));
    const QStringList names = roomNames(rooms->getChatRoomsFilter());
    QVERIFY(!names.contains(QStringLiteral("Ops")));
    // The refused destruction left Lars' room alone, and the failure count of 1 shows that
    // destroying "Ops" reported none.
    QVERIFY(names.contains(QStringLiteral("Lars' room")));
    QCOMPARE(failed.count(), 1);
}

// reason is the second argument of authorizationFailed. Refusals over a password keep the session
// open, since the user can still enter one; a ban or a members-only room leaves nothing to try, so
// the session goes away.
void TestKelvoRooms::joinRefusalsCarryTheirReason_data()
{
    QTest::addColumn<QString>("roomJid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("sessionStays");
    QTest::newRow("banned") << s_Banned << QString() << 4 << false;
    QTest::newRow("members only") << s_Members << QString() << 3 << false;
    QTest::newRow("password needed") << s_Locked << QString() << 1 << true;
    QTest::newRow("wrong password") << s_Locked << QStringLiteral("guess") << 2 << true;
}

void TestKelvoRooms::joinRefusalsCarryTheirReason()
{
    QFETCH(QString, roomJid);
    QFETCH(QString, password);
    QFETCH(int, reason);
    QFETCH(bool, sessionStays);
    auto fixture = signedIn();
    QVERIFY(fixture);
    Controllers::CommsSessionController *sessions = fixture->sessions();
    QSignalSpy created(sessions, &Controllers::CommsSessionController::sessionCreated);
    // The session is created before the server has answered, hence the immediate count. The
    // refusal comes later through the event loop, which leaves time to attach the spy to the chat.
    sessions->createGroupChat(roomJid, Controllers::ChatType::GroupChat);
    QCOMPARE(created.count(), 1);
    auto *session = created.first().at(0).value<Controllers::CommunicationSession *>();
    QVERIFY(session->isGroup());
    auto *chat = qobject_cast<XmppChat *>(session->getChatInterface());
    QVERIFY(chat && chat->isGroupChat());
    QSignalSpy refused(chat, &Controllers::ChatInterface::authorizationFailed);
    QVERIFY(refused.wait());
    // Joining a locked room is first refused for lack of a password; only the second refusal
    // answers the guess. That is why the checks below use last(): for "wrong password" the spy
    // holds two refusals and the reason expected is 2.
    if (!password.isEmpty()) {
        fixture->session()->xmppChatController()->passwordEntered(roomJid, password);
        QVERIFY(refused.wait());
    }
    QCOMPARE(refused.last().at(0).toString(), roomJid);
    QCOMPARE(refused.last().at(1).toInt(), reason);
    // The pointer becomes null when the session object is destroyed, so its end can be watched
    // without touching the object. Where the session should stay, the wait has to run out: 300 ms
    // without destruction counts as staying.
    QPointer<Controllers::CommunicationSession> guarded(session);
    if (!sessionStays)
        QVERIFY(QTest::qWaitFor([&] { return guarded.isNull(); }));
    else
        QVERIFY(!QTest::qWaitFor([&] { return guarded.isNull(); }, 300));
}

// The first join is refused and the password is then given through the controller, which completes
// the join on the same chat. Finding Lars, the room's owner, among the participants shows that the
// room's occupants reached the session.
void TestKelvoRooms::rightPasswordOpensTheRoomsGroupSession()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    XmppChatController *rooms = fixture->session()->xmppChatController();
    Controllers::CommsSessionController *sessions = fixture->sessions();
    QSignalSpy created(sessions, &Controllers::CommsSessionController::sessionCreated);
    sessions->createGroupChat(s_Locked, Controllers::ChatType::GroupChat);
    auto *session = created.first().at(0).value<Controllers::CommunicationSession *>();
    auto *chat = qobject_cast<XmppChat *>(session->getChatInterface());
    QSignalSpy refused(chat, &Controllers::ChatInterface::authorizationFailed);
    QVERIFY(refused.wait());
    QSignalSpy joined(rooms, &XmppChatController::roomJoined);
    rooms->passwordEntered(s_Locked, QStringLiteral("open-sesame"));
    QVERIFY(joined.wait());
    QCOMPARE(chat->getState(), XmppChat::Joined);
    QVERIFY(session->getParticipants()->findByJid(QStringLiteral("lars@test.example")));
    // The journal must show that a password was sent, but not in plain text. The loop below
    // extends this to every journal entry, as the text could also turn up in another request or
    // event.
    const QString journaled
        = lastRequest(fixture->scenario, "joinRoom").value("password").toString();
    QVERIFY(!journaled.isEmpty());
    QVERIFY(journaled != QLatin1String("open-sesame"));
    for (const QJsonObject &entry : fixture->scenario.journal())
        QVERIFY(!QJsonDocument(entry).toJson().contains("open-sesame"));
    // Asking again opens no second session.
    sessions->createGroupChat(s_Locked, Controllers::ChatType::GroupChat);
    QCOMPARE(created.count(), 1);
}

// The room's chat is named after the room: as listed, as the server says
// on entry, and after the owner renamed it.
void TestKelvoRooms::roomsChatGoesByTheRoomsName()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    XmppChatController *rooms = fixture->session()->xmppChatController();
    // The list is loaded before the chat is opened because the subject is expected to be "Ops" at
    // once, before the server has answered the join.
    rooms->getChatRoomsFilter()->clearAndFetchRooms();
    QVERIFY(QTest::qWaitFor([&] { return !rooms->getChatRoomsFilter()->isFetching(); }));
    Controllers::CommsSessionController *sessions = fixture->sessions();
    QSignalSpy created(sessions, &Controllers::CommsSessionController::sessionCreated);
    sessions->createGroupChat(s_Ops, Controllers::ChatType::GroupChat);
    auto *session = created.first().at(0).value<Controllers::CommunicationSession *>();
    Controllers::ChatInterface *chat = session->getChatInterface();
    QCOMPARE(chat->getChatType(), int(Controllers::ChatType::GroupChat));
    QCOMPARE(chat->getSubject(), QStringLiteral("Ops"));
    QSignalSpy joined(rooms, &XmppChatController::roomJoined);
    QVERIFY(joined.wait());
    QCOMPARE(chat->getSubject(), QStringLiteral("Ops"));

    // Attached after the join, so a subject set on entry is not counted and the rename must give
    // exactly one change.
    QSignalSpy renamed(chat, &Controllers::ChatInterface::subjectChanged);
    QXmppDataForm form = formOf(rooms, s_Ops);
    for (QXmppDataForm::Field &field : form.fields()) {
        if (field.key() == QLatin1String("muc#roomconfig_roomname"))
            field.setValue(QStringLiteral("Ops daily"));
    }
    form.setType(QXmppDataForm::Submit);
    QVERIFY(configure(rooms, s_Ops, form));
    // configure() returns once the list is refreshed, while the chat may take its new subject
    // slightly later, so this comparison retries.
    QTRY_COMPARE(chat->getSubject(), QStringLiteral("Ops daily"));
    QCOMPARE(renamed.size(), 1);
}

// Cancelling must do three things: destroy the session, tell the server with leaveRoom, and forget
// the pending join, so that a late password finds nothing to continue.
void TestKelvoRooms::cancelledPasswordLeavesTheRoom()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    Controllers::CommsSessionController *sessions = fixture->sessions();
    QSignalSpy created(sessions, &Controllers::CommsSessionController::sessionCreated);
    sessions->createGroupChat(s_Locked, Controllers::ChatType::GroupChat);
    // Held in a QPointer because the session is expected to be deleted during the test; a raw
    // pointer could not show that.
    QPointer<Controllers::CommunicationSession> session
        = created.first().at(0).value<Controllers::CommunicationSession *>();
    QSignalSpy refused(session->getChatInterface(),
                       &Controllers::ChatInterface::authorizationFailed);
    QVERIFY(refused.wait());
    fixture->session()->xmppChatController()->passwordEnterCanceled(s_Locked);
    QVERIFY(QTest::qWaitFor([&] { return session.isNull(); }));
    QCOMPARE(lastRequest(fixture->scenario, "leaveRoom").value("room").toString(), s_Locked);
    // A password after the cancellation opens nothing.
    fixture->session()->xmppChatController()->passwordEntered(s_Locked, QStringLiteral("x"));
    // Lets a stray request reach the journal before counting. The single joinRoom is the one from
    // createGroupChat; a second would mean the late password had restarted the join.
    QVERIFY(settleEvents());
    QCOMPARE(journalNames(fixture->scenario, QStringLiteral("request"))
                 .count(QStringLiteral("joinRoom")),
             1);
}

// The server sends the form without a request from the client. It arrives through the same signal
// as a requested one, but with a null chat, since no room is being created.
void TestKelvoRooms::pushedFormReachesTheController()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    XmppChatController *rooms = fixture->session()->xmppChatController();
    QSignalSpy received(rooms, &XmppChatController::xmppRoomConfigReceived);
    fixture->scenario.roomConfigurationForm(s_Ops);
    QVERIFY(received.wait());
    QCOMPARE(received.first().at(0).toString(), s_Ops);
    QCOMPARE(fieldValue(received.first().at(1).value<QXmppDataForm>(), "muc#roomconfig_roomname")
                 .toString(),
             QStringLiteral("Ops"));
    QVERIFY(!received.first().at(2).value<XmppChat *>());
}

// The same kind of message is sent before and after joining. The first must open no session, and
// it must not turn up later either: the model holds one row once "Trucks at 6" has arrived.
void TestKelvoRooms::roomMessageReachesOnlyTheRoomsSession()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    Controllers::CommsSessionController *sessions = fixture->sessions();
    // Not in the room: nothing opens.
    fixture->scenario.chatMessage(QStringLiteral("lars"), QStringLiteral("Anyone?"), s_Lars);
    QVERIFY(settleEvents());
    QVERIFY(sessions->sessions().isEmpty());
    QSignalSpy joined(fixture->session()->xmppChatController(), &XmppChatController::roomJoined);
    sessions->createGroupChat(s_Lars, Controllers::ChatType::GroupChat);
    QVERIFY(joined.wait());
    // The session list was empty before the join, so its first entry is the room's session.
    Controllers::CommunicationSession *session = sessions->sessions().first();
    // Ann is in this room without owning it, and 1 is the affiliation expected for her.
    QCOMPARE(session->getChatInterface()->getOwnAffiliation(), 1);
    fixture->scenario.chatMessage(QStringLiteral("lars"), QStringLiteral("Trucks at 6"), s_Lars);
    QTRY_COMPARE(session->getChatModel()->rowCount(), 1);
    QCOMPARE(sessions->sessions().size(), 1);
    QVERIFY(lastRequest(fixture->scenario, "joinRoom").value("room").toString() == s_Lars);
}

// Supplies main() with an application object, which the event loop behind all the waits needs. The
// moc output is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestKelvoRooms)
#include "tst_kelvo_rooms.moc"
