#include "Utils/communication_session_ui_helper.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtTest/QtTest>

#include <memory>

using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Sessions::SessionManagerBase;
using Utils::CommunicationSessionUiHelper;

namespace {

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
};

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
    const CommunicationSessionUiHelper helper(nullptr, nullptr, nullptr);
    QCOMPARE(helper.getCallStateText(state), text);
}

void tst_CommunicationSessionUiHelper::participantList_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("list");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("three, sorted") << QStringList{"cy@x", "ab@x", "bo@x"} << "ab@x, bo@x, cy@x";
    QTest::newRow("five: three and the rest counted")
        << QStringList{"ed@x", "cy@x", "ab@x", "di@x", "bo@x"} << "ab@x, bo@x, cy@x, + 2 more";
    QTest::newRow("four") << QStringList{"di@x", "cy@x", "ab@x", "bo@x"}
                          << "ab@x, bo@x, cy@x, + 1 more";
}

// Addresses outside the contacts are named by themselves.
void tst_CommunicationSessionUiHelper::participantList()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, list);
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
    QCOMPARE(helper.getDisplayNameFromJid(QStringLiteral("nobody@test.example")), QString());
    QCOMPARE(helper.getAvatarIdFromJid(QStringLiteral("nobody@test.example")), QString());
}

void tst_CommunicationSessionUiHelper::titleOfSomethingElseIsEmpty()
{
    SessionManagerBase session(s_User, nullptr);
    const CommunicationSessionUiHelper helper(&session, nullptr, nullptr);
    QObject other;
    QCOMPARE(helper.getFormCommunicationTitle(&other), QString());
    QCOMPARE(helper.getFormCommunicationTitle(nullptr), QString());
}

// A session with a number nobody has is titled by its call-only contact: the number.
void tst_CommunicationSessionUiHelper::numberOutsideTheDirectoryTitlesByNumber()
{
    SessionManagerBase session(s_User, nullptr);
    const CommunicationSessionUiHelper helper(&session, nullptr, nullptr);
    std::unique_ptr<Kelvo::Contacts::IContact> contact(
        session.contactsManager()->createContact(-1));
    contact->setCallOnly(true);
    contact->setPropertyValue(Kelvo::Contacts::Properties::WorkPhone, QStringLiteral("5550100"));
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("1");
    info.address = QStringLiteral("5550100");
    CommunicationSession communication(info, contact.get());
    QCOMPARE(helper.getFormCommunicationTitle(&communication), QStringLiteral("5550100"));
}

QTEST_MAIN(tst_CommunicationSessionUiHelper)
#include "tst_communication_session_ui_helper.moc"
