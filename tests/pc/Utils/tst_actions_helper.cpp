/*
 * Checks the texts, actions and menus that ActionsHelper builds from a Provider. Some tests feed
 * the provider hand-made sources and a Config that allows calls; others sign in to a simulated
 * server through signIn() and work on the contact list found there. A typical test sets the
 * accepted actions and the source on the provider, asks the helper for a menu or an action, and
 * compares the row list made by entries(). Where triggering an action must reach the server, the
 * request is looked up in the scenario's journal. cleanup() drops the signed-in state after each
 * test function and data row.
 */
#include "../Providers/session_fixture.h"
#include "Utils/ContextMenus/actions_helper.h"

#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/webcollab/webcollab_new.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <memory>

using Kelvo::Actions::Action;
using Kelvo::Actions::ActionData;
using Kelvo::Actions::Provider;
using Kelvo::Contacts::IContact;
using Kelvo::Contacts::IGroup;
using Kelvo::Contacts::Properties;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Utils::ActionsHelper;

namespace {

// A selection that offers exactly the given actions.
class Selection : public Kelvo::Actions::SourceComposite
{
public:
    // The source type and the actions are fixed here and not derived from the sources, so a test
    // can combine them freely: menuSkipRules uses type 9 with no sources at all.
    Selection(int sourceType, const QList<QObject *> &sources, const QList<ActionData> &actions)
        : SourceComposite(sources)
        , m_SourceType(sourceType)
        , m_Actions(actions)
    { }

    QList<ActionData> getActions() const override { return m_Actions; }
    int getSourceType() const override { return m_SourceType; }

private:
    const int m_SourceType;
    const QList<ActionData> m_Actions;
};

// Keeps the order of the ids, which the expected menus rely on: 16, 17, 4 comes out as Set as
// Favorite, Remove from Favorites, Call.
QList<ActionData> actionsOf(const QList<int> &ids)
{
    QList<ActionData> actions;
    for (int id : ids)
        actions.append(ActionData(Action::Id(id)));
    return actions;
}

// Turns the ids into the list for setAcceptedActions(). Tests pass the same ids here and to
// actionsOf(), so a row absent from the menu cannot come from a mismatch between the two lists.
QList<Action::Id> idsOf(const QList<int> &ids)
{
    QList<Action::Id> result;
    for (int id : ids)
        result.append(Action::Id(id));
    return result;
}

// The menu's entries: texts, "-" for a separator.
QStringList entries(const QMenu *menu)
{
    // Lists the top level only. A submenu shows up as the text of the action that opens it, so its
    // own rows have to be read by passing that submenu in.
    QStringList result;
    for (const QAction *action : menu->actions())
        result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

// Every call action is allowed by the account.
const QMap<int, QVariant> KCallsAllowed{{114, true}, {120, true}, {399, true}};

// The arguments of the first request of that name in the journal; empty when there is none.
QJsonObject requestArgs(const Kelvo::Sim::Scenario &scenario, const QString &request)
{
    // The scan stops at the first match from the front, so a test clears the journal before it
    // triggers an action; otherwise an earlier request of the same name would be returned. A
    // request recorded without arguments looks the same as no request, so polling for a non-empty
    // result suits only requests that carry arguments.
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.value(QStringLiteral("request")).toString() == request)
            return entry.value(QStringLiteral("args")).toObject();
    }
    return QJsonObject();
}

// Makes a call tied to the given session. The fixed call id is enough because each test session is
// given a single call. Callers pass the result straight to setCall() and do not delete it
// themselves.
CallBasePtr *callOf(CallBasePtr::CallType type, CommunicationSession *session)
{
    CallBasePtr::Info info;
    info.callId = QStringLiteral("call-1");
    info.type = type;
    return new CallBasePtr(info, session);
}

} // namespace

// QtTest runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot without that ending. cleanup() is found by its name. signIn() is not a slot, so it
// does not run as a test.
class tst_ActionsHelper : public QObject
{
    Q_OBJECT

private slots:
    void actionTexts_data();
    void actionTexts();
    void activeSessionTexts_data();
    void activeSessionTexts();
    void subActionTexts_data();
    void subActionTexts();
    void callActionGetsOneEntryPerNumber();
    void menuSkipRules_data();
    void menuSkipRules();
    void extraActionStandsBeforeViewProfileOrAtTheEnd();
    void activeCommsMenuOffersAddActionsAndMarksTheContactPart();
    void contactInACallIsNotOfferedCalls();
    void storedContactIsNotOfferedAddToContacts();
    void groupMenus_data();
    void groupMenus();
    void groupMoveIsJournaledAndReordersTheGroups();
    void setCheckedExclusive();
    void cleanup();

private:
    // Signs in with Bo (work and mobile number, e-mail address) as the
    // user's one contact in the group "Team"; lists as SessionFixture takes them.
    void signIn(const QJsonObject &lists = QJsonObject());

    // Declared before the fixture so that the fixture, which works in this folder, is destroyed
    // first.
    std::unique_ptr<QTemporaryDir> m_Folder;
    std::unique_ptr<SessionFixture> m_Fixture;
    // Borrowed from the fixture's session, as is the contact below; both are null until signIn()
    // succeeds and must not be used once the fixture is gone.
    Kelvo::Contacts::Contacts *m_Contacts = nullptr;
    IContact *m_Bo = nullptr;
};

void tst_ActionsHelper::signIn(const QJsonObject &lists)
{
    const QJsonObject bo{{QStringLiteral("id"), QStringLiteral("bo")},
                         {QStringLiteral("firstName"), QStringLiteral("Bo")},
                         {QStringLiteral("email"), QStringLiteral("bo@test.example")},
                         {QStringLiteral("phone"), QStringLiteral("+4611111")},
                         {QStringLiteral("mobile"), QStringLiteral("+4622222")}};
    // The folder has to exist before the fixture, which is given its path.
    m_Folder.reset(new QTemporaryDir);
    m_Fixture.reset(
        new SessionFixture(m_Folder->path(), KCallsAllowed, {bo}, QStringLiteral("Team"), lists));
    // A failing QVERIFY leaves only signIn(), not the test that called it. m_Bo is then still
    // null, which is why callers check it right after signIn().
    QVERIFY(m_Fixture->ready());
    QVERIFY(m_Fixture->signIn());
    m_Contacts = m_Fixture->session()->contactsManager();
    // The contact list arrives through the event loop, so the test waits for it; a lookup made too
    // early could miss the contact.
    QTRY_VERIFY(m_Contacts->isLoaded());
    m_Bo = m_Contacts->findContactByAddress(QStringLiteral("bo@test.example"));
}

void tst_ActionsHelper::cleanup()
{
    // Clears the borrowed pointers first, then destroys the fixture before the folder it works in.
    // QtTest calls this after a failed test too, so the next one starts without a session.
    m_Bo = nullptr;
    m_Contacts = nullptr;
    m_Fixture.reset();
    m_Folder.reset();
}

void tst_ActionsHelper::actionTexts_data()
{
    QTest::addColumn<int>("id");
    // Add mode is the wording for extending a running session. It is not always the plain text
    // with a word in front: id 5 is "Video Call" normally but "Add Video" in add mode.
    QTest::addColumn<bool>("addMode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("chat") << 3 << false << "Chat";
    QTest::newRow("add chat") << 3 << true << "Add Chat";
    QTest::newRow("call") << 4 << false << "Call";
    QTest::newRow("add call") << 4 << true << "Add Call";
    QTest::newRow("video call") << 5 << false << "Video Call";
    QTest::newRow("add video") << 5 << true << "Add Video";
    QTest::newRow("call from phone") << 6 << false << "Call from Phone";
    QTest::newRow("add call from phone") << 6 << true << "Add Call from Phone";
    QTest::newRow("sharing") << 7 << false << "Start Sharing";
    QTest::newRow("copy number") << 15 << false << "Copy Phone Number";
    QTest::newRow("delete") << 24 << false << "Delete Contact";
    QTest::newRow("transfer") << 34 << false << "Transfer";
    // Ids without a menu text give an empty string, so a caller can tell that there is nothing to
    // show.
    QTest::newRow("web pop has none") << 11 << false << "";
    QTest::newRow("retrieve parked has none") << 26 << false << "";
}

void tst_ActionsHelper::actionTexts()
{
    QFETCH(int, id);
    QFETCH(bool, addMode);
    QFETCH(QString, expected);
    // Without a provider there is no session to consult, so the text depends on the id and the
    // mode alone. activeSessionTexts covers the wording that a session changes.
    QCOMPARE(ActionsHelper::getActionText(id, nullptr, addMode), expected);
}

void tst_ActionsHelper::activeSessionTexts_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("expected"); // call, video call, call from phone, sharing
    QTest::newRow("idle") << "idle"
                          << QStringList{"Call", "Video Call", "Call from Phone", "Start Sharing"};
    // A running call turns the call row into Hang Up, and the video row then adds video to that
    // call instead of starting a new one.
    QTest::newRow("audio call") << "audio"
                                << QStringList{"Hang Up", "Add Video", "Call from Phone",
                                               "Start Sharing"};
    QTest::newRow("video call") << "video"
                                << QStringList{"Hang Up", "Remove Video", "Call from Phone",
                                               "Start Sharing"};
    // This call type turns two rows into Hang Up, the plain call and the call from the phone,
    // while an audio call changes only the first.
    QTest::newRow("call from phone")
        << "jask" << QStringList{"Hang Up", "Add Video", "Hang Up", "Start Sharing"};
    QTest::newRow("sharing") << "share"
                             << QStringList{"Call", "Video Call", "Call from Phone", "End Sharing"};
    // A share object alone is not enough: until it reports Ready the row still says Start Sharing.
    QTest::newRow("share without a room")
        << "idle share" << QStringList{"Call", "Video Call", "Call from Phone", "Start Sharing"};
    QTest::newRow("live meeting room") << "meeting"
                                       << QStringList{"Connect with Audio", "Connect with Video",
                                                      "Call from Phone", "Start Sharing"};
}

void tst_ActionsHelper::activeSessionTexts()
{
    QFETCH(QString, state);
    QFETCH(QStringList, expected);
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("s1");
    // Both flags must be set before the session is built from this info. Only the "meeting" state
    // sets them, and it adds no call, which gives the Connect wording.
    info.myRoom = info.liveMeeting = state == QLatin1String("meeting");
    CommunicationSession session(info, nullptr);
    // The "video" state also starts as an audio call; the video state set on that call next is
    // what changes the row from Add Video to Remove Video.
    if (state == QLatin1String("audio") || state == QLatin1String("video"))
        session.setCall(callOf(CallBasePtr::Audio, &session));
    if (state == QLatin1String("video"))
        session.getCall()->setVideoState(CallBasePtr::VideoActive);
    if (state == QLatin1String("jask"))
        session.setCall(callOf(CallBasePtr::Jask, &session));
    // Matches both "share" and "idle share". Only the exact "share" is moved to Ready below, which
    // is the one difference between the two rows.
    if (state.endsWith(QLatin1String("share"))) {
        auto *share = new Kelvo::Webcollab::WebcollabNew(QStringLiteral("share-1"),
                                                         QStringLiteral("ann@x"), true);
        if (state == QLatin1String("share"))
            share->setState(Kelvo::Webcollab::WebcollabNew::Ready);
        session.setWebCollab(share);
    }
    Kelvo::Configuration::Config configuration(KCallsAllowed);
    // Without a session manager the provider takes its permissions from the configuration passed
    // in. The signed-in tests do the reverse and pass a session with no configuration.
    Provider provider(nullptr, &configuration, true, nullptr);
    provider.setActionSource(&session);
    QStringList texts;
    // The ids follow the order of the expected column: call, video call, call from phone, sharing.
    for (int id : {4, 5, 6, 7})
        texts.append(ActionsHelper::getActionText(id, &provider, false));
    QCOMPARE(texts, expected);
}

void tst_ActionsHelper::subActionTexts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("hotKey");
    QTest::addColumn<QString>("expected");
    QTest::newRow("work") << 20 << false << "Work: 20";
    QTest::newRow("work, hot key") << 20 << true << "&Work: 20";
    QTest::newRow("mobile") << 21 << true << "&Mobile: 21";
    QTest::newRow("personal") << 22 << false << "Personal: 22";
    QTest::newRow("extension") << 23 << true << "&Extension: 23";
    // The ampersand marks the keyboard mnemonic in Qt texts, and it need not stand before the
    // first letter.
    QTest::newRow("pager") << 24 << true << "Pa&ger: 24";
    QTest::newRow("conference") << 49 << false << "Conference: 49";
    // A key with no label of its own still gives the separator and the value.
    QTest::newRow("other key") << 9 << true << ": 9";
}

void tst_ActionsHelper::subActionTexts()
{
    QFETCH(int, key);
    QFETCH(bool, hotKey);
    QFETCH(QString, expected);
    IContact contact(7);
    // The value stored under the key is the key itself as text, so "Mobile: 21" proves that label
    // and number were both chosen by the same key.
    contact.setPropertyValue(Properties::Key(key), QString::number(key));
    const ActionData subAction(Action::Call, {{QStringLiteral("propertyType"), key}});
    QCOMPARE(ActionsHelper::getContactSubActionText(subAction, &contact, hotKey), expected);
    // Without a contact the label and the ": " remain and the number is missing. For "&Work: 20"
    // the colon is at index 5, so the first 7 characters, "&Work: ", are expected.
    QCOMPARE(ActionsHelper::getContactSubActionText(subAction, nullptr, hotKey),
             expected.left(expected.indexOf(QLatin1Char(':')) + 2));
}

// The sub action triggered calls its own number through the server.
void tst_ActionsHelper::callActionGetsOneEntryPerNumber()
{
    signIn();
    QVERIFY(m_Bo);
    SessionFixture &fixture = *m_Fixture;
    Kelvo::Contacts::Contacts *contacts = m_Contacts;
    IContact *contact = m_Bo;
    Kelvo::Actions::ContactSourceComposite source({contact});
    Provider provider(fixture.session(), nullptr, true, nullptr);
    // Only calling is accepted here; the number entries come from the contact's properties, not
    // from further actions.
    provider.setAcceptedActions({Action::Call}, true);
    provider.setActionSource(&source);
    ActionsHelper helper(contacts, fixture.session()->commsSessionController(), nullptr);
    QObject parent;
    QAction *call
        = helper.createAction(provider.getActionById(Action::Call), &provider, &parent, 2);
    QVERIFY(call);
    QCOMPARE(call->text(), QStringLiteral("Call"));
    QVERIFY(call->menu());
    // The two phone numbers given in signIn() each get an entry, work before mobile; the e-mail
    // address gets none.
    QCOMPARE(entries(call->menu()), (QStringList{"Work: +4611111", "Mobile: +4622222"}));
    // The property holds the entry's index among the sub actions, which ties a triggered entry to
    // its number.
    QCOMPARE(call->menu()->actions().at(0)->property("SUBMENU_ACTION"), QVariant(0));
    QCOMPARE(call->menu()->actions().at(1)->property("SUBMENU_ACTION"), QVariant(1));
    // Cleared so that the dial request found below can only come from the entry triggered next.
    fixture.scenario.clearJournal();
    call->menu()->actions().at(1)->trigger();
    // The request travels through the event loop, so the journal is polled. Entry 1 is the mobile
    // number, hence +4622222 rather than the work number.
    QTRY_VERIFY(!requestArgs(fixture.scenario, QStringLiteral("dial")).isEmpty());
    QCOMPARE(requestArgs(fixture.scenario, QStringLiteral("dial")).value(QStringLiteral("to")),
             QJsonValue(QStringLiteral("+4622222")));
    // QAction does not take ownership of a menu set on it, so the helper has to arrange that the
    // submenu goes with its action. The guarded pointer turns null on destruction, and polling
    // allows for a deferred deletion.
    QPointer<QMenu> subMenu = call->menu();
    delete call;
    QTRY_VERIFY(!subMenu);
}

void tst_ActionsHelper::menuSkipRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("expected");
    // In order: call, copy number, set as favorite, add to contacts, delete, unsubscribe. Each
    // mode below gets this same list, so the differences in the result come from the mode alone.
    // Mode 2 drops only the copy row, while mode 32 keeps only the call.
    const QList<int> rows{4, 15, 16, 20, 24, 22};
    QTest::newRow("contact") << 2 << rows << QStringList{"Call",
                                                         "-",
                                                         "Set as Favorite",
                                                         "Add to Contacts",
                                                         "Delete Contact",
                                                         "Unsubscribe"};
    QTest::newRow("history entry")
        << 4 << rows << QStringList{"Call", "-", "Copy Phone Number", "Add to Contacts"};
    // Add to Contacts does not open a separated part by itself, so this menu has no separator,
    // unlike the history menu, where the copy row brings one.
    QTest::newRow("busy lamp field") << 8 << rows << QStringList{"Call", "Add to Contacts"};
    QTest::newRow("communication only") << 32 << rows << QStringList{"Call"};
    // The separator stands before the first favorite row and is not repeated for the second, nor
    // for the call that follows.
    QTest::newRow("favourites open the contact part once")
        << 2 << QList<int>{16, 17, 4}
        << QStringList{"-", "Set as Favorite", "Remove from Favorites", "Call"};
}

void tst_ActionsHelper::menuSkipRules()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, expected);
    Kelvo::Configuration::Config configuration(KCallsAllowed);
    Provider provider(nullptr, &configuration, true, nullptr);
    Selection selection(9, {}, actionsOf(rows));
    provider.setAcceptedActions(idsOf(rows), true);
    provider.setActionSource(&selection);
    ActionsHelper helper(nullptr, nullptr);
    // The menu comes back without a parent, as checked below, so the caller owns it and must
    // delete it.
    QScopedPointer<QMenu> menu(helper.getMenu(&provider, nullptr, mode, nullptr));
    QCOMPARE(entries(menu.data()), expected);
    QVERIFY(!menu->parent());
}

void tst_ActionsHelper::extraActionStandsBeforeViewProfileOrAtTheEnd()
{
    Kelvo::Configuration::Config configuration(KCallsAllowed);
    Provider provider(nullptr, &configuration, true, nullptr);
    IContact contact(3);
    Selection selection(6, {&contact}, actionsOf({4, 24}));
    provider.setAcceptedActions(idsOf({4, 24}), true);
    provider.setActionSource(&selection);
    ActionsHelper helper(nullptr, nullptr);
    // QMenu does not take ownership of an action added to it, so this stack object outlives the
    // first menu and can be offered to the second.
    QAction extra(QStringLiteral("Extra"));
    QScopedPointer<QMenu> menu(helper.getMenu(&provider, &extra, 2, nullptr));
    // The extra row comes last, behind a separator of its own.
    QCOMPARE(entries(menu.data()), (QStringList{"Call", "Delete Contact", "-", "Extra"}));
    // Not a contact selection: the extra row is not appended.
    Selection other(7, {}, actionsOf({4, 24}));
    provider.setActionSource(&other);
    menu.reset(helper.getMenu(&provider, &extra, 2, nullptr));
    QCOMPARE(entries(menu.data()), (QStringList{"Call", "Delete Contact"}));
}

void tst_ActionsHelper::activeCommsMenuOffersAddActionsAndMarksTheContactPart()
{
    Kelvo::Configuration::Config configuration(KCallsAllowed);
    Provider provider(nullptr, &configuration, true, nullptr);
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("s1");
    CommunicationSession session(info, nullptr);
    Selection selection(7, {&session}, actionsOf({4, 16, 24}));
    provider.setAcceptedActions(idsOf({4, 16, 24}), true);
    provider.setActionSource(&selection);
    ActionsHelper helper(nullptr, nullptr);
    int firstContactIndex = -1;
    // Mode 16 uses the add wording for the call. The last argument receives the index at which the
    // contact part begins, counting its separator: Add Call is 0, so the separator is 1.
    QScopedPointer<QMenu> menu(helper.getMenu(&provider, nullptr, 16, &firstContactIndex));
    QCOMPARE(entries(menu.data()),
             (QStringList{"Add Call", "-", "Set as Favorite", "Delete Contact"}));
    QCOMPARE(firstContactIndex, 1);
    // While a call runs in the session, calling it is not offered.
    session.setCall(callOf(CallBasePtr::Audio, &session));
    // Preset to a value the menu would not produce, to show whether it is written. With the call
    // row gone the contact part starts at the very top, and the variable keeps its 5, so a caller
    // must initialise it.
    firstContactIndex = 5;
    menu.reset(helper.getMenu(&provider, nullptr, 16, &firstContactIndex));
    QCOMPARE(entries(menu.data()), (QStringList{"-", "Set as Favorite", "Delete Contact"}));
    QCOMPARE(firstContactIndex, 5);
}

void tst_ActionsHelper::contactInACallIsNotOfferedCalls()
{
    signIn();
    QVERIFY(m_Bo);
    SessionFixture &fixture = *m_Fixture;
    Kelvo::Contacts::Contacts *contacts = m_Contacts;
    IContact *contact = m_Bo;
    auto *controller = fixture.session()->commsSessionController();
    // Dials the contact's work number, so that the new session resolves to that same contact; the
    // checks below confirm this before the menu is tested.
    QVERIFY(controller->createCall(QStringLiteral("+4611111"), false));
    QTRY_COMPARE(controller->sessions().size(), 1);
    QCOMPARE(controller->sessions().first()->getContact(), contact);
    QVERIFY(controller->sessions().first()->callActive());
    Kelvo::Actions::ContactSourceComposite source({contact});
    Provider provider(fixture.session(), nullptr, true, nullptr);
    // Delete Contact is accepted as well, so the menu has a row left when both call actions are
    // dropped.
    provider.setAcceptedActions({Action::Call, Action::VideoCall, Action::DeleteContact}, true);
    provider.setActionSource(&source);
    // With the controller the helper can find the contact's running call and leaves out Call and
    // Video Call. The second helper has none, cannot see the call and offers both.
    ActionsHelper withController(contacts, controller, nullptr);
    QScopedPointer<QMenu> menu(withController.getMenu(&provider, nullptr, 2, nullptr));
    QCOMPARE(entries(menu.data()), QStringList{"Delete Contact"});
    ActionsHelper withoutController(contacts, nullptr);
    menu.reset(withoutController.getMenu(&provider, nullptr, 2, nullptr));
    QCOMPARE(entries(menu.data()), (QStringList{"Call", "Video Call", "Delete Contact"}));
}

void tst_ActionsHelper::storedContactIsNotOfferedAddToContacts()
{
    signIn();
    QVERIFY(m_Bo);
    SessionFixture &fixture = *m_Fixture;
    Kelvo::Contacts::Contacts *contacts = m_Contacts;
    IContact *stored = m_Bo;
    // Built on the stack and never added to the contact list, so it stands for a contact found
    // elsewhere.
    IContact found(900);
    found.setPropertyValue(Properties::Email, QStringLiteral("someone@else.example"));
    Provider provider(fixture.session(), nullptr, true, nullptr);
    provider.setAcceptedActions({Action::AddContact}, true);
    ActionsHelper helper(contacts, nullptr);
    QObject parent;
    for (IContact *contact : {stored, &found}) {
        Selection selection(6, {contact}, actionsOf({20}));
        provider.setActionSource(&selection);
        // createAction() answers null when an action does not apply. The stored contact must give
        // null and the found one a real action.
        QAction *add = helper.createAction(provider.getActionById(Action::AddContact), &provider,
                                           &parent, 2);
        QCOMPARE(add != nullptr, contact == &found);
    }
}

void tst_ActionsHelper::groupMenus_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first of three")
        << "Team" << false
        << QStringList{"-", "Edit Team", "Remove Team", "-", "Move Down", "Move Last"};
    // In a menu text a single ampersand would be taken as a mnemonic, so the helper doubles it:
    // "R&D" becomes "R&&D" and is shown as written. A group in the middle gets all four moves,
    // while the first and the last lack the two that lead nowhere.
    QTest::newRow("middle, name with an ampersand")
        << "R&D" << false << QStringList{"-",          "Edit R&&D", "Remove R&&D", "-",
                                         "Move First", "Move Up",   "Move Down",   "Move Last"};
    QTest::newRow("last") << "Sales" << false << QStringList{"-", "Edit Sales", "Remove Sales",
                                                             "-", "Move First", "Move Up"};
    // A read-only list gives an empty menu, without even the leading separator.
    QTest::newRow("read-only list") << "R&D" << true << QStringList{};
}

void tst_ActionsHelper::groupMenus()
{
    QFETCH(QString, group);
    QFETCH(bool, readOnly);
    QFETCH(QStringList, expected);
    signIn({{QStringLiteral("readOnly"), readOnly},
            {QStringLiteral("groups"),
             QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("R&D")}},
                        QJsonObject{{QStringLiteral("name"), QStringLiteral("Sales")}}}}});
    QVERIFY(m_Bo);
    SessionFixture &fixture = *m_Fixture;
    Kelvo::Contacts::Contacts *contacts = m_Contacts;
    IGroup *shown = nullptr;
    // The groups are Team from signIn() and the two listed above, so ids 1 to 3 cover them; the
    // wanted one is picked by name.
    for (int type = 1; type <= 3; ++type) {
        if (contacts->getGroup(type)->getName() == group)
            shown = contacts->getGroup(type);
    }
    QVERIFY(shown);
    Provider provider(fixture.session(), nullptr, true, nullptr);
    provider.setActionSource(shown);
    ActionsHelper helper(contacts, nullptr);
    QScopedPointer<QMenu> menu(helper.getGroupMenu(&provider));
    QCOMPARE(entries(menu.data()), expected);
    // The edit action carries the group's id as its data. For the read-only row the menu is empty
    // and the loop checks nothing.
    for (const QAction *action : menu->actions()) {
        if (action->text().startsWith(QLatin1String("Edit")))
            QCOMPARE(action->data().toInt(), shown->getId());
    }
}

void tst_ActionsHelper::groupMoveIsJournaledAndReordersTheGroups()
{
    signIn({{QStringLiteral("groups"),
             QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Sales")}}}}});
    QVERIFY(m_Bo);
    SessionFixture &fixture = *m_Fixture;
    Kelvo::Contacts::Contacts *contacts = m_Contacts;
    IGroup *team = contacts->getGroup(1);
    QCOMPARE(team->getPosition(), 0);
    ActionsHelper helper(contacts, nullptr);
    QObject parent;
    // These actions say plain "Edit" and "Remove", without the group's name. Team is first of two,
    // so the list is Edit, Remove, separator, Move Down, Move Last, which puts Move Last at index
    // 4.
    QList<QAction *> actions = helper.createGroupActions(team, &parent, false);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Edit"));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Remove"));
    QCOMPARE(actions.at(4)->text(), QStringLiteral("Move Last"));
    fixture.scenario.clearJournal();
    actions.at(4)->trigger();
    // The position changes only after the server has answered, so it is polled. Positions count
    // from 0: Team goes from 0 to 1 and Sales takes 0. The request names the target as "last", not
    // as a number.
    QTRY_COMPARE(team->getPosition(), 1);
    QCOMPARE(contacts->getGroup(2)->getPosition(), 0);
    QCOMPARE(requestArgs(fixture.scenario, QStringLiteral("moveGroup")),
             (QJsonObject{{QStringLiteral("group"), QStringLiteral("Team")},
                          {QStringLiteral("to"), QStringLiteral("last")}}));
    // The actions are made for the group's position at the time of the call, so they must be
    // created again after a move. Team is now last: Edit, Remove, separator, Move First, Move Up,
    // five in all.
    actions = helper.createGroupActions(team, &parent, true);
    QCOMPARE(actions.size(), 5);
    QCOMPARE(actions.at(3)->text(), QStringLiteral("Move First"));

    // The built-in groups: My Contacts cannot move, Favorites has no actions.
    IGroup myContacts(IGroup::MyContacts, QStringLiteral("My Contacts"));
    QCOMPARE(helper.createGroupActions(&myContacts, &parent, false).size(), 3);
    IGroup favorites(IGroup::Favorites, QStringLiteral("Favorites"));
    QVERIFY(helper.createGroupActions(&favorites, &parent, false).isEmpty());
}

void tst_ActionsHelper::setCheckedExclusive()
{
    QAction first, second;
    first.setCheckable(true);
    second.setCheckable(true);
    first.setChecked(true);
    // Null entries in the list are skipped, so callers may pass actions that were not created.
    ActionsHelper::setCheckedExclusive({&first, nullptr, &second}, &second);
    QVERIFY(!first.isChecked());
    QVERIFY(second.isChecked());
    QAction outside;
    // If the chosen action is not in the list, nothing in the list stays checked. The second
    // action was still checked from the step before, so this step really has something to clear.
    ActionsHelper::setCheckedExclusive({&first, &second}, &outside);
    QVERIFY(!first.isChecked());
    QVERIFY(!second.isChecked());
}

// Supplies a main() with the application object that menus and actions need. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_ActionsHelper)
#include "tst_actions_helper.moc"
