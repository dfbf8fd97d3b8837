/*
 * Exercises the texts shown for a communication session: the call state, the shortened participant
 * list, names looked up by address, and the window title. The sessions are built directly from
 * SessionManagerBase without signing in to a server, so the addresses used are unknown to the
 * contacts. The title tests assemble a CommunicationSession by hand, with its contact or with a
 * chat and participants, and pass it to the helper.
 */
#include "Utils/Communications/communication_session_ui_helper.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/chat_types.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtTest/QtTest>

#include <memory>

using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Sessions::SessionManagerBase;
using Utils::CommunicationSessionUiHelper;

namespace {

// The account the local sessions are made for. None of the tested addresses equals it.
const QString s_User = QStringLiteral("ann@test.example");

} // namespace

class tst_CommunicationSessionUiHelper : public QObject
{
    Q_OBJECT

private slots:
    void callStateText_data();
    void callStateText();
    void participantList_data();
    void participantList();
    void participantListReusesItsContacts();
    void unknownAddressHasNoName();
    void titleOfSomethingElseIsEmpty();
    void numberOutsideTheDirectoryTitlesByNumber();
    void groupTitleFollowsTheChatType_data();
    void groupTitleFollowsTheChatType();
};

// Several states share one text: 1 and 11 are both "Calling", while 7 to 10 are all "On Hold".
// State 13 has no text of its own and gets the same one as 0, 4 and 6.
void tst_CommunicationSessionUiHelper::callStateText_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("waiting for them") << 1 << "Calling";
    QTest::newRow("remote side alerted") << 11 << "Calling";
    QTest::newRow("incoming") << 2 << "Incoming Call";
    QTest::newRow("waiting for us") << 12 << "Incoming Call";
    QTest::newRow("in a call") << 3 << "Call Active";
    QTest::newRow("updating video") << 5 << "Call Active";
    QTest::newRow("on hold") << 7 << "On Hold";
    QTest::newRow("held by peer") << 8 << "On Hold";
    QTest::newRow("putting on hold") << 9 << "On Hold";
    QTest::newRow("releasing hold") << 10 << "On Hold";
    QTest::newRow("not in a call") << 0 << "Disconnected";
    QTest::newRow("disconnecting") << 4 << "Disconnected";
    QTest::newRow("disconnected") << 6 << "Disconnected";
    QTest::newRow("unknown") << 13 << "Disconnected";
}

void tst_CommunicationSessionUiHelper::callStateText()
{
    QFETCH(int, state);
    QFETCH(QString, text);
    // The text depends on the number alone, so the helper works here without a session.
    const CommunicationSessionUiHelper helper(nullptr, nullptr, nullptr);
    QCOMPARE(helper.getCallStateText(state), text);
}

void tst_CommunicationSessionUiHelper::participantList_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("list");
    QTest::newRow("none") << QStringList() << QString();
    // Three names are the most that are written out, sorted whatever order they came in.
    QTest::newRow("three, sorted") << QStringList{"cy@x", "ab@x", "bo@x"} << "ab@x, bo@x, cy@x";
    QTest::newRow("five: three and the rest counted")
        << QStringList{"ed@x", "cy@x", "ab@x", "di@x", "bo@x"} << "ab@x, bo@x, cy@x, + 2 more";
    // A fourth name is counted and not shown, even though it is the only one left over: di@x
    // becomes "+ 1 more".
    QTest::newRow("four") << QStringList{"di@x", "cy@x", "ab@x", "bo@x"}
                          << "ab@x, bo@x, cy@x, + 1 more";
}

// Addresses outside the contacts are named by themselves.
void tst_CommunicationSessionUiHelper::participantList()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, list);
    // Declared before the helper, which points to it, so that the helper is destroyed first.
    SessionManagerBase session(s_User, nullptr);
    CommunicationSessionUiHelper helper(&session, nullptr, nullptr);
    QCOMPARE(helper.formParticipantList(addresses), list);
}

void tst_CommunicationSessionUiHelper::participantListReusesItsContacts()
{
    SessionManagerBase session(s_User, nullptr);
    CommunicationSessionUiHelper helper(&session, nullptr, nullptr);
    const QStringList addresses{"ab@x", "bo@x"};
    helper.formParticipantList(addresses);
    // The helper becomes the parent of the contacts it makes for unknown addresses, so its
    // children count them: two addresses, two children. If the calls below made new ones each
    // time, ten rounds would bring the count to 22.
    const int made = helper.children().size();
    QCOMPARE(made, 2);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(helper.formParticipantList(addresses), QStringLiteral("ab@x, bo@x"));
    QCOMPARE(helper.children().size(), made);
}

void tst_CommunicationSessionUiHelper::unknownAddressHasNoName()
{
    SessionManagerBase session(s_User, nullptr);
    const CommunicationSessionUiHelper helper(&session, nullptr, nullptr);
    // The lookup gives an empty name for an unknown address, whereas formParticipantList() falls
    // back to the address. A caller that needs something to show has to supply its own fallback.
    QCOMPARE(helper.getDisplayNameFromJid(QStringLiteral("nobody@test.example")), QString());
    QCOMPARE(helper.getAvatarIdFromJid(QStringLiteral("nobody@test.example")), QString());
}

void tst_CommunicationSessionUiHelper::titleOfSomethingElseIsEmpty()
{
    SessionManagerBase session(s_User, nullptr);
    const CommunicationSessionUiHelper helper(&session, nullptr, nullptr);
    // The title function accepts a plain QObject, so it must check the type itself. Another kind
    // of object and a null pointer both give an empty title.
    QObject other;
    QCOMPARE(helper.getFormCommunicationTitle(&other), QString());
    QCOMPARE(helper.getFormCommunicationTitle(nullptr), QString());
}

// A session with a number nobody has is titled by its call-only contact: the number.
void tst_CommunicationSessionUiHelper::numberOutsideTheDirectoryTitlesByNumber()
{
    SessionManagerBase session(s_User, nullptr);
    const CommunicationSessionUiHelper helper(&session, nullptr, nullptr);
    // The test owns the contact. It is declared before the session that uses it and so outlives
    // it.
    std::unique_ptr<Kelvo::Contacts::IContact> contact(
        session.contactsManager()->createContact(-1));
    contact->setCallOnly(true);
    contact->setPropertyValue(Kelvo::Contacts::Properties::WorkPhone, QStringLiteral("5550100"));
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("1");
    info.address = QStringLiteral("5550100");
    // The contact and the session info carry the same number, and no contact name is set that
    // could take its place in the title.
    CommunicationSession communication(info, contact.get());
    QCOMPARE(helper.getFormCommunicationTitle(&communication), QStringLiteral("5550100"));
}

void tst_CommunicationSessionUiHelper::groupTitleFollowsTheChatType_data()
{
    namespace ChatType = Kelvo::Controllers::ChatType;
    QTest::addColumn<int>("chatType");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QStringList>("participants");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<QString>("title");
    const QStringList two{"ab@x", "bo@x"};
    QTest::newRow("room by its name")
        << int(ChatType::GroupChat) << "Dock planning" << two << false << "Dock planning";
    // The owner mark is added to the room's name, not put in its place.
    QTest::newRow("own room") << int(ChatType::GroupChat) << "Dock planning" << two << true
                              << "Dock planning (Owner)";
    // An empty subject gives the fixed word "Group", although the room has two participants who
    // could have been listed.
    QTest::newRow("room without a name")
        << int(ChatType::GroupChat) << "" << two << false << "Group";
    // The subject is set on purpose to show that it does not reach the title of an ad-hoc group.
    QTest::newRow("ad-hoc group by its people")
        << int(ChatType::AdHocGroupChat) << "ignored" << two << false << "Chat (ab@x, bo@x)";
    // Without participants the brackets go as well, leaving the bare word. The broadcast rows
    // below follow the same pattern.
    QTest::newRow("ad-hoc group alone")
        << int(ChatType::AdHocGroupChat) << "" << QStringList() << false << "Chat";
    QTest::newRow("broadcast to people")
        << int(ChatType::BroadcastList) << "" << two << false << "Broadcast (ab@x, bo@x)";
    QTest::newRow("broadcast to nobody")
        << int(ChatType::BroadcastList) << "" << QStringList() << false << "Broadcast";
}

// A room goes by its name, other groups by their people.
void tst_CommunicationSessionUiHelper::groupTitleFollowsTheChatType()
{
    QFETCH(int, chatType);
    QFETCH(QString, subject);
    QFETCH(QStringList, participants);
    QFETCH(bool, owner);
    QFETCH(QString, title);
    SessionManagerBase session(s_User, nullptr);
    CommunicationSessionUiHelper helper(&session, nullptr, nullptr);
    // The people outlive the session that shows them.
    std::vector<std::unique_ptr<Kelvo::Contacts::IContact>> contacts;
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("1");
    info.address = QStringLiteral("room@rooms.x");
    // Ownership is given here and again as ownAffiliation below, so the session and its chat
    // agree.
    info.owner = owner;
    CommunicationSession group(info, nullptr);
    group.setGroup(true);
    Kelvo::Controllers::ChatInterface::Info chatInfo;
    chatInfo.chatId = info.address;
    chatInfo.groupChat = true;
    chatInfo.chatType = chatType;
    chatInfo.ownAffiliation = owner ? 1 : 0;
    // Handed to the group by setChat() and not deleted by the test. The subject is already set
    // when the group receives it.
    auto *chat = new Kelvo::Controllers::ChatInterface(chatInfo);
    chat->setSubject(subject);
    group.setChat(chat);
    for (const QString &address : participants) {
        // The contacts all get the id -1, so they are told apart by the address set on the next
        // line.
        contacts.emplace_back(session.contactsManager()->createContact(-1));
        contacts.back()->setPropertyValue(Kelvo::Contacts::Properties::Jid, address);
        // The participant ids are made distinct from the growing list: the first person gets 101,
        // the second 102.
        group.getParticipants()->addParticipant(new Kelvo::Data::CommsSessionParticipant(
            int(contacts.size()) + 100, contacts.back().get(), false));
    }
    QCOMPARE(helper.getFormCommunicationTitle(&group), title);
}

QTEST_MAIN(tst_CommunicationSessionUiHelper)
#include "tst_communication_session_ui_helper.moc"
