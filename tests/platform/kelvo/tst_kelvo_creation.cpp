// What the user starts from nothing, seen through the library: the chosen
// recipients (typed names, dropped ids), a chat with one or several of them,
// an invitation to the own room and the account's external meeting
// platform, checked against what the server journals and holds.
#include "kelvo_fixture.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/databases/comms.h>
#include <kelvo/models/contact_selection_model.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/xmpp_session.h>

#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <memory>

using namespace Kelvo;
using Models::ContactSelectionModel;

namespace {

const QString Ann = QStringLiteral("ann@test.example");

// Ann has Lars Berg, Ines Kowalski and two Eriks as contacts; Olav is only
// in the directory. Her account has My Room and the external platform on,
// without a personal room there yet.
QJsonObject creationWorld()
{
    QJsonObject erikA
        = person(QStringLiteral("erik.a"), QStringLiteral("Erik"), QStringLiteral("Dahl"));
    QJsonObject erikB
        = person(QStringLiteral("erik.b"), QStringLiteral("Erik"), QStringLiteral("Dahl"));
    return {{QStringLiteral("name"), QStringLiteral("Creation Company")},
            {QStringLiteral("configuration"),
             QJsonObject{{QStringLiteral("372"), true}, {QStringLiteral("87"), true}}},
            {QStringLiteral("accounts"),
             QJsonArray{account(Ann, QStringLiteral("ann-pw"), QStringLiteral("ann"),
                                {{QStringLiteral("vyzioMeetings"),
                                  QJsonObject{{QStringLiteral("enabled"), true}}}})}},
            {QStringLiteral("directory"),
             QJsonArray{
                 person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lind")),
                 person(QStringLiteral("lars"), QStringLiteral("Lars"), QStringLiteral("Berg")),
                 person(QStringLiteral("ines"), QStringLiteral("Ines"), QStringLiteral("Kowalski")),
                 erikA, erikB,
                 person(QStringLiteral("olav"), QStringLiteral("Olav"), QStringLiteral("Lund"))}},
            {QStringLiteral("contacts"),
             QJsonObject{
                 {Ann,
                  QJsonObject{
                      {QStringLiteral("groups"),
                       QJsonArray{QJsonObject{
                           {QStringLiteral("name"), QStringLiteral("Team")},
                           {QStringLiteral("members"),
                            QJsonArray{QStringLiteral("lars"), QStringLiteral("ines"),
                                       QStringLiteral("erik.a"), QStringLiteral("erik.b")}}}}}}}}}};
}

QVector<QJsonObject> requests(const Sim::Scenario &scenario, const QString &name)
{
    QVector<QJsonObject> found;
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.value(QStringLiteral("request")).toString() == name)
            found.append(entry.value(QStringLiteral("args")).toObject());
    }
    return found;
}

QStringList strings(const QJsonValue &value)
{
    QStringList result;
    for (const QJsonValue &item : value.toArray())
        result << item.toString();
    return result;
}

QStringList chips(const ContactSelectionModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        result << index.data(ContactSelectionModel::ListingNameRole).toString()
                + (index.data(ContactSelectionModel::ValidContactRole).toBool()
                       ? QString()
                       : QStringLiteral(" (invalid)"));
    }
    return result;
}

} // namespace

class TestKelvoCreation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedNamesStandForOnePersonOnly_data();
    void typedNamesStandForOnePersonOnly();
    void droppedIdsTakeOnlyTheUsersContacts_data();
    void droppedIdsTakeOnlyTheUsersContacts();
    void renamingAndReplacingMendAnInvalidName();
    void oneContactGetsTheOneToOneChat();
    void severalContactsMeetInOneGroupChatWhateverTheOrder();
    void noChatWhileTheChatConnectionIsDown();
    void invitedContactsJoinTheOwnRoom();
    void meetingPlatformFollowsTheAccount();

private:
    Contacts::IContact *contact(const QString &first) const;
    QList<Contacts::IContact *> contacts(const QStringList &firstNames) const;

    QTemporaryDir m_Dir;
    std::unique_ptr<KelvoFixture> m_Test;
};

void TestKelvoCreation::init()
{
    m_Test = std::make_unique<KelvoFixture>(m_Dir.path(), creationWorld());
    QVERIFY(m_Test->ready());
    QVERIFY(m_Test->signIn(Ann, QStringLiteral("ann-pw")));
}

void TestKelvoCreation::cleanup()
{
    m_Test.reset();
}

Contacts::IContact *TestKelvoCreation::contact(const QString &first) const
{
    Contacts::Contacts *list = m_Test->session()->contactsManager();
    for (int id = 1; id < list->count(); ++id) {
        if (list->getContact(id)->firstName() == first)
            return list->getContact(id);
    }
    return nullptr;
}

QList<Contacts::IContact *> TestKelvoCreation::contacts(const QStringList &firstNames) const
{
    QList<Contacts::IContact *> result;
    for (const QString &first : firstNames)
        result.append(contact(first));
    return result;
}

void TestKelvoCreation::typedNamesStandForOnePersonOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("invalid");
    QTest::newRow("whole name") << "Lars Berg," << QStringList{"Lars Berg"} << false;
    QTest::newRow("other case, spaces") << "  lars berg ," << QStringList{"Lars Berg"} << false;
    QTest::newRow("address") << "ines@test.example," << QStringList{"Ines Kowalski"} << false;
    QTest::newRow("two people share the name")
        << "Erik Dahl," << QStringList{"Erik Dahl (invalid)"} << true;
    QTest::newRow("part of a name is no name") << "Lars," << QStringList{"Lars (invalid)"} << true;
    QTest::newRow("nobody") << "Nobody Here," << QStringList{"Nobody Here (invalid)"} << true;
    QTest::newRow("several, blanks skipped")
        << "Lars Berg, , Ines Kowalski," << QStringList{"Lars Berg", "Ines Kowalski"} << false;
    QTest::newRow("the same person once")
        << "Lars Berg, lars@test.example," << QStringList{"Lars Berg"} << false;
    QTest::newRow("markup is a name like any other")
        << "<b>x</b>," << QStringList{"<b>x</b> (invalid)"} << true;
}

void TestKelvoCreation::typedNamesStandForOnePersonOnly()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    QFETCH(bool, invalid);
    ContactSelectionModel model(m_Test->session()->contactsManager());
    QSignalSpy changed(&model, &ContactSelectionModel::selectedContactsChanged);
    model.appendContactWithName(typed);
    QCOMPARE(chips(model), expected);
    QCOMPARE(model.hasInvalidNames(), invalid);
    QCOMPARE(model.contactCount(), expected.size());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.getContactJids().size(), model.getContacts().size());
}

void TestKelvoCreation::droppedIdsTakeOnlyTheUsersContacts_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QStringList>("expected");
    // {lars} and {ines} stand for their contact ids.
    QTest::newRow("two ids") << "{lars},{ines}" << QStringList{"Lars Berg", "Ines Kowalski"};
    QTest::newRow("spaces and repeats") << " {lars} ,{lars}" << QStringList{"Lars Berg"};
    QTest::newRow("the own contact is no recipient") << "0,{ines}" << QStringList{"Ines Kowalski"};
    QTest::newRow("unknown id") << "9999" << QStringList();
    QTest::newRow("not decimal") << "0x2,-1,1e1,abc" << QStringList();
    QTest::newRow("a path") << "file:///etc/passwd" << QStringList();
}

void TestKelvoCreation::droppedIdsTakeOnlyTheUsersContacts()
{
    QFETCH(QString, ids);
    QFETCH(QStringList, expected);
    ids.replace(QStringLiteral("{lars}"),
                QString::number(contact(QStringLiteral("Lars"))->getId()));
    ids.replace(QStringLiteral("{ines}"),
                QString::number(contact(QStringLiteral("Ines"))->getId()));
    ContactSelectionModel model(m_Test->session()->contactsManager());
    model.appendContactsByIds(ids);
    QCOMPARE(chips(model), expected);
}

void TestKelvoCreation::renamingAndReplacingMendAnInvalidName()
{
    ContactSelectionModel model(m_Test->session()->contactsManager());
    model.appendContactWithName(QStringLiteral("Lasr Berg, Inez,"));
    QCOMPARE(chips(model), (QStringList{"Lasr Berg (invalid)", "Inez (invalid)"}));
    model.updateNameForContact(0, QStringLiteral("Lars Berg"));
    model.replaceContact(1, contact(QStringLiteral("Ines")));
    QCOMPARE(chips(model), (QStringList{"Lars Berg", "Ines Kowalski"}));
    QVERIFY(!model.hasInvalidNames());
    // Replacing with someone already chosen leaves one chip for them.
    model.appendContactWithName(QStringLiteral("Nobody,"));
    model.replaceContact(2, contact(QStringLiteral("Lars")));
    QCOMPARE(chips(model), (QStringList{"Lars Berg", "Ines Kowalski"}));
    model.removeContact(0);
    QCOMPARE(model.getContacts(), QList<Contacts::IContact *>{contact(QStringLiteral("Ines"))});
    model.clear();
    QCOMPARE(model.contactCount(), 0);
}

void TestKelvoCreation::oneContactGetsTheOneToOneChat()
{
    Controllers::CommsSessionController *controller = m_Test->sessions();
    Controllers::CommunicationSession *session
        = controller->createChatSession(contacts({QStringLiteral("Lars")}), true);
    QVERIFY(session);
    QVERIFY(!session->isGroup());
    QCOMPARE(session->jid(), contact(QStringLiteral("Lars"))->jid());
    QVERIFY(session->sendChatMessage(QStringLiteral("Hello")));
    QTRY_COMPARE(requests(m_Test->scenario, QStringLiteral("sendMessage")).size(), 1);
    const QJsonObject sent = requests(m_Test->scenario, QStringLiteral("sendMessage")).first();
    QCOMPARE(sent.value(QStringLiteral("text")).toString(), QStringLiteral("Hello"));
    QCOMPARE(sent.value(QStringLiteral("to")).toString(), contact(QStringLiteral("Lars"))->jid());
    QVERIFY(requests(m_Test->scenario, QStringLiteral("createGroupChat")).isEmpty());
    // Asked again, the same conversation.
    QCOMPARE(controller->createChatSession(contacts({QStringLiteral("Lars")}), true), session);
}

void TestKelvoCreation::severalContactsMeetInOneGroupChatWhateverTheOrder()
{
    Controllers::CommsSessionController *controller = m_Test->sessions();
    Controllers::CommunicationSession *first = controller->createChatSession(
        contacts({QStringLiteral("Lars"), QStringLiteral("Ines")}), true);
    QVERIFY(first);
    QVERIFY(first->isGroup());
    QTRY_COMPARE(requests(m_Test->scenario, QStringLiteral("createGroupChat")).size(), 1);
    QCOMPARE(strings(requests(m_Test->scenario, QStringLiteral("createGroupChat"))
                         .first()
                         .value(QStringLiteral("contacts"))),
             (QStringList{"lars", "ines"}));
    QCOMPARE(controller->createChatSession(
                 contacts({QStringLiteral("Ines"), QStringLiteral("Lars")}), true),
             first);
    // The chat connection knows the user's own address: the signed-in account's.
    const auto *xmpp = qobject_cast<const Sessions::XmppSession *>(
        m_Test->session()->getSubSession(Sessions::SubSession::XMPP));
    QVERIFY(xmpp);
    QCOMPARE(xmpp->getOwnJid(), m_Test->session()->contactsManager()->ownContact()->jid());
    const QString expected = Controllers::CommsSessionController::groupChatAddress(
        {contact(QStringLiteral("Ines"))->jid(), contact(QStringLiteral("Lars"))->jid()},
        xmpp->getOwnJid());
    QCOMPARE(first->jid(), expected);
    QVERIFY(expected.startsWith(QStringLiteral("ann@")));
    QCOMPARE(expected.count(QLatin1Char(',')), 2);
    // The server took the group, and the message goes to it.
    QVERIFY(first->sendChatMessage(QStringLiteral("Hello both")));
    QTRY_COMPARE(requests(m_Test->scenario, QStringLiteral("sendMessage")).size(), 1);
    QCOMPARE(requests(m_Test->scenario, QStringLiteral("sendMessage"))
                 .first()
                 .value(QStringLiteral("to"))
                 .toString(),
             expected);
}

void TestKelvoCreation::noChatWhileTheChatConnectionIsDown()
{
    m_Test->scenario.xmppDisconnect();
    Controllers::CommsSessionController *controller = m_Test->sessions();
    QTRY_VERIFY(!controller->createChatSession(contacts({QStringLiteral("Lars")}), true));
    QVERIFY(!controller->createChatSession(
        contacts({QStringLiteral("Lars"), QStringLiteral("Ines")}), true));
    QVERIFY(!controller->createChatSession({}, true));
    QVERIFY(requests(m_Test->scenario, QStringLiteral("createGroupChat")).isEmpty());
    m_Test->scenario.xmppReconnect();
    QTRY_VERIFY(controller->createChatSession(contacts({QStringLiteral("Lars")}), true));
}

void TestKelvoCreation::invitedContactsJoinTheOwnRoom()
{
    Controllers::CommsSessionController *controller = m_Test->sessions();
    QVERIFY(controller->inviteToMyRoom(contacts({QStringLiteral("Ines")})));
    QTRY_COMPARE(requests(m_Test->scenario, QStringLiteral("inviteToMyRoom")).size(), 1);
    QCOMPARE(strings(requests(m_Test->scenario, QStringLiteral("inviteToMyRoom"))
                         .first()
                         .value(QStringLiteral("contacts"))),
             QStringList{"ines"});
    QVERIFY(!controller->inviteToMyRoom({}));
    QCOMPARE(requests(m_Test->scenario, QStringLiteral("inviteToMyRoom")).size(), 1);
}

void TestKelvoCreation::meetingPlatformFollowsTheAccount()
{
    Contacts::IContact *own = m_Test->session()->contactsManager()->ownContact();
    QVERIFY(own->useVyzioMeetingPlatform());
    QVERIFY(own->vyzioMyPersonalRoomUrl().isEmpty());
    QSignalSpy used(own, &Contacts::IContact::useVyzioMeetingPlatformChanged);
    QSignalSpy url(own, &Contacts::IContact::vyzioMyPersonalRoomUrlChanged);
    m_Test->scenario.vyzioMeetingsChange(true, QStringLiteral("https://meet.example/ann"));
    QTRY_COMPARE(url.count(), 1);
    QCOMPARE(own->vyzioMyPersonalRoomUrl(), QStringLiteral("https://meet.example/ann"));
    QCOMPARE(used.count(), 0);
    // The world file's form of the event.
    QString error;
    QVERIFY2(
        m_Test->scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("vyzioMeetingsChange")},
                                   {QStringLiteral("enabled"), false}},
                                  &error),
        qPrintable(error));
    QTRY_COMPARE(used.count(), 1);
    QVERIFY(!own->useVyzioMeetingPlatform());
    // The account keeps it: signed in again, the own contact has it.
    QVERIFY(m_Test->signOut());
    QVERIFY(m_Test->signIn(Ann, QStringLiteral("ann-pw")));
    QVERIFY(!m_Test->session()->contactsManager()->ownContact()->useVyzioMeetingPlatform());
}

QTEST_MAIN(TestKelvoCreation)
#include "tst_kelvo_creation.moc"
