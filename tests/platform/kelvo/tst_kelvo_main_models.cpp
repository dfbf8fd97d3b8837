// What the main window reads from the simulated server: the contact lists
// and groups, the search groups and their proxies, the history with its
// missed counts, the rooms, the directory search, the web buttons and what
// the server tells after sign-in, driven through the scenario interface.
#include "event_settle.h"
#include "kelvo_fixture.h"
#include "window_frames.h"

#include <kelvo/communications/im_sync_handler.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/search/contact_search_result2.h>
#include <kelvo/controllers/search/contact_sync_result.h>
#include <kelvo/controllers/search/search_controller.h>
#include <kelvo/controllers/xmpp_chat_controller.h>
#include <kelvo/models/active_comms_filter.h>
#include <kelvo/models/active_comms_model.h>
#include <kelvo/models/chat_rooms_filter.h>
#include <kelvo/models/chat_rooms_model.h>
#include <kelvo/models/contact_group_sort_proxy.h>
#include <kelvo/models/contact_list_model.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/search_filter.h>
#include <kelvo/models/search_groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/models/timeline.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/models/timeline_filter.h>
#include <kelvo/models/web_button_groups.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/presence/presence_state.h>
#include <kelvo/services/web_button_handler.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/google_analytics_helper.h>

#include <QtCore/QFile>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>

using namespace Kelvo;
using Models::Groups;

namespace {

const QString Ann = QStringLiteral("ann@test.example");
const QString AnnPassword = QStringLiteral("ann-pw");
const QString Zed = QStringLiteral("zed@test.example");

// Builds a history entry for an account, with the person as a directory id or a plain number and
// the time as an age in minutes. The extra values are inserted last, so they replace a key that is
// already there. A negative age gives a time in the future, which the reading test uses as an
// entry to refuse.
QJsonObject item(const QString &kind, const QString &with, int minutesAgo,
                 const QJsonObject &extra = QJsonObject())
{
    QJsonObject entry{{QStringLiteral("kind"), kind},
                      {QStringLiteral("with"), with},
                      {QStringLiteral("minutesAgo"), minutesAgo}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        entry.insert(it.key(), it.value());
    return entry;
}

// Takes the entry by value and returns the changed copy, so it can be wrapped around a call to
// person inside the world's braces.
QJsonObject withPresence(QJsonObject entry, const QString &presence)
{
    entry.insert(QStringLiteral("presence"), presence);
    return entry;
}

// Ann has two groups, a history of every kind and two rooms; Zed has no
// directory entry of his own.
QJsonObject mainWorld(const QJsonObject &annConfiguration = QJsonObject(),
                      const QJsonArray &events = QJsonArray())
{
    // Sorted by age these seven entries make six rows: the call with Lars at 30 minutes, the voice
    // mail from Ines at 39, her missed call at 40, the chat with Lars at 45, the chat with Ines at
    // 200 and the missed call from the number at 300. The two messages with Lars share one row.
    // The missed call stands before the younger voice mail, so the order has to come from the
    // times. Many tests below depend on these ages and on there being two missed calls.
    const QJsonArray history{item(QStringLiteral("call"), QStringLiteral("lars"), 30,
                                  {{QStringLiteral("direction"), QStringLiteral("out")},
                                   {QStringLiteral("seconds"), 60}}),
                             item(QStringLiteral("missed"), QStringLiteral("ines"), 40),
                             item(QStringLiteral("voicemail"), QStringLiteral("ines"), 39,
                                  {{QStringLiteral("seconds"), 20}}),
                             item(QStringLiteral("chat"), QStringLiteral("lars"), 50,
                                  {{QStringLiteral("direction"), QStringLiteral("out")},
                                   {QStringLiteral("text"), QStringLiteral("Earlier")}}),
                             item(QStringLiteral("chat"), QStringLiteral("lars"), 45,
                                  {{QStringLiteral("text"), QStringLiteral("Latest")}}),
                             item(QStringLiteral("chat"), QStringLiteral("ines"), 200,
                                  {{QStringLiteral("text"), QStringLiteral("Hello")}}),
                             item(QStringLiteral("missed"), QStringLiteral("+4799887766"), 300)};
    // The rooms are given in the reverse of their alphabetical order, so a sorted list cannot come
    // from the order of the world.
    const QJsonArray rooms{
        QJsonObject{{QStringLiteral("name"), QStringLiteral("Sales pipeline")},
                    {QStringLiteral("jid"), QStringLiteral("sales@rooms.test.example")}},
        QJsonObject{{QStringLiteral("name"), QStringLiteral("Daily (ops)")},
                    {QStringLiteral("jid"), QStringLiteral("daily@rooms.test.example")}}};
    const QJsonObject configuration{{QStringLiteral("372"), true}, {QStringLiteral("146"), true}};
    // These values belong to Ann's account alone. Her configuration is passed in by the caller and
    // is kept apart from the one of the whole world above, which is how the web button test hands
    // in its own items.
    QJsonObject annExtra{{QStringLiteral("displayName"), QStringLiteral("Ann Lind")},
                         {QStringLiteral("voiceMail"), QStringLiteral("+47 22 00 99 99")},
                         {QStringLiteral("history"), history},
                         {QStringLiteral("rooms"), rooms},
                         {QStringLiteral("configuration"), annConfiguration}};
    // Who is where matters to the tests: Tomas is the one offline contact, Ines is alone in the
    // second group, and Lars and Tomas are monitored lines. The person with the id l.b has a name
    // without a dot, so a search can tell a match on the id or address from one on the name. Zed's
    // account gets an empty directory id.
    return {
        {QStringLiteral("name"), QStringLiteral("Test Company")},
        {QStringLiteral("configuration"), configuration},
        {QStringLiteral("accounts"),
         QJsonArray{account(Ann, AnnPassword, QStringLiteral("ann"), annExtra),
                    account(Zed, QStringLiteral("zed-pw"), QString(),
                            {{QStringLiteral("displayName"), QStringLiteral("Zed Guest")},
                             {QStringLiteral("presence"), QStringLiteral("Away")}})}},
        {QStringLiteral("directory"),
         QJsonArray{person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lind")),
                    withPresence(person(QStringLiteral("lars"), QStringLiteral("Lars"),
                                        QStringLiteral("Berg")),
                                 QStringLiteral("Busy")),
                    withPresence(person(QStringLiteral("ines"), QStringLiteral("Ines"),
                                        QStringLiteral("Kowalski")),
                                 QStringLiteral("Away")),
                    withPresence(person(QStringLiteral("tomas"), QStringLiteral("Tomas"),
                                        QStringLiteral("Nyberg")),
                                 QStringLiteral("Offline")),
                    person(QStringLiteral("l.b"), QStringLiteral("Lxb"), QStringLiteral("Dot"))}},
        {QStringLiteral("contacts"),
         QJsonObject{
             {Ann,
              QJsonObject{{QStringLiteral("groups"),
                           QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Team")},
                                                  {QStringLiteral("members"),
                                                   QJsonArray{QStringLiteral("tomas"),
                                                              QStringLiteral("lars"),
                                                              QStringLiteral("l.b")}}},
                                      QJsonObject{{QStringLiteral("name"), QStringLiteral("Sales")},
                                                  {QStringLiteral("members"),
                                                   QJsonArray{QStringLiteral("ines")}}}}},
                          {QStringLiteral("blf"),
                           QJsonArray{QStringLiteral("lars"), QStringLiteral("tomas")}},
                          {QStringLiteral("executives"), QJsonArray{QStringLiteral("ines")}}}}}},
        {QStringLiteral("events"), events}};
}

// Ann's history of 450 calls with Lars, one a minute, with a missed call and
// a voice mail from Ines beyond the first page of it.
QJsonObject longHistoryWorld()
{
    // The total is 452 entries. With pages of 200, the missed call at 430 minutes and the voice
    // mail at 440 both fall into the third page, which starts at offset 400, so neither the first
    // page nor the second holds anything from Ines.
    QJsonArray history;
    for (int minute = 1; minute <= 450; ++minute)
        history.append(item(QStringLiteral("call"), QStringLiteral("lars"), minute,
                            {{QStringLiteral("direction"), QStringLiteral("out")}}));
    history.append(item(QStringLiteral("missed"), QStringLiteral("ines"), 430));
    history.append(item(QStringLiteral("voicemail"), QStringLiteral("ines"), 440,
                        {{QStringLiteral("seconds"), 20}}));
    // The JSON types are values: accounts and ann are copies. The changed account has to go back
    // into the array and the array into the world, or the new history would be lost.
    QJsonObject world = mainWorld();
    QJsonArray accounts = world.value(QStringLiteral("accounts")).toArray();
    QJsonObject ann = accounts.at(0).toObject();
    ann.insert(QStringLiteral("history"), history);
    accounts.replace(0, ann);
    world.insert(QStringLiteral("accounts"), accounts);
    return world;
}

// Ann signed in on the long history: the history, and a filter of one kind over it.
struct LongHistory
{
    // When the fixture or the sign-in fails, the constructor returns early and leaves timeline
    // null. A test has to check that pointer before it uses anything else here, since a
    // constructor cannot end the test that called it.
    LongHistory(const QString &dir, Models::TimelineFilter::Type type)
        : test(dir, longHistoryWorld())
    {
        if (!test.ready() || !test.signIn(Ann, AnnPassword))
            return;
        timeline
            = std::make_unique<Models::Timeline>(test.session(), test.session()->contactsManager(),
                                                 Models::Timeline::VisualVoiceMail, true);
        filter.setSourceModel(timeline.get());
        filter.resetFilter(type);
    }

    // The order of the members matters. They are destroyed from the last to the first: the filter
    // goes before the timeline it reads, and the timeline before the fixture whose session it was
    // given.
    KelvoFixture test;
    std::unique_ptr<Models::Timeline> timeline;
    Models::TimelineFilter filter;
};

// The arguments of every request of that name, in the order they were made.
QVector<QJsonObject> requests(const Sim::Scenario &scenario, const QString &name)
{
    // An entry without args gives an empty object, so the size of the result is the number of
    // requests in any case. Tests that care only about later requests clear the journal first.
    QVector<QJsonObject> found;
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.value(QStringLiteral("request")).toString() == name)
            found.append(entry.value(QStringLiteral("args")).toObject());
    }
    return found;
}

// Reads one role of the rows directly under parent, which is the top level by default, as strings.
// Numbers come out as text too, so an item type is compared with "0" or "1". Rows further down are
// not visited; the groups model needs a call with the group's index as parent.
QStringList column(const QAbstractItemModel &model, int role,
                   const QModelIndex &parent = QModelIndex())
{
    QStringList values;
    for (int row = 0; row < model.rowCount(parent); ++row)
        values << model.index(row, 0, parent).data(role).toString();
    return values;
}

// A contact of that display name, owned by owner.
Contacts::IContact *namedContact(QObject *owner, const QString &name)
{
    // The id is 0 for each contact made here, so the models cannot tell these contacts apart by
    // it. In the tests the owner is declared before the models, so the contacts are deleted after
    // them.
    auto *contact = new Contacts::IContact(0, owner);
    contact->setPropertyValue(Contacts::Properties::DisplayName, name);
    return contact;
}

bool waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 5000);
}

} // namespace

// Each test that needs a server builds its own fixture on the shared folder, signs in and then
// compares what the models show with what the world holds. The scenario's journal tells which
// requests the client made for it. Replies come through the event loop, so a value that depends on
// one is awaited with the QTRY macros, while plain comparisons are for what must be true at once
// or after such a wait.
class TestKelvoMainModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void accountHistoryIsCheckedOnReading_data();
    void accountHistoryIsCheckedOnReading();
    void ownContactComesFromTheAccount_data();
    void ownContactComesFromTheAccount();
    void contactListsOfEachKind();
    void searchFilterTakesTheTextLiterally_data();
    void searchFilterTakesTheTextLiterally();
    void searchGroupsSortAndFlattenForTheList();
    void searchGroupsPassOnRowsUnderTheirGroup();
    void listTakesRowsUnderItsGroupsInPlace();
    void timelineListsTheHistoryNewestFirst_data();
    void timelineListsTheHistoryNewestFirst();
    void longHistoryArrivesInPages();
    void filteredHistoryFetchesUntilItShowsRows();
    void historyListOfTheViewGrowsInPlace();
    void historyViewAsksForPagesAsItScrolls();
    void historyFetchedAgainShowsWhatChanged_data();
    void historyFetchedAgainShowsWhatChanged();
    void missedCallsAfterTheLastVisitAreNew();
    void seenHistoryStaysSeenOnTheServer_data();
    void seenHistoryStaysSeenOnTheServer();
    void callsOfTheRunJoinTheHistory();
    void unreadVoiceMailsAreClearedOnTheServer();
    void roomsAreFetchedAndFilteredByName();
    void directorySearchOfEachBackEnd_data();
    void directorySearchOfEachBackEnd();
    void contactListTakesAContactOnce_data();
    void contactListTakesAContactOnce();
    void enterpriseDirectoryLoadsWholeInPages();
    void contactSyncMatchesTheDirectoryByEachKey_data();
    void contactSyncMatchesTheDirectoryByEachKey();
    void webButtonFollowsItsConfiguration_data();
    void webButtonFollowsItsConfiguration();
    void rosterSyncAndScreenViewsAfterSignIn();
    void activeCommunicationsFollowTheSessions();
    void serverClosesTheSession_data();
    void serverClosesTheSession();

private:
    QTemporaryDir m_Dir;
};

void TestKelvoMainModels::initTestCase()
{
    // Both settings paths are moved into the temporary folder before the first client is made, so
    // the tests neither read nor change the settings of the person running them.
    Setting::Settings::setPath(Setting::SettingKey::ApplicationType, m_Dir.filePath("settings"));
    Setting::Settings::setPath(Setting::SettingKey::ProxyType, m_Dir.filePath("proxy"));
}

void TestKelvoMainModels::init()
{
    // Variables set in the surrounding shell must not reach the tests.
    qunsetenv("KELVO_WORLD_FILE");
    qunsetenv("KELVO_JOURNAL_FILE");
    // The folder is shared, so credentials stored by one test would still be there for the next.
    // Removing a file that does not exist just returns false, which covers the first test.
    for (const char *name : {"credentials_encrypted.db", "credentials.dat", "credentials.key"})
        QFile::remove(m_Dir.filePath(QLatin1String(name)));
}

// Each row is a single history entry that is sound but for one thing, except the first, which is
// accepted, and the last, which has neither a person nor an age.
void TestKelvoMainModels::accountHistoryIsCheckedOnReading_data()
{
    QTest::addColumn<QJsonObject>("entry");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("missed call") << item(QStringLiteral("missed"), QStringLiteral("lars"), 5)
                                 << true;
    QTest::newRow("unknown kind") << item(QStringLiteral("fax"), QStringLiteral("lars"), 5)
                                  << false;
    QTest::newRow("sideways") << item(QStringLiteral("call"), QStringLiteral("lars"), 5,
                                      {{QStringLiteral("direction"), QStringLiteral("up")}})
                              << false;
    QTest::newRow("in the future")
        << item(QStringLiteral("call"), QStringLiteral("lars"), -5) << false;
    QTest::newRow("nobody") << QJsonObject{{QStringLiteral("kind"), QStringLiteral("call")}}
                            << false;
}

void TestKelvoMainModels::accountHistoryIsCheckedOnReading()
{
    QFETCH(QJsonObject, entry);
    QFETCH(bool, accepted);
    // The entry under test replaces Ann's whole history, so the rest of the world is known to load
    // and only this entry can decide the result.
    QJsonObject world = mainWorld();
    QJsonArray accounts = world.value(QStringLiteral("accounts")).toArray();
    QJsonObject ann = accounts.at(0).toObject();
    ann.insert(QStringLiteral("history"), QJsonArray{entry});
    accounts.replace(0, ann);
    world.insert(QStringLiteral("accounts"), accounts);
    // Neither Initialize nor a sign-in is needed: the world is checked when it is loaded.
    Client client(nullptr, nullptr);
    Sim::Scenario scenario(client);
    QCOMPARE(scenario.loadWorld(world), accepted);
}

// Ann has a directory entry and no presence of her own in the world, and is expected as available.
// Zed has no directory entry, so his name and his presence of Away can only come from the account.
void TestKelvoMainModels::ownContactComesFromTheAccount_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("jid");
    QTest::addColumn<int>("presence");
    QTest::newRow("with a directory entry")
        << Ann << AnnPassword << "Ann Lind"
        << "ann@test.example" << int(Presence::PresenceState::Available);
    QTest::newRow("without one") << Zed << "zed-pw"
                                 << "Zed Guest"
                                 << "zed@test.example" << int(Presence::PresenceState::Away);
}

void TestKelvoMainModels::ownContactComesFromTheAccount()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, name);
    QFETCH(QString, jid);
    QFETCH(int, presence);
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(user, password));
    Contacts::IContact *own = test.session()->contactsManager()->ownContact();
    QVERIFY(own);
    QCOMPARE(own->getId(), 0);
    QCOMPARE(own->getDisplayName(), name);
    QCOMPARE(own->jid(), jid);
    // Name and address must be there as soon as the sign-in is done, while the presence may still
    // be on its way and is waited for.
    QTRY_COMPARE(own->getPresence()->internalPresence(), presence);
}

void TestKelvoMainModels::contactListsOfEachKind()
{
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    Contacts::Contacts *contacts = test.session()->contactsManager();
    QAbstractItemModel *list = contacts->getModel(Contacts::Contacts::ContactListKind);
    QVERIFY(list);
    // The contacts come group by group in the order of the world, Team before Sales, and are not
    // sorted here. The row numbers used below depend on that: Lars is row 1.
    QCOMPARE(column(*list, Groups::NameRole),
             (QStringList{"Tomas Nyberg", "Lars Berg", "Lxb Dot", "Ines Kowalski"}));
    const auto *lars = list->index(1, 0).data(Groups::ContactRole).value<Contacts::IContact *>();
    QCOMPARE(lars->getPresence()->internalPresence(), int(Presence::PresenceState::Busy));
    QCOMPARE(list->index(1, 0).data(Groups::ItemTypeRole).toInt(), int(Groups::ContactItem));
    // The monitored lines, each by its number, idle; the executives.
    QAbstractItemModel *blf = contacts->getModel(Contacts::Contacts::BlfKind);
    // The world names lars before tomas for the monitored lines, but the list shows Tomas first,
    // as the contact list does.
    QCOMPARE(column(*blf, Groups::NameRole), (QStringList{"Tomas Nyberg", "Lars Berg"}));
    const auto *line = blf->index(1, 0).data(Groups::ContactRole).value<Contacts::IContact *>();
    // The comparison is one of pointers: both lists hold the same contact object, so a change to
    // it shows in each of them.
    QCOMPARE(line, lars);
    QCOMPARE(line->getPropertyValue(Contacts::Properties::BlfAddress).toString(),
             lars->workPhone());
    QCOMPARE(line->getBlfState(), Contacts::IContact::BlfAvailable);
    QCOMPARE(column(*contacts->getModel(Contacts::Contacts::ExecutivesKind), Groups::NameRole),
             QStringList{"Ines Kowalski"});
    QCOMPARE(contacts->getModel(Contacts::Contacts::PresenceKind)->rowCount(), 5);
    // A number that is no kind of list gives a null pointer, not an empty model.
    QVERIFY(!contacts->getModel(7));

    // The groups model hides the offline contacts under its filter.
    Groups *groups = contacts->groups();
    QCOMPARE(column(*groups, Groups::NameRole), (QStringList{"Team", "Sales"}));
    // Tomas is the only one offline, so Team goes from three rows to two. The group rows
    // themselves are read before the filter is set.
    groups->setFilter(Groups::HideOffline);
    QCOMPARE(column(*groups, Groups::NameRole, groups->index(0, 0)),
             (QStringList{"Lars Berg", "Lxb Dot"}));

    // A removed contact leaves the list once the server took it.
    contacts->removeContact(const_cast<Contacts::IContact *>(lars));
    QTRY_COMPARE(list->rowCount(), 3);
    QVERIFY(!column(*list, Groups::NameRole).contains(QStringLiteral("Lars Berg")));
    // The gap the removed contact left is passed over when the names are made again.
    QSignalSpy furigana(contacts, &Contacts::Contacts::furiganaSelectedChanged);
    contacts->updateFuriganaSelected();
    QCOMPARE(furigana.count(), 1);
}

void TestKelvoMainModels::searchFilterTakesTheTextLiterally_data()
{
    // Each row gives the text typed and the names left, in the order of the contact list, since
    // the filter does not sort. BERG finds both Nyberg and Berg, so the case is ignored and the
    // match may begin inside a word.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("any case") << "BERG" << QStringList{"Tomas Nyberg", "Lars Berg"};
    QTest::newRow("part of a word") << "owal" << QStringList{"Ines Kowalski"};
    QTest::newRow("an address") << "tomas@test" << QStringList{"Tomas Nyberg"};
    // The name Lxb Dot does not contain this text, so a literal match has to come from another
    // field of the contact.
    QTest::newRow("a dot is a dot") << "l.b" << QStringList{"Lxb Dot"};
    // Read as a regular expression this would find Lars Berg; taken literally it finds nobody.
    QTest::newRow("no pattern") << "L.*g" << QStringList();
    QTest::newRow("nothing typed")
        << "" << QStringList{"Tomas Nyberg", "Lars Berg", "Lxb Dot", "Ines Kowalski"};
}

void TestKelvoMainModels::searchFilterTakesTheTextLiterally()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    Models::SearchFilter filter;
    filter.setSourceModel(
        test.session()->contactsManager()->getModel(Contacts::Contacts::ContactListKind));
    filter.setFilterFixedString(text);
    QCOMPARE(column(filter, Groups::NameRole), shown);
}

void TestKelvoMainModels::searchGroupsSortAndFlattenForTheList()
{
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    Contacts::Contacts *contacts = test.session()->contactsManager();
    // The models are stacked: the filter narrows the contacts, the groups model puts them under a
    // group row, the proxy sorts within the groups, and the selection handler turns the tree into
    // one flat list. Each check below reads the flat list at the end, so a change made at one
    // level has to pass through those above it.
    Models::SearchFilter filter;
    filter.setSourceModel(contacts->getModel(Contacts::Contacts::ContactListKind));
    Models::SearchGroups groups(test.session()->getConfig());
    const auto mine = groups.addSearchModel(&filter);
    mine->setName(QStringLiteral("My Contacts"));
    Models::ContactGroupSortProxy sorted;
    sorted.setSourceModel(&groups);
    sorted.sort(0);
    Models::SelectionHandler list(Groups::ContactItem);
    list.setSourceModel(&sorted);
    QItemSelectionModel selection(&list);
    list.setSelectionModel(&selection);

    // The sort is by last name to begin with: Berg, Dot, Kowalski, Nyberg. The group's own row
    // stays at the top and has the item type 0, the contacts have 1.
    QCOMPARE(column(list, Groups::NameRole),
             (QStringList{"My Contacts", "Lars Berg", "Lxb Dot", "Ines Kowalski", "Tomas Nyberg"}));
    QCOMPARE(column(list, Groups::ItemTypeRole), (QStringList{"0", "1", "1", "1", "1"}));

    // The sort field is static and so is shared by every proxy in the process. A proxy that
    // already exists has to be told to sort again.
    Models::ContactGroupSortProxy::setPrimarySortField(Models::ContactGroupSortProxy::FirstName);
    sorted.updatePrimarySortField();
    QCOMPARE(column(list, Groups::NameRole).mid(1),
             (QStringList{"Ines Kowalski", "Lars Berg", "Lxb Dot", "Tomas Nyberg"}));
    // Put back for the tests that follow. This proxy is not told, which does no harm here: the
    // lists compared further down come out the same by first name and by last name.
    Models::ContactGroupSortProxy::setPrimarySortField(Models::ContactGroupSortProxy::LastName);

    // Rows of the flat list count the group row too, so row 2 is the second contact and row 1 the
    // first.
    selection.select(list.index(2), QItemSelectionModel::Select);
    QCOMPARE(list.index(2).data(Models::SelectionHandler::SelectedRole).toBool(), true);
    QCOMPARE(list.index(1).data(Models::SelectionHandler::SelectedRole).toBool(), false);

    // The sort proxy filters too (as the directory's does), keeping the group of a match.
    sorted.setFilterFixedString(QStringLiteral("KOW"));
    QCOMPARE(column(list, Groups::NameRole), (QStringList{"My Contacts", "Ines Kowalski"}));
    // As a pattern this would match Kowalski. Taken literally it matches nobody, and then the
    // group row goes as well, which leaves no rows at all.
    sorted.setFilterFixedString(QStringLiteral("k.w"));
    QCOMPARE(list.rowCount(), 0);
    sorted.setFilterFixedString(QString());

    // Typing narrows the group; a closed group shows its row only; a removed one goes.
    filter.setFilterFixedString(QStringLiteral("berg"));
    QCOMPARE(column(list, Groups::NameRole),
             (QStringList{"My Contacts", "Lars Berg", "Tomas Nyberg"}));
    // The two matches stay in the group; only the flat list stops showing them.
    mine->setOpen(false);
    QCOMPARE(column(list, Groups::NameRole), QStringList{"My Contacts"});
    mine->setSearching(true);
    QCOMPARE(list.index(0).data(Groups::SearchingRole).toBool(), true);
    // Removing the group takes its row out of the list but leaves the group itself usable, as it
    // is added again below. It comes back still closed, so one row shows although two contacts
    // match.
    groups.removeGroup(mine);
    QVERIFY(!groups.hasGroup(mine));
    QCOMPARE(list.rowCount(), 0);
    groups.addGroup(mine);
    QVERIFY(groups.hasGroup(mine));
    QCOMPARE(list.rowCount(), 1);
}

// Contacts coming into or leaving a group's model come and go under the
// group's row, as one change each time, so that the sorted list above takes
// in only them.
void TestKelvoMainModels::searchGroupsPassOnRowsUnderTheirGroup()
{
    QObject owner;
    auto named = [&owner](const QString &name) { return namedContact(&owner, name); };
    Models::ContactListModel found;
    // No configuration is passed; groups made from a search model do without it in this test.
    Models::SearchGroups groups(nullptr);
    groups.addSearchModel(&found)->setName(QStringLiteral("Found"));
    Models::ContactGroupSortProxy sorted;
    sorted.setSourceModel(&groups);
    sorted.sort(0);
    Models::SelectionHandler list(Groups::ContactItem);
    list.setSourceModel(&sorted);
    // The spies are attached after the group was added and sorted, so they count only what the
    // contacts cause.
    QSignalSpy resets(&groups, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&groups, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&groups, &QAbstractItemModel::rowsRemoved);

    Contacts::IContact *bo = named(QStringLiteral("Bo"));
    Contacts::IContact *cleo = named(QStringLiteral("Cleo"));
    // Four pointers, of which one is given twice, make three rows in a single insertion from 0 to
    // 2. The signal's parent is the group's index and not the root, which is what lets the models
    // above place the rows under the right group. The groups model keeps the order of arrival, and
    // the sorted list shows Alva, Bo, Cleo.
    found.append({cleo, bo, named(QStringLiteral("Alva")), bo});
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).toModelIndex(), groups.index(0, 0));
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 2);
    QCOMPARE(column(list, Groups::NameRole), (QStringList{"Found", "Alva", "Bo", "Cleo"}));
    // A contact that is already in the list causes no signal at all, so the count stays at one.
    found.append({bo});
    QCOMPARE(inserted.count(), 1);

    // Cleo arrived first, so she leaves row 0 of the groups model although she is the last in the
    // sorted list. The row in the signal belongs to the model that sends it.
    found.remove(cleo);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toModelIndex(), groups.index(0, 0));
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(column(list, Groups::NameRole), (QStringList{"Found", "Alva", "Bo"}));
    QCOMPARE(resets.count(), 0);
}

// Contacts coming into or leaving an open group of the sorted list show or
// go where the group shows them, one row each, without making the list again
// (a view keeps its place and the selection its contact); a closed group's
// rows do not show until it opens. After every step the list holds what a
// list made anew from the same source holds.
void TestKelvoMainModels::listTakesRowsUnderItsGroupsInPlace()
{
    QObject owner;
    auto named = [&owner](const QString &name) { return namedContact(&owner, name); };
    Models::ContactListModel first;
    Models::ContactListModel second;
    Models::SearchGroups groups(nullptr);
    groups.addSearchModel(&first)->setName(QStringLiteral("First"));
    const auto more = groups.addSearchModel(&second);
    more->setName(QStringLiteral("Second"));
    Models::ContactGroupSortProxy sorted;
    sorted.setSourceModel(&groups);
    sorted.sort(0);
    Models::SelectionHandler list(Groups::ContactItem);
    list.setSourceModel(&sorted);
    QItemSelectionModel selection(&list);
    list.setSelectionModel(&selection);
    // Builds a second flat list from scratch over the same sorted source. The list under test has
    // been changed row by row, so a wrong offset in one of those steps shows as a difference
    // between the two.
    auto asMadeAnew = [&sorted] {
        Models::SelectionHandler fresh(Groups::ContactItem);
        fresh.setSourceModel(&sorted);
        return column(fresh, Groups::NameRole);
    };
    // Attached once the list is set up, so a reset counted here was caused by contacts coming or
    // going.
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    Contacts::IContact *dora = named(QStringLiteral("Dora"));
    first.append({dora, named(QStringLiteral("Bo"))});
    second.append({named(QStringLiteral("Mia"))});
    QCOMPARE(column(list, Groups::NameRole), (QStringList{"First", "Bo", "Dora", "Second", "Mia"}));
    // Row 2 is Dora: the row of the group First is 0 and Bo is 1.
    selection.select(list.index(2), QItemSelectionModel::Select);

    Contacts::IContact *cleo = named(QStringLiteral("Cleo"));
    // One append, but the three contacts belong in three places: Alva before Bo, Cleo between Bo
    // and Dora, Eva after Dora. Dora moves from row 2 to row 4, and the second group moves down by
    // three.
    first.append({named(QStringLiteral("Alva")), cleo, named(QStringLiteral("Eva"))});
    QCOMPARE(column(list, Groups::NameRole),
             (QStringList{"First", "Alva", "Bo", "Cleo", "Dora", "Eva", "Second", "Mia"}));
    QCOMPARE(column(list, Groups::NameRole), asMadeAnew());
    // The selection moved with its contact.
    QCOMPARE(selection.selectedIndexes().size(), 1);
    QCOMPARE(selection.selectedIndexes().first().data(Groups::NameRole).toString(),
             QStringLiteral("Dora"));

    // A change in the second group has to allow for the rows of the first, and the removal from
    // the first moves the second up again. The two together check that the offsets follow.
    second.append({named(QStringLiteral("Lea")), named(QStringLiteral("Ola"))});
    first.remove(cleo);
    QCOMPARE(column(list, Groups::NameRole),
             (QStringList{"First", "Alva", "Bo", "Dora", "Eva", "Second", "Lea", "Mia", "Ola"}));
    QCOMPARE(column(list, Groups::NameRole), asMadeAnew());
    // Checked before a group is closed, since this promise is about contacts coming and going and
    // not about opening and closing.
    QCOMPARE(resets.count(), 0);

    more->setOpen(false);
    // Nils joins a closed group and gets no row yet, while the removal in the open group still
    // shows at once.
    second.append({named(QStringLiteral("Nils"))});
    first.remove(dora);
    QCOMPARE(column(list, Groups::NameRole), (QStringList{"First", "Alva", "Bo", "Eva", "Second"}));
    QCOMPARE(column(list, Groups::NameRole), asMadeAnew());
    // Opening reads the group as it is now, so Nils appears in his sorted place between Mia and
    // Ola. That makes four rows for First with its contacts and five for Second.
    more->setOpen(true);
    QCOMPARE(column(list, Groups::NameRole),
             (QStringList{"First", "Alva", "Bo", "Eva", "Second", "Lea", "Mia", "Nils", "Ola"}));
    QCOMPARE(list.rowCount(), 9);
}

void TestKelvoMainModels::timelineListsTheHistoryNewestFirst_data()
{
    QTest::addColumn<int>("voiceMailType");
    QTest::addColumn<bool>("chatEnabled");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("types");
    // The expected types are kept as strings because the column helper reads every role as text.
    const QString call = QString::number(Models::TimelineEntry::Call);
    const QString chat = QString::number(Models::TimelineEntry::Chat);
    const QString voiceMail = QString::number(Models::TimelineEntry::VoiceMail);
    // The youngest row is the call at 30 minutes and the oldest the missed call at 300. A missed
    // call has the type of a call.
    QTest::newRow("everything") << int(Models::Timeline::VisualVoiceMail) << true
                                << QStringList{"Lars Berg", "Ines Kowalski", "Ines Kowalski",
                                               "Lars Berg", "Ines Kowalski", "+4799887766"}
                                << QStringList{call, voiceMail, call, chat, chat, call};
    // With voice mail and chat switched off, the three calls remain in the same order.
    QTest::newRow("no voice mail, no chat")
        << int(Models::Timeline::NoVoiceMail) << false
        << QStringList{"Lars Berg", "Ines Kowalski", "+4799887766"}
        << QStringList{call, call, call};
}

void TestKelvoMainModels::timelineListsTheHistoryNewestFirst()
{
    QFETCH(int, voiceMailType);
    QFETCH(bool, chatEnabled);
    QFETCH(QStringList, names);
    QFETCH(QStringList, types);
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    Models::Timeline timeline(test.session(), test.session()->contactsManager(), voiceMailType,
                              chatEnabled);
    QTRY_COMPARE(column(timeline, Models::Timeline::NameRole), names);
    QCOMPARE(column(timeline, Models::Timeline::EntryTypeRole), types);
    for (const QString &type : column(timeline, Groups::ItemTypeRole))
        QCOMPARE(type.toInt(), int(Groups::TimelineItem));
    // The short history fits into one page, so filling the model takes a single request.
    QCOMPARE(requests(test.scenario, QStringLiteral("fetchTimeline")).size(), 1);
    if (chatEnabled) {
        // One row per peer: the latest message.
        QCOMPARE(timeline.index(3).data(Models::Timeline::TextRole).toString(),
                 QStringLiteral("Latest"));
        // Row 3 above is the chat with Lars, which shows the message of 45 minutes ago and not the
        // one of 50. Row 0 is the call, with its length in seconds as the world gives it.
        QCOMPARE(timeline.index(0).data(Models::Timeline::DurationRole).toInt(), 60);
    }
    Models::TimelineFilter filter;
    filter.setSourceModel(&timeline);
    // The same filter is switched from one kind to the next, so each pass also checks that nothing
    // of the last kind is left. The three counts add up to the six rows of the full history. The
    // expected count of voice mails relies on NoVoiceMail being zero.
    for (auto [type, count] :
         {std::make_pair(Models::TimelineFilter::Call, 3),
          std::make_pair(Models::TimelineFilter::VoiceMail, voiceMailType ? 1 : 0),
          std::make_pair(Models::TimelineFilter::Chat, chatEnabled ? 2 : 0)}) {
        filter.resetFilter(type);
        QCOMPARE(filter.rowCount(), count);
    }
}

// A long history comes a page at a time, each page as a view asks for it;
// what is new counts the pages not fetched yet as well.
void TestKelvoMainModels::longHistoryArrivesInPages()
{
    LongHistory history(m_Dir.path(), Models::TimelineFilter::Call);
    QVERIFY(history.timeline);
    Models::Timeline &timeline = *history.timeline;
    KelvoFixture &test = history.test;
    // The first page comes without being asked for by a view.
    QTRY_COMPARE(timeline.rowCount(), 200);
    QVERIFY(timeline.canFetchMore(QModelIndex()));
    // The missed call and the voice mail are both beyond the 200 rows fetched so far, so these
    // counts cannot come from the rows.
    QCOMPARE(timeline.newCallsCount(), 1);
    QCOMPARE(timeline.unreadVoiceMailsCount(), 1);
    // The loop goes from 200 to 400 and then to 452. Waiting for more rows before the next round
    // matters, since a call made while a page is on its way does nothing.
    while (timeline.canFetchMore(QModelIndex())) {
        const int before = timeline.rowCount();
        timeline.fetchMore(QModelIndex());
        // Asked again before the page is there: one request all the same.
        timeline.fetchMore(QModelIndex());
        QTRY_VERIFY(timeline.rowCount() > before);
    }
    QCOMPARE(timeline.rowCount(), 452);
    QStringList offsets;
    for (const QJsonObject &args : requests(test.scenario, QStringLiteral("fetchTimeline"))) {
        QCOMPARE(args.value(QStringLiteral("limit")).toInt(), 200);
        offsets.append(QString::number(args.value(QStringLiteral("offset")).toInt()));
    }
    // Three requests in all, although fetchMore was called twice in each round. Each page starts
    // where the last one ended.
    QCOMPARE(offsets, (QStringList{"0", "200", "400"}));
    // As many different ids as rows means that no entry came in two pages and none was left out
    // between them.
    QSet<QString> ids;
    for (int row = 0; row < timeline.rowCount(); ++row) {
        ids.insert(timeline.entryAt(row)->entryId());
        // Equal times are allowed: the missed call and one of the calls with Lars are both 430
        // minutes old.
        if (row > 0)
            QVERIFY(timeline.entryAt(row - 1)->timestamp() >= timeline.entryAt(row)->timestamp());
    }
    QCOMPARE(ids.size(), 452);
    QCOMPARE(column(timeline, Models::Timeline::NameRole).count(QStringLiteral("Ines Kowalski")),
             2);
    // The entries behind these counts have now arrived as rows and must not be counted a second
    // time.
    QCOMPARE(timeline.newCallsCount(), 1);
    QCOMPARE(timeline.unreadVoiceMailsCount(), 1);
}

void TestKelvoMainModels::filteredHistoryFetchesUntilItShowsRows()
{
    LongHistory history(m_Dir.path(), Models::TimelineFilter::VoiceMail);
    QVERIFY(history.timeline);
    Models::Timeline &timeline = *history.timeline;
    Models::TimelineFilter &filter = history.filter;
    KelvoFixture &test = history.test;
    QTRY_COMPARE(timeline.rowCount(), 200);
    // The first page holds only calls, so the filtered list is empty although the history is not.
    QCOMPARE(filter.rowCount(), 0);
    // Heard before its page came: the count and the server both know.
    timeline.clearUnreadVoiceMails();
    QCOMPARE(timeline.unreadVoiceMailsCount(), 0);
    // The voice mail has no row yet and is cleared with this request, whereas one that is already
    // loaded is marked read by its own request, as the test of unread voice mails below shows.
    QTRY_COMPARE(requests(test.scenario, QStringLiteral("clearMissed")).size(), 1);
    // The view at the end of an empty list asks once; pages follow until the voice mail shows.
    filter.fetchMore(QModelIndex());
    // The second page brings no voice mail either, so one call from the view has to lead to two
    // further fetches. Stopping after the first would leave an empty list with no way to scroll
    // it.
    QTRY_COMPARE(filter.rowCount(), 1);
    QTRY_VERIFY(!timeline.canFetchMore(QModelIndex()));
    // One request for the first page and two for the single call above.
    QCOMPARE(requests(test.scenario, QStringLiteral("fetchTimeline")).size(), 3);
    QCOMPARE(filter.index(0, 0).data(Models::Timeline::NameRole).toString(),
             QStringLiteral("Ines Kowalski"));
    // The entry that came late must not raise the count again.
    QCOMPARE(timeline.unreadVoiceMailsCount(), 0);
}

// The list the history view shows asks for the next page through the
// filter, and the rows that come are added to it: the view keeps its place.
void TestKelvoMainModels::historyListOfTheViewGrowsInPlace()
{
    LongHistory history(m_Dir.path(), Models::TimelineFilter::Call);
    QVERIFY(history.timeline);
    Models::SelectionHandler list(Groups::TimelineItem);
    list.setSourceModel(&history.filter);
    // The filter lets calls through and the first page holds nothing else, so the flat list is as
    // long as the page.
    QTRY_COMPARE(list.rowCount(), 200);
    const QString first = list.index(0).data(Models::Timeline::NameRole).toString();
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QVERIFY(list.canFetchMore(QModelIndex()));
    list.fetchMore(QModelIndex());
    QTRY_COMPARE(list.rowCount(), 400);
    QCOMPARE(resets.count(), 0);
    // The page arrives as one insertion that starts at row 200, right after the rows already
    // shown. A reset would send the view back to the top.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 200);
    QCOMPARE(list.index(0).data(Models::Timeline::NameRole).toString(), first);
    while (list.canFetchMore(QModelIndex())) {
        const int before = list.rowCount();
        list.fetchMore(QModelIndex());
        QTRY_VERIFY(list.rowCount() > before);
    }
    // Every call of the history, the missed one among them.
    QCOMPARE(list.rowCount(), 451);
    QCOMPARE(resets.count(), 0);
}

// A list view over the history list asks the server for the next page only
// when it is scrolled near its end: a page arriving (which makes the list's
// rows again) asks for none, whether the view shows or not.
void TestKelvoMainModels::historyViewAsksForPagesAsItScrolls()
{
    LongHistory history(m_Dir.path(), Models::TimelineFilter::Call);
    QVERIFY(history.timeline);
    Models::SelectionHandler list(Groups::TimelineItem);
    list.setSourceModel(&history.filter);
    // The view is written to a file because it is loaded by URL. At 400 pixels high with rows of
    // 40 it shows ten at a time, so 200 rows reach far beyond its lower edge and the first page
    // gives no reason to ask for the next.
    QFile qml(m_Dir.filePath(QStringLiteral("history_view.qml")));
    QVERIFY(qml.open(QIODevice::WriteOnly));
    qml.write("import QtQuick 2.15\n"
              "ListView { width: 200; height: 400; model: historyList\n"
              "           delegate: Item { width: 200; height: 40 } }\n");
    qml.close();
    // The software renderer lets the test run without a graphics driver. Qt takes this setting
    // only before the first window is made, so it has to stay above the view.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QQuickView view;
    // The name has to be known before the source is set, as the QML looks up historyList while it
    // loads.
    view.rootContext()->setContextProperty(QStringLiteral("historyList"), &list);
    view.setSource(QUrl::fromLocalFile(qml.fileName()));
    QVERIFY(view.rootObject());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The offset of each history request so far. It tells a fetch from the top, which is 0, from a
    // request for a further page.
    auto offsets = [&history] {
        QStringList asked;
        for (const QJsonObject &args :
             requests(history.test.scenario, QStringLiteral("fetchTimeline")))
            asked << QString::number(args.value(QStringLiteral("offset")).toInt());
        return asked;
    };
    QTRY_COMPARE(list.rowCount(), 200);
    // The history fetched again (as the call filter asks) is a new first page.
    history.timeline->fetchCallLogs();
    // The second 0 is the repeated fetch. Waiting for it first matters, because isFetching could
    // otherwise be read before the request has gone out.
    QTRY_COMPARE(offsets(), (QStringList{"0", "0"}));
    QTRY_VERIFY(!history.timeline->isFetching());
    // The view, laid out again on the new page, asks for no more rows.
    QVERIFY(waitForFrame(&view));
    QVERIFY(settleEvents());
    QCOMPARE(list.rowCount(), 200);
    QCOMPARE(offsets(), (QStringList{"0", "0"}));
    // Scrolling to the end is what asks for more: exactly one further page, from offset 200.
    QVERIFY(QMetaObject::invokeMethod(view.rootObject(), "positionViewAtEnd"));
    QTRY_COMPARE(list.rowCount(), 400);
    QCOMPARE(offsets(), (QStringList{"0", "0", "200"}));
}

void TestKelvoMainModels::historyFetchedAgainShowsWhatChanged_data()
{
    // With the message the history has a seventh row at the top, as Tomas had no chat before.
    // Without it the voice mail at 39 minutes is deleted, and only one row from Ines is left
    // between the two from Lars.
    QTest::addColumn<bool>("message");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("a message arrived")
        << true << QStringList{"Tomas Nyberg", "Lars Berg",     "Ines Kowalski", "Ines Kowalski",
                               "Lars Berg",    "Ines Kowalski", "+4799887766"};
    QTest::newRow("the voice mail deleted")
        << false
        << QStringList{"Lars Berg", "Ines Kowalski", "Lars Berg", "Ines Kowalski", "+4799887766"};
}

// The server keeps the order of the history between fetches; what changes it
// shows in the next one.
void TestKelvoMainModels::historyFetchedAgainShowsWhatChanged()
{
    QFETCH(bool, message);
    QFETCH(QStringList, names);
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    Models::Timeline timeline(test.session(), test.session()->contactsManager(),
                              Models::Timeline::VisualVoiceMail, true);
    QTRY_COMPARE(timeline.rowCount(), 6);
    if (message) {
        // The message opens a session in the client; once that is there, the message has arrived
        // and the next fetch can be expected to show it.
        test.scenario.chatMessage(QStringLiteral("tomas"), QStringLiteral("News"));
        QTRY_COMPARE(test.sessions()->sessions().size(), 1);
    } else {
        // Row 1 is the voice mail, after the call at 30 minutes. The timeline drops the row
        // itself, before a new fetch is made.
        timeline.deleteVoiceMail(timeline.entryAt(1)->entryId());
        QTRY_COMPARE(timeline.rowCount(), 5);
    }
    timeline.fetchCallLogs();
    // The number of requests is awaited before the end of the fetch: isFetching alone could not
    // tell a fetch that is done from one that was never made. The rows may only be compared after
    // both.
    QTRY_COMPARE(requests(test.scenario, QStringLiteral("fetchTimeline")).size(), 2);
    QTRY_VERIFY(!timeline.isFetching());
    QCOMPARE(column(timeline, Models::Timeline::NameRole), names);
}

void TestKelvoMainModels::missedCallsAfterTheLastVisitAreNew()
{
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    Models::Timeline timeline(test.session(), test.session()->contactsManager(),
                              Models::Timeline::VisualVoiceMail, true);
    // Without a last visit both missed calls are new, the one at 40 minutes and the one at 300.
    QTRY_COMPARE(timeline.newCallsCount(), 2);
    QSignalSpy changed(&timeline, &Models::Timeline::newCallsCountChanged);
    // A visit 100 minutes ago lies between the two, so only the call at 40 minutes came after it.
    timeline.setLastCallLogsVisitedTime(QDateTime::currentDateTime().addSecs(-100 * 60));
    QCOMPARE(timeline.newCallsCount(), 1);
    QCOMPARE(changed.count(), 1);
    // Cleared so that only the requests of the second visit are counted.
    test.scenario.clearJournal();
    timeline.setLastCallLogsVisitedTime(QDateTime::currentDateTime());
    QCOMPARE(timeline.newCallsCount(), 0);
    // One call was still new, so one request goes out. The count is zero before the server has
    // replied, and is read again afterwards to see that the reply leaves it alone.
    QTRY_COMPARE(requests(test.scenario, QStringLiteral("resetMissedCalls")).size(), 1);
    QCOMPARE(timeline.newCallsCount(), 0);
}

void TestKelvoMainModels::seenHistoryStaysSeenOnTheServer_data()
{
    QTest::addColumn<bool>("chats");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("request");
    // The number before also serves as the number of requests expected, since each new entry is
    // reported by itself: two missed calls make two requests, one unread chat makes one.
    QTest::newRow("missed calls") << false << 2 << "resetMissedCalls";
    QTest::newRow("unread chats") << true << 1 << "dismissUnreadMessages";
}

// What the user has seen is kept by the server: a history fetched afterwards
// (what the history view's badge counts) shows it seen.
void TestKelvoMainModels::seenHistoryStaysSeenOnTheServer()
{
    QFETCH(bool, chats);
    QFETCH(int, before);
    QFETCH(QString, request);
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    if (chats) {
        // The chats in the world's history do not count as new, so the unread one has to arrive
        // during the run. The timeline is made only after the session exists, so its first fetch
        // includes the message.
        test.scenario.chatMessage(QStringLiteral("lars"), QStringLiteral("Are you there?"));
        QTRY_COMPARE(test.sessions()->sessions().size(), 1);
    }
    // Lets both rows share the test: the same steps are checked against the counter of the kind in
    // question.
    const auto newCount = [chats](const Models::Timeline &timeline) {
        return chats ? timeline.newChatsCount() : timeline.newCallsCount();
    };
    Models::Timeline timeline(test.session(), test.session()->contactsManager(),
                              Models::Timeline::VisualVoiceMail, true);
    QTRY_COMPARE(newCount(timeline), before);
    test.scenario.clearJournal();
    if (chats)
        timeline.clearMissedChatItems();
    else
        timeline.clearMissedCalls();
    QTRY_COMPARE(newCount(timeline), 0);
    QTRY_COMPARE(requests(test.scenario, request).size(), before);

    // A second timeline has nothing from the first and has to rely on what the server sends.
    Models::Timeline later(test.session(), test.session()->contactsManager(),
                           Models::Timeline::VisualVoiceMail, true);
    // A timeline that has not been filled yet also counts zero, so the check would pass too early
    // without these two waits.
    QTRY_VERIFY(later.rowCount() > 0);
    QTRY_VERIFY(!later.isFetching());
    QCOMPARE(newCount(later), 0);
}

// A call that rang unanswered during the run comes with the next fetch as a
// new missed call; an answered one as a call that is not new.
void TestKelvoMainModels::callsOfTheRunJoinTheHistory()
{
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    Models::Timeline timeline(test.session(), test.session()->contactsManager(),
                              Models::Timeline::VisualVoiceMail, true);
    QTRY_VERIFY(timeline.rowCount() > 0);
    QTRY_VERIFY(!timeline.isFetching());
    // The baseline is taken once the first fetch has ended, so the comparison below depends on the
    // two calls and not on the size of the world.
    const int rows = timeline.rowCount();
    const int missed = timeline.newCallsCount();

    const QString rang = test.scenario.incomingCall(QStringLiteral("lars"));
    // This call ends without an answer and becomes the new missed one. The next is answered before
    // it ends, so it adds a row but nothing to the count.
    test.scenario.callEnded(rang);
    const QString answered = test.scenario.incomingCall(QStringLiteral("lars"));
    test.scenario.callAnswered(answered);
    test.scenario.callEnded(answered);
    // The client hears of both ends (the ringing one too) and closes the calls.
    QTRY_VERIFY(test.sessions()->sessions().isEmpty());
    timeline.fetchCallLogs();
    QTRY_COMPARE(timeline.rowCount(), rows + 2);
    QTRY_VERIFY(!timeline.isFetching());
    // Two rows more but only one new call: an answered call must not be taken for a missed one.
    QCOMPARE(timeline.newCallsCount(), missed + 1);
}

void TestKelvoMainModels::unreadVoiceMailsAreClearedOnTheServer()
{
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    Models::Timeline timeline(test.session(), test.session()->contactsManager(),
                              Models::Timeline::AudioVoiceMail, true);
    QTRY_COMPARE(timeline.unreadVoiceMailsCount(), 1);
    timeline.clearUnreadVoiceMails();
    QTRY_COMPARE(timeline.unreadVoiceMailsCount(), 0);
    // This voice mail is already loaded, so it is reported to the server by itself as read.
    QCOMPARE(requests(test.scenario, QStringLiteral("markVoiceMailRead")).size(), 1);

    // What the server keeps is what the next fetch shows.
    timeline.fetchCallLogs();
    // The second request is awaited before the end of the fetch, as the count is zero already and
    // would prove nothing if it were read before the new page came.
    QTRY_COMPARE(requests(test.scenario, QStringLiteral("fetchTimeline")).size(), 2);
    QTRY_VERIFY(!timeline.isFetching());
    QCOMPARE(timeline.unreadVoiceMailsCount(), 0);
}

void TestKelvoMainModels::roomsAreFetchedAndFilteredByName()
{
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    Controllers::XmppChatController *chat = test.session()->xmppChatController();
    QVERIFY(chat);
    Models::ChatRoomsFilter *rooms = chat->getChatRoomsFilter();
    QSignalSpy fetching(rooms, &Models::ChatRoomsFilter::fetchingChanged);
    rooms->clearAndFetchRooms();
    // The fetching state has to be set within the call, so a view can show it before the event
    // loop runs again.
    QVERIFY(rooms->isFetching());
    QTRY_VERIFY(!rooms->isFetching());
    // The names are sorted here; the world lists them the other way round.
    QCOMPARE(column(*rooms, Models::ChatRoomsModel::RoomNameRole),
             (QStringList{"Daily (ops)", "Sales pipeline"}));
    // The brackets are part of the room's name and are matched as typed, in any case. The result
    // is read through the address, which shows that the row belongs to the right room.
    rooms->setFilterFixedString(QStringLiteral("(OPS)"));
    QCOMPARE(column(*rooms, Models::ChatRoomsModel::RoomJidRole),
             QStringList{"daily@rooms.test.example"});

    // Makes just the next fetchRooms request fail with that code and text.
    test.scenario.failNext(QStringLiteral("fetchRooms"), 500, QStringLiteral("Down"));
    // The name filter is lifted first, so an empty list after the failure cannot be the filter's
    // doing.
    rooms->setFilterFixedString(QString());
    rooms->clearAndFetchRooms();
    // The old rooms go at once and not only when a reply comes. After the failure the list stays
    // empty and the fetching state ends, so a view does not wait forever.
    QCOMPARE(rooms->count(), 0);
    QTRY_VERIFY(!rooms->isFetching());
    QCOMPARE(rooms->count(), 0);
}

void TestKelvoMainModels::directorySearchOfEachBackEnd_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // Only the last name Kowalski begins with these letters. The enterprise row has an empty text
    // and finds the whole directory, Ann herself included.
    QTest::newRow("server directory")
        << int(Contacts::Search::Jask) << "ko*" << QStringList{"ines"};
    QTest::newRow("enterprise, everyone") << int(Contacts::Search::JaskEnterprise) << ""
                                          << QStringList{"ann", "ines", "l.b", "lars", "tomas"};
}

void TestKelvoMainModels::directorySearchOfEachBackEnd()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    auto *controller = test.session()->searchController();
    const auto backEnd = Contacts::Search::SearchType(type);
    QVERIFY(controller->isAvailable(backEnd) && controller->isEnabled(backEnd)
            && controller->isAllowed(backEnd) && controller->canSearch(backEnd));
    test.scenario.clearJournal();
    auto *result = controller->search(backEnd, {text, UINT_MAX, 0});
    QVERIFY(result);
    // The spy is attached after the search has begun, so this relies on the result coming through
    // the event loop, even if it is ready at once.
    QSignalSpy done(result, &Controllers::Search::ContactSearchResult2::searchDone);
    QVERIFY(done.wait());
    QStringList ids;
    for (const auto &entry :
         done.first().first().value<QList<Controllers::Search::ContactSearchResultPtr>>())
        ids << entry->quillonuid();
    // Sorted because the order of the results is not what this test is about.
    ids.sort();
    QCOMPARE(ids, found);
    const QVector<QJsonObject> asked = requests(test.scenario, QStringLiteral("searchDirectory"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().value(QStringLiteral("backEnd")).toInt(), type);
    // The text goes to the server unchanged, with its star; the client does not interpret it.
    QCOMPARE(asked.first().value(QStringLiteral("text")).toString(), text);
    QCOMPARE(controller->getDirectorySize(backEnd), 5);

    // The account has no Outlook or LDAP directory: neither is available, and a search of one
    // ends in an error, not in results.
    QVERIFY(!controller->isAvailable(Contacts::Search::Ldap));
    QVERIFY(!controller->isEnabled(Contacts::Search::Outlook));
    // A search in a missing directory still returns an object to listen to. The failure comes
    // later as a signal with the code 501, so a caller needs no separate path for it.
    auto *outlook = controller->search(Contacts::Search::Outlook, {text, UINT_MAX, 0});
    QVERIFY(outlook);
    QSignalSpy failed(outlook, &Controllers::Search::ContactSearchResult2::searchError);
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().first().toInt(), 501);
}

void TestKelvoMainModels::contactListTakesAContactOnce_data()
{
    // What happens to the second contact between the two appends. In the three cases other than
    // the first the contact has left the list before it is appended again.
    QTest::addColumn<QString>("between");
    QTest::newRow("appended again") << "nothing";
    QTest::newRow("removed, then appended") << "remove";
    QTest::newRow("list replaced, then appended") << "reset";
    QTest::newRow("deleted, a new one appended") << "delete";
}

// A contact shows in one row however often a page brings it; one that left
// the list comes back when appended again.
void TestKelvoMainModels::contactListTakesAContactOnce()
{
    QFETCH(QString, between);
    QObject owner;
    Models::ContactListModel list;
    // Both contacts have the id 0, so the list has to tell them apart as objects and not by their
    // id.
    auto *ada = new Contacts::IContact(0, &owner);
    auto *bo = new Contacts::IContact(0, &owner);
    list.append({ada, bo, ada});
    QCOMPARE(list.rowCount(), 2);
    if (between == QLatin1String("remove")) {
        list.remove(bo);
        QCOMPARE(list.rowCount(), 1);
    } else if (between == QLatin1String("reset")) {
        list.setContacts({ada});
        QCOMPARE(list.rowCount(), 1);
    } else if (between == QLatin1String("delete")) {
        // The list has to notice that the contact was deleted and drop its row without being told.
        // The new contact may be given the same memory address, so a list that still remembered
        // the old pointer would take it for one already there.
        delete bo;
        QCOMPARE(list.rowCount(), 1);
        bo = new Contacts::IContact(0, &owner);
    }
    // In each case the end is the same: ada was never out of the list and keeps row 0, and bo is
    // in row 1, although the two are passed in the other order here.
    list.append({bo, ada});
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.contactAt(0), ada);
    QCOMPARE(list.contactAt(1), bo);
}

void TestKelvoMainModels::contactSyncMatchesTheDirectoryByEachKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("matches");
    QTest::addColumn<QString>("firstName");
    using Contacts::Properties;
    QTest::newRow("e-mail, any case")
        << int(Properties::Email) << "LARS@test.example" << 1 << "Lars";
    QTest::newRow("IM address") << int(Properties::Jid) << "ines@test.example" << 1 << "Ines";
    // Lars and Ines share the work phone of the test world.
    QTest::newRow("work phone, formatted")
        << int(Properties::WorkPhone) << "+47 (22) 00-00-4" << 2 << "";
    QTest::newRow("extension matches any number")
        << int(Properties::ExtensionNumber) << "+472200005" << 1 << "Tomas";
    QTest::newRow("nobody") << int(Properties::Email) << "nobody@test.example" << 0 << "";
}

// A contact is matched with the directory by every key it has; only a single
// match brings the entry's properties.
void TestKelvoMainModels::contactSyncMatchesTheDirectoryByEachKey()
{
    QFETCH(int, key);
    QFETCH(QString, value);
    QFETCH(int, matches);
    QFETCH(QString, firstName);
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    auto *controller = test.session()->searchController();
    QVERIFY(controller->isSyncAvailable());
    Contacts::IContact contact(-1, nullptr);
    // A contact without a single key to match by gives no result object, as there is nothing to
    // ask the server.
    QVERIFY(!controller->syncContact(&contact));
    contact.setPropertyValue(Contacts::Properties::Key(key), value);
    test.scenario.clearJournal();
    auto *result = controller->syncContact(&contact);
    // Both spies are attached after the call, so the outcome has to come through the event loop.
    QVERIFY(result);
    QSignalSpy done(result, &Controllers::Search::ContactSyncResult::syncDone);
    QSignalSpy failed(result, &Controllers::Search::ContactSyncResult::syncError);
    QVERIFY(done.wait());
    QCOMPARE(failed.count(), 0);
    QCOMPARE(result->getContact(), &contact);
    QCOMPARE(result->matchCount(), matches);
    // No match is a success as well: the sync ends without an error, with a count of zero and no
    // properties.
    QCOMPARE(result->hasMultipleMatches(), matches > 1);
    QCOMPARE(result->getProperties().value(Contacts::Properties::FirstName).toString(), firstName);
    const QVector<QJsonObject> asked = requests(test.scenario, QStringLiteral("syncContact"));
    QCOMPARE(asked.size(), 1);
    // The journal keys the values by the number of the property, and the value goes out as it was
    // set, so the phone number is still formatted at this point.
    QCOMPARE(asked.first().value(QStringLiteral("keys")).toObject().value(QString::number(key)),
             QJsonValue(value));
}

void TestKelvoMainModels::enterpriseDirectoryLoadsWholeInPages()
{
    QJsonObject world = mainWorld();
    QJsonArray directory = world.value(QStringLiteral("directory")).toArray();
    constexpr int page = Controllers::Search::SearchController::maxPageSize;
    // Two full pages and 20 more people join the five of the world, so the last page holds 25. The
    // numbers are padded to four digits, which keeps the order of the ids the same as the order of
    // the numbers.
    for (int i = 0; i < 2 * page + 20; ++i)
        directory.append(person(QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0')),
                                QStringLiteral("Per"),
                                QStringLiteral("Number%1").arg(i, 4, 10, QLatin1Char('0'))));
    world.insert(QStringLiteral("directory"), directory);
    KelvoFixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    test.scenario.clearJournal();
    auto *result = test.session()->searchController()->search(Contacts::Search::JaskEnterprise, {});
    QSignalSpy partial(result, &Controllers::Search::ContactSearchResult2::partialResult);
    QSignalSpy done(result, &Controllers::Search::ContactSearchResult2::searchDone);
    // The first page tells how many match: the other pages are asked for together
    // before it is handed on, not one after another.
    QVector<int> askedAtFirstPage;
    // Runs on each partial result but writes only on the first, as the list is no longer empty
    // after that. It records the offsets that had been asked for by then.
    connect(result, &Controllers::Search::ContactSearchResult2::partialResult, this, [&] {
        if (askedAtFirstPage.isEmpty())
            for (const QJsonObject &args :
                 requests(test.scenario, QStringLiteral("searchDirectory")))
                askedAtFirstPage << args.value(QStringLiteral("offset")).toInt();
    });
    // Each page is handed on in a pass of the event loop of its own, so that
    // the views draw a page before the next comes.
    QObject passes;
    int handOns = 0;
    int handOnsAfterAPass = 0;
    bool loopRan = false;
    // Tells whether the event loop ran between two hand-ons. Each one clears the flag and queues a
    // timer that sets it again; if the next comes in the same pass, the timer has not fired and
    // the flag is still false. The first has nothing before it and is not counted.
    const auto handedOn = [&] {
        if (handOns++ > 0 && loopRan)
            ++handOnsAfterAPass;
        loopRan = false;
        QTimer::singleShot(0, &passes, [&loopRan] { loopRan = true; });
    };
    connect(result, &Controllers::Search::ContactSearchResult2::partialResult, &passes, handedOn);
    connect(result, &Controllers::Search::ContactSearchResult2::searchDone, &passes, handedOn);
    QVERIFY(done.wait());
    // Two partial results and the final one make three, with two gaps between them, and the loop
    // must have run in both.
    QCOMPARE(handOns, 3);
    QCOMPARE(handOnsAfterAPass, 2);
    QCOMPARE(askedAtFirstPage, (QVector<int>{0, page, 2 * page}));
    // The pages come in directory order, each whole.
    QStringList ids;
    // The last page does not come as a partial result: it is handed on with searchDone and is
    // checked separately below.
    QCOMPARE(partial.count(), 2);
    for (const QList<QVariant> &arguments : qAsConst(partial)) {
        const auto entries
            = arguments.first().value<QList<Controllers::Search::ContactSearchResultPtr>>();
        QCOMPARE(entries.size(), page);
        for (const auto &entry : entries)
            ids << entry->quillonuid();
    }
    const auto last
        = done.first().first().value<QList<Controllers::Search::ContactSearchResultPtr>>();
    QCOMPARE(last.size(), directory.size() - 2 * page);
    for (const auto &entry : last)
        ids << entry->quillonuid();
    // Together with the page sizes this shows that nobody is missing, and the positions below that
    // the order of the directory holds within a page and across pages.
    QCOMPARE(ids.size(), directory.size());
    QCOMPARE(ids.indexOf(QStringLiteral("p0000")) + 1, ids.indexOf(QStringLiteral("p0001")));
    QVERIFY(ids.indexOf(QStringLiteral("p0499")) < ids.indexOf(QStringLiteral("p0999")));

    // A cancelled search delivers nothing more.
    auto *cancelled = test.session()->searchController()->search(
        Contacts::Search::Jask, {QStringLiteral("per"), UINT_MAX, 0});
    QSignalSpy cancelledPartial(cancelled,
                                &Controllers::Search::ContactSearchResult2::partialResult);
    // Cancelled before the event loop has run, so no reply can have been delivered yet. Settling
    // the events afterwards gives a late one the chance to show.
    test.session()->searchController()->cancel(cancelled);
    QVERIFY(settleEvents());
    QCOMPARE(cancelledPartial.count(), 0);
}

void TestKelvoMainModels::webButtonFollowsItsConfiguration_data()
{
    QTest::addColumn<QVariantMap>("items");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<bool>("targetMain");
    QTest::addColumn<int>("linkRows");
    // Turns the getter of a configuration key into the text the world needs, for button 1. Buttons
    // are counted from 0, so this is the second one.
    const auto key = [](int (*item)(int)) { return QString::number(item(1)); };
    using C = Configuration::Config;
    // Enabled with a URL of its own, the button is direct and has no list of links.
    QTest::newRow("direct, in the main window")
        << QVariantMap{{key(&C::getWebButtonEnabledKey), true},
                       {key(&C::getWebButtonUrlKey), "https://portal.test.example/?t={token}"},
                       {key(&C::getWebButtonTargetKey), "main"}}
        << 0 << true << true << 0;
    // Three links make five rows, as the model has a row for each of the two groups, HR and IT.
    // The target of a single link does not make the whole button open in the main window.
    QTest::newRow("a list of links")
        << QVariantMap{{key(&C::getWebButtonEnabledKey), true},
                       {key(&C::getWebButtonLinksKey),
                        R"([{"group": "HR", "name": "Leave", "url": "https://hr.test.example"},
                            {"group": "HR", "name": "Pay", "url": "https://pay.test.example"},
                            {"group": "IT", "name": "Help", "url": "https://it.test.example",
                             "target": "main"}])"}}
        << 0 << false << false << 5;
    // Enabled but with neither a URL nor links, the button is ready and reports error 1.
    QTest::newRow("neither") << QVariantMap{{key(&C::getWebButtonEnabledKey), true}} << 1 << false
                             << false << 0;
}

void TestKelvoMainModels::webButtonFollowsItsConfiguration()
{
    QFETCH(QVariantMap, items);
    QFETCH(int, error);
    QFETCH(bool, direct);
    QFETCH(bool, targetMain);
    QFETCH(int, linkRows);
    // The items go into the configuration of Ann's account, not into that of the world.
    KelvoFixture test(m_Dir.path(), mainWorld(QJsonObject::fromVariantMap(items)));
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    Services::WebButtonHandler handler(test.session(), test.session()->getConfig(),
                                       test.session()->contactsManager(), QStringLiteral("en"), 1);
    QVERIFY(handler.getReady());
    QCOMPARE(handler.getError(), error);
    QCOMPARE(handler.isDirect(), direct);
    QCOMPARE(handler.getTargetMain(), targetMain);
    QCOMPARE(handler.getModel()->rowCount(), linkRows);
    // The names count from 1 while the index counts from 0, so button 1 is called webbutton2. An
    // index outside the range gives the key -1.
    QCOMPARE(Configuration::Config::getWebButtonConfName(1), QStringLiteral("webbutton2"));
    QCOMPARE(Configuration::Config::getWebButtonEnabledKey(4), -1);
    // Only the URL with the token placeholder goes on from here; the other two rows end at this
    // point.
    if (!handler.isLoginTokenRequired(handler.getConfigUrl()))
        return;
    QSignalSpy token(&handler, &Services::WebButtonHandler::loginTokenReceived);
    const int request = handler.requestToken();
    QVERIFY(token.wait());
    // The signal carries the number the request returned, so a caller can tell its own reply from
    // another's.
    QCOMPARE(token.first().at(0).toInt(), request);
    QString url = handler.getConfigUrl();
    // The URL is changed in place. The token is percent-encoded when it is put in: a space becomes
    // %20 and an ampersand %26, as a bare ampersand would begin a new parameter.
    handler.resolveUrl(url, QStringLiteral("a b&c"));
    QCOMPARE(url, QStringLiteral("https://portal.test.example/?t=a%20b%26c"));
}

void TestKelvoMainModels::rosterSyncAndScreenViewsAfterSignIn()
{
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    // The spy watches the client and not the session, because there is no session before the
    // sign-in, and the signal may come while the sign-in is still being waited for.
    QSignalSpy roster(&test.client, &Client::xmppRosterReceivedChanged);
    QVERIFY(test.signIn(Ann, AnnPassword));
    QTRY_COMPARE(roster.count(), 1);
    QVERIFY(test.session()->isXmppRosterReceived());
    Communications::ImSyncHandler *sync = test.session()->getImSyncHandler();
    QVERIFY(sync);
    QTRY_VERIFY(sync->fetchTimestamp() > 0);

    // The helper is a single object for the whole process, so it has to be told which session the
    // view belongs to. The comparison covers the whole list of requests: exactly one, with the
    // name as its only argument.
    Utils::GoogleAnalyticsHelper::getInstance()->screenviewHit(QStringLiteral("contacts"),
                                                               test.session());
    QTRY_COMPARE(requests(test.scenario, QStringLiteral("screenView")),
                 (QVector<QJsonObject>{{{QStringLiteral("name"), QStringLiteral("contacts")}}}));
}

void TestKelvoMainModels::activeCommunicationsFollowTheSessions()
{
    KelvoFixture test(m_Dir.path(), mainWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    Models::ActiveCommsModel model(test.sessions());
    // Two filters over the same model with different arguments are meant to split its rows: the
    // chat below must show in the first and not in the second.
    Models::ActiveCommsFilter others(true, false);
    others.setSourceModel(&model);
    Models::ActiveCommsFilter meetings(true, true);
    meetings.setSourceModel(&model);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!others.activeCallCommsSession());
    QSignalSpy select(&model, &Models::ActiveCommsModel::selectActiveSession);
    test.scenario.chatMessage(QStringLiteral("lars"), QStringLiteral("Hi"));
    QTRY_COMPARE(model.rowCount(), 1);
    // The new session is also announced once as the one to select.
    QCOMPARE(select.count(), 1);
    QCOMPARE(others.index(0, 0).data(Groups::ItemTypeRole).toInt(), int(Groups::ActiveCommsItem));
    QCOMPARE(others.rowCount(), 1);
    QCOMPARE(meetings.rowCount(), 0);
    // A chat is an active communication but not a call, so there is still no active call to
    // report.
    QVERIFY(!others.activeCallCommsSession());
}

void TestKelvoMainModels::serverClosesTheSession_data()
{
    QTest::addColumn<bool>("fromWorld");
    QTest::newRow("scenario") << false;
    QTest::newRow("world event after sign-in") << true;
}

void TestKelvoMainModels::serverClosesTheSession()
{
    QFETCH(bool, fromWorld);
    // The same closing can be written into the world as an event that follows the sign-in after 20
    // milliseconds. The other row uses the scenario call instead, and both must end alike.
    const QJsonArray events{QJsonObject{{QStringLiteral("kind"), QStringLiteral("closeSession")},
                                        {QStringLiteral("after"), QStringLiteral("signIn")},
                                        {QStringLiteral("delayMs"), 20}}};
    KelvoFixture test(m_Dir.path(), mainWorld({}, fromWorld ? events : QJsonArray()));
    QVERIFY(test.ready());
    QVERIFY(test.signIn(Ann, AnnPassword));
    if (!fromWorld)
        test.scenario.closeSession();
    // The session object itself goes, so nothing below may use it; the state is read from the
    // client.
    QTRY_VERIFY(!test.session());
    QCOMPARE(test.client.getLoginHandler()->getLoginState(), LoginHandler::SignedOut);
    // One sign-in in the whole journal: the client stays signed out and does not try again by
    // itself.
    QCOMPARE(requests(test.scenario, QStringLiteral("signIn")).size(), 1);
}

// The history view test opens a window, so this needs a full application and not the variant
// without a user interface. The include below is required because the class with Q_OBJECT is
// defined in a source file.
QTEST_MAIN(TestKelvoMainModels)
#include "tst_kelvo_main_models.moc"
