// The contact search of a search field: its back-ends ask the simulated
// server's directory and the account's Outlook and LDAP directories, turn
// what they find into contacts of their own groups and keep the search
// field's text; the enterprise directory loads once.
#include "../../../platform/kelvo/kelvo_fixture.h"
#include "Utils/Search/search.h"
#include "Utils/Search/search_ldap.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Search/search_outlook.h"
#include "event_settle.h"

#include <kelvo/contacts/contacts_impl.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/search/search_controller.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/search_groups.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/presence/presence_state.h>
#include <kelvo/setting/settings.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

using namespace Kelvo;
using ::Utils::Search::SearchLdap;
using ::Utils::Search::SearchManager;
using ::Utils::Search::SearchOutlook;

namespace {

const QString Ann = QStringLiteral("ann@test.example");
const QString AnnPassword = QStringLiteral("ann-pw");

// entry is a copy, so the caller's object stays as it was. A field that is already there is
// replaced, others are added.
QJsonObject withFields(QJsonObject entry, const QJsonObject &fields)
{
    for (auto it = fields.begin(); it != fields.end(); ++it)
        entry.insert(it.key(), it.value());
    return entry;
}

// Eleven Claras, ten Doras, Berit and as many Evas as asked, with a search of at least three
// characters.
QJsonObject searchWorld(int evas = 0)
{
    // With Ann herself these are 1 + 1 + 11 + 10 = 23 entries before the first Eva, the count the
    // enterprise directory tests rely on.
    QJsonArray directory{
        person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lind")),
        withFields(
            person(QStringLiteral("berit"), QStringLiteral("Berit"), QStringLiteral("Olsen")),
            {{QStringLiteral("title"), QStringLiteral("Buyer")},
             {QStringLiteral("email"), QStringLiteral("Berit.Olsen@test.example")},
             {QStringLiteral("jid"), QStringLiteral("Berit.Olsen@Chat.test.example")},
             {QStringLiteral("mobile"), QStringLiteral("+47 900 00 001")},
             {QStringLiteral("presence"), QStringLiteral("Busy")}})};
    // Eleven Claras and ten Doras lie on either side of the limit up to which a group opens for
    // its results.
    for (int i = 0; i < 11; ++i)
        directory.append(person(QStringLiteral("clara%1").arg(i), QStringLiteral("Clara"),
                                QStringLiteral("Nilsen%1").arg(i)));
    for (int i = 0; i < 10; ++i)
        directory.append(person(QStringLiteral("dora%1").arg(i), QStringLiteral("Dora"),
                                QStringLiteral("Vik%1").arg(i)));
    // Four digits with leading zeros, so Berg0002 sorts before Berg0010 and the order by text
    // equals the order by number.
    for (int i = 0; i < evas; ++i)
        directory.append(person(QStringLiteral("eva%1").arg(i), QStringLiteral("Eva"),
                                QStringLiteral("Berg%1").arg(i, 4, 10, QLatin1Char('0'))));
    return {
        {QStringLiteral("name"), QStringLiteral("Test Company")},
        {QStringLiteral("configuration"),
         QJsonObject{{QStringLiteral("219"), true}, {QStringLiteral("226"), 3}}},
        {QStringLiteral("accounts"), QJsonArray{account(Ann, AnnPassword, QStringLiteral("ann"))}},
        {QStringLiteral("directory"), directory}};
}

// The display name defaults to first and last name with a space between them. The given fields are
// applied last, so a displayName among them wins.
QJsonObject outsideEntry(const QString &first, const QString &last, const QJsonObject &fields = {})
{
    return withFields({{QStringLiteral("firstName"), first},
                       {QStringLiteral("lastName"), last},
                       {QStringLiteral("displayName"), first + QLatin1Char(' ') + last}},
                      fields);
}

// The search world with Outlook and LDAP directories of Ann's own, each
// holding an Ada; outlookError: the code every Outlook search fails with.
QJsonObject outsideWorld(int outlookError = 0, const QString &errorText = QString())
{
    // Built on searchWorld(), so the server's directory and configuration are the same as in the
    // other tests.
    QJsonObject world = searchWorld();
    // Per Dal does not fit a search for ada, so he shows whether the Outlook results are really
    // filtered.
    QJsonObject outlook{
        {QStringLiteral("entries"),
         QJsonArray{outsideEntry(QStringLiteral("Ada"), QStringLiteral("Moe"),
                                 {{QStringLiteral("mail"), QStringLiteral("ada.moe@home.example")},
                                  {QStringLiteral("mobile"), QStringLiteral("+47 911 00 001")}}),
                    outsideEntry(QStringLiteral("Per"), QStringLiteral("Dal"))}}};
    // The entries stay beside the error, so an empty Outlook group comes from the error and not
    // from a lack of matches. With code 0 there is no error object at all.
    if (outlookError)
        outlook.insert(QStringLiteral("error"),
                       QJsonObject{{QStringLiteral("code"), outlookError},
                                   {QStringLiteral("text"), errorText}});
    // Ada's display name just repeats her names, Adam's puts the last name first: one that LDAP
    // drops and one that it keeps.
    const QJsonObject ldap{
        {QStringLiteral("entries"),
         QJsonArray{outsideEntry(QStringLiteral("Ada"), QStringLiteral("Lie"),
                                 {{QStringLiteral("title"), QStringLiteral("Auditor")},
                                  {QStringLiteral("l"), QStringLiteral("Bergen")}}),
                    withFields(outsideEntry(QStringLiteral("Adam"), QStringLiteral("Eik")),
                               {{QStringLiteral("displayName"), QStringLiteral("Eik, Adam")}})}}};
    // insert() replaces the accounts of searchWorld(), so the account is built again with the same
    // credentials, now with its two directories.
    world.insert(QStringLiteral("accounts"),
                 QJsonArray{account(
                     Ann, AnnPassword, QStringLiteral("ann"),
                     {{QStringLiteral("outlook"), outlook}, {QStringLiteral("ldap"), ldap}})});
    return world;
}

// The directory searches as (back-end, text), in the order they were asked.
QStringList searchedBackEnds(const Sim::Scenario &scenario)
{
    // An item looks like "6 ad*"; requests of other kinds in the journal are skipped.
    QStringList asked;
    for (const QJsonObject &entry : scenario.journal()) {
        const QJsonObject args = entry.value(QStringLiteral("args")).toObject();
        if (entry.value(QStringLiteral("request")).toString() == QLatin1String("searchDirectory"))
            asked << QStringLiteral("%1 %2")
                         .arg(args.value(QStringLiteral("backEnd")).toInt())
                         .arg(args.value(QStringLiteral("text")).toString());
    }
    return asked;
}

// The texts of the directory searches of a back-end, in the order they were asked.
QStringList searchedTexts(const Sim::Scenario &scenario, int backEnd)
{
    QStringList texts;
    for (const QJsonObject &entry : scenario.journal()) {
        const QJsonObject args = entry.value(QStringLiteral("args")).toObject();
        if (entry.value(QStringLiteral("request")).toString() == QLatin1String("searchDirectory")
            && args.value(QStringLiteral("backEnd")).toInt() == backEnd)
            texts << args.value(QStringLiteral("text")).toString();
    }
    return texts;
}

// Without a parent this gives the top level: the group names of a groups model, or the contacts of
// a flat list. With a group's index it gives the contacts in that group.
QStringList names(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    QStringList values;
    for (int row = 0; row < model.rowCount(parent); ++row)
        values << model.index(row, 0, parent).data(Models::Groups::NameRole).toString();
    return values;
}

} // namespace

// Each test gets a signed-in session of its own from init(); a test that needs another world calls
// start() again, which replaces that session. The tests create the groups model before the manager
// that fills it, so the manager is destroyed first.
class TestSearchManager : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase() once before the first test, and init() before each plain test
    // and each data row.
    void initTestCase();
    void init();

    void shortTextsClearAndOthersSearchWithAWildcard_data();
    void shortTextsClearAndOthersSearchWithAWildcard();
    void resultsBecomeContactsOfTheDirectoryGroup();
    void groupOpensForTenResultsAndClosesForEleven_data();
    void groupOpensForTenResultsAndClosesForEleven();
    void resultsArriveAsOneInsertionUnderTheirGroup();
    void emptyTextClearsEveryBackEndButKeepsTheGroups();
    void searchErrorClearsTheResults();
    void enterpriseDirectoryLoadsOnceWithAnEmptyRequest();
    void withoutControllerThereAreNoBackEnds();
    void everyPageOfALongListStaysInOrder();
    void outsideDirectoriesAreSearchedAfterTheServers_data();
    void outsideDirectoriesAreSearchedAfterTheServers();
    void outsideResultsKeepTheirFields();
    void ldapDisplayNames_data();
    void ldapDisplayNames();
    void outlookErrors_data();
    void outlookErrors();
    void ldapSearchesFailUntilTheQueryIsFixed();

private:
    void start(const QJsonObject &world);

    // Declared before m_Test and so destroyed after it: the session keeps its directory until it
    // has ended.
    QTemporaryDir m_Dir;
    std::unique_ptr<KelvoFixture> m_Test;
};

void TestSearchManager::initTestCase()
{
    // The settings move into the temporary directory before the first session is made, so the
    // tests do not work on the settings of whoever runs them.
    Setting::Settings::setPath(Setting::SettingKey::ApplicationType, m_Dir.filePath("settings"));
    Setting::Settings::setPath(Setting::SettingKey::ProxyType, m_Dir.filePath("proxy"));
}

void TestSearchManager::init()
{
    start(searchWorld());
}

void TestSearchManager::start(const QJsonObject &world)
{
    // The old session has to go first. make_unique builds the new one before the assignment would
    // drop the old, and the two would share one directory.
    m_Test.reset();
    // m_Dir lasts for the whole run, so credentials saved by the previous session would still be
    // there for the next. Removing a file that does not exist does no more than return false.
    for (const char *name : {"credentials_encrypted.db", "credentials.dat", "credentials.key"})
        QFile::remove(m_Dir.filePath(QLatin1String(name)));
    m_Test = std::make_unique<KelvoFixture>(m_Dir.path(), world);
    QVERIFY(m_Test->ready());
    QVERIFY(m_Test->signIn(Ann, AnnPassword));
    // The journal starts empty after the sign-in, so tests can compare its searches as a whole.
    m_Test->scenario.clearJournal();
}

void TestSearchManager::shortTextsClearAndOthersSearchWithAWildcard_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("shorter than the minimum") << "be" << QStringList();
    QTest::newRow("as long as the minimum") << "ber" << QStringList{"ber*"};
    // Without the asterisk two letters remain, below the minimum of three, so nothing is asked.
    QTest::newRow("an asterisk does not count") << "be*" << QStringList();
    QTest::newRow("ending with an asterisk") << "ber*" << QStringList{"ber*"};
    // b, r and i make three letters. The inner asterisk stays where it is and one is still added
    // at the end.
    QTest::newRow("an asterisk inside") << "b*ri" << QStringList{"b*ri*"};
}

void TestSearchManager::shortTextsClearAndOthersSearchWithAWildcard()
{
    QFETCH(QString, text);
    QFETCH(QStringList, asked);
    Models::SearchGroups groups(m_Test->session()->getConfig());
    SearchManager manager(m_Test->session(), &groups, m_Test->session()->searchController());
    // There are three back-ends although this world shows a single group, and the enterprise
    // search is not among them.
    QCOMPARE(manager.getSearches().size(), 3);
    manager.setSearchText(text);
    // The text is kept as typed; the added asterisk goes into the request alone.
    QCOMPARE(manager.searchText(), text);
    // The state changes inside setSearchText(), before the event loop can bring a reply, and a
    // text that is too short must not raise it.
    QCOMPARE(manager.isSearching(Contacts::Search::Jask), !asked.isEmpty());
    // Letting the events run out matters for the rows that expect no request as well: one sent
    // late would show in the journal.
    QVERIFY(settleEvents());
    QCOMPARE(searchedTexts(m_Test->scenario, Contacts::Search::Jask), asked);
    QVERIFY(!manager.isSearching(Contacts::Search::Jask));
}

void TestSearchManager::resultsBecomeContactsOfTheDirectoryGroup()
{
    Models::SearchGroups groups(m_Test->session()->getConfig());
    SearchManager manager(m_Test->session(), &groups, m_Test->session()->searchController());
    // The group is there before anything has been asked.
    QCOMPARE(names(groups), QStringList{"Directory"});
    manager.setSearchText(QStringLiteral("olsen"));
    // Checked without waiting: the group shows the search as soon as the text is set, and no
    // longer once the result is in.
    QVERIFY(groups.index(0, 0).data(Models::Groups::SearchingRole).toBool());
    QTRY_COMPARE(names(groups, groups.index(0, 0)), QStringList{"Berit Olsen"});
    QVERIFY(!groups.index(0, 0).data(Models::Groups::SearchingRole).toBool());

    // The inner index is the group, the outer one the first contact within it.
    const auto *berit = groups.index(0, 0, groups.index(0, 0))
                            .data(Models::Groups::ContactRole)
                            .value<Contacts::IContact *>();
    QVERIFY(berit);
    using Key = Contacts::Properties;
    // The mail address keeps its capitals, while the jid below comes out in lower case: Chat in
    // the directory entry becomes chat.
    QCOMPARE(berit->getPropertyValue(Key::Email).toString(),
             QStringLiteral("Berit.Olsen@test.example"));
    QCOMPARE(berit->jid(), QStringLiteral("berit.olsen@chat.test.example"));
    QCOMPARE(berit->getPropertyValue(Key::Title).toString(), QStringLiteral("Buyer"));
    QCOMPARE(berit->mobilePhone(), QStringLiteral("+47 900 00 001"));
    QCOMPARE(berit->getPropertyValue(Key::QuillonUid).toString(), QStringLiteral("berit"));
    QVERIFY(berit->isSearchResult());
    // The contact remembers the text as typed, without the asterisk of the request.
    QCOMPARE(berit->getSearchText(), QStringLiteral("olsen"));
    QCOMPARE(berit->getPresence()->internalPresence(), int(Presence::PresenceState::Busy));

    // Another search field's text stays its own: neither manager's results
    // nor text change.
    Models::SearchGroups otherGroups(m_Test->session()->getConfig());
    // Both managers share one search controller, so each reply has to find its way to the manager
    // that asked.
    SearchManager other(m_Test->session(), &otherGroups, m_Test->session()->searchController());
    other.setSearchText(QStringLiteral("dora"));
    QCOMPARE(other.searchText(), QStringLiteral("dora"));
    QCOMPARE(manager.searchText(), QStringLiteral("olsen"));
    QTRY_COMPARE(otherGroups.rowCount(otherGroups.index(0, 0)), 10);
    const auto *dora = otherGroups.index(0, 0, otherGroups.index(0, 0))
                           .data(Models::Groups::ContactRole)
                           .value<Contacts::IContact *>();
    QCOMPARE(dora->getSearchText(), QStringLiteral("dora"));
    // Read again after the other search is done, as a stray reply would have changed this list by
    // now.
    QCOMPARE(names(groups, groups.index(0, 0)), QStringList{"Berit Olsen"});
    QCOMPARE(berit->getSearchText(), QStringLiteral("olsen"));
}

void TestSearchManager::groupOpensForTenResultsAndClosesForEleven_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    QTest::addColumn<bool>("open");
    // Ten is the last count that leaves the group open; one more closes it.
    QTest::newRow("ten") << "dora" << 10 << true;
    QTest::newRow("eleven") << "clara" << 11 << false;
}

void TestSearchManager::groupOpensForTenResultsAndClosesForEleven()
{
    QFETCH(QString, text);
    QFETCH(int, found);
    QFETCH(bool, open);
    Models::SearchGroups groups(m_Test->session()->getConfig());
    SearchManager manager(m_Test->session(), &groups, m_Test->session()->searchController());
    manager.setSearchText(text);
    // The open state depends on the number of results, so it is read after they are in.
    QTRY_COMPARE(groups.rowCount(groups.index(0, 0)), found);
    QCOMPARE(groups.index(0, 0).data(Models::Groups::OpenRole).toBool(), open);
}

// The lists above the groups take a page of results in at once.
void TestSearchManager::resultsArriveAsOneInsertionUnderTheirGroup()
{
    Models::SearchGroups groups(m_Test->session()->getConfig());
    SearchManager manager(m_Test->session(), &groups, m_Test->session()->searchController());
    // The spies start after the manager is made, so rows inserted while setting up the group are
    // not counted.
    QSignalSpy inserted(&groups, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&groups, &QAbstractItemModel::modelReset);
    manager.setSearchText(QStringLiteral("clara"));
    QTRY_COMPARE(groups.rowCount(groups.index(0, 0)), 11);
    QCOMPARE(inserted.count(), 1);
    // rowsInserted carries the parent, the first and the last row: eleven contacts under the group
    // end at row 10.
    QCOMPARE(inserted.at(0).at(0).toModelIndex(), groups.index(0, 0));
    QCOMPARE(inserted.at(0).at(2).toInt(), 10);
    // A reset would invalidate the indexes that views hold, and with them what is selected or
    // expanded.
    QCOMPARE(resets.count(), 0);
}

void TestSearchManager::emptyTextClearsEveryBackEndButKeepsTheGroups()
{
    Models::SearchGroups groups(m_Test->session()->getConfig());
    SearchManager manager(m_Test->session(), &groups, m_Test->session()->searchController());
    manager.setSearchText(QStringLiteral("dora"));
    QTRY_COMPARE(groups.rowCount(groups.index(0, 0)), 10);
    manager.setSearchText(QString());
    QVERIFY(manager.searchText().isEmpty());
    // No waiting here: emptying the text clears the contacts within the call, and the group itself
    // stays.
    QCOMPARE(names(groups), QStringList{"Directory"});
    QCOMPARE(groups.rowCount(groups.index(0, 0)), 0);
    // Just the first text was sent, as emptying the text makes no request.
    QCOMPARE(searchedTexts(m_Test->scenario, Contacts::Search::Jask), QStringList{"dora*"});

    // A search still running when the text is emptied delivers nothing.
    manager.setSearchText(QStringLiteral("clara"));
    // Emptied before the event loop runs again, so the reply for clara comes to a search that has
    // been given up.
    manager.setSearchText(QString());
    QVERIFY(settleEvents());
    QCOMPARE(groups.rowCount(groups.index(0, 0)), 0);
}

void TestSearchManager::searchErrorClearsTheResults()
{
    Models::SearchGroups groups(m_Test->session()->getConfig());
    SearchManager manager(m_Test->session(), &groups, m_Test->session()->searchController());
    manager.setSearchText(QStringLiteral("dora"));
    QTRY_COMPARE(groups.rowCount(groups.index(0, 0)), 10);
    // Set up before the text changes, as it applies to the next request. The new text still fits
    // the ten Doras, Dora Vik0 to Dora Vik9, so an empty group afterwards is due to the error.
    m_Test->scenario.failNext(QStringLiteral("searchDirectory"), 500, QStringLiteral("Down"));
    manager.setSearchText(QStringLiteral("dora v"));
    QVERIFY(manager.isSearching(Contacts::Search::Jask));
    // A failed search has to end too, or the field would show it as running without end.
    QTRY_VERIFY(!manager.isSearching(Contacts::Search::Jask));
    QCOMPARE(groups.rowCount(groups.index(0, 0)), 0);
}

void TestSearchManager::enterpriseDirectoryLoadsOnceWithAnEmptyRequest()
{
    Models::SearchGroups groups(m_Test->session()->getConfig());
    SearchManager manager(m_Test->session(), &groups, m_Test->session()->searchController());
    // The spy stands before the back-end is made, so a signal sent too early would be counted as
    // well.
    QSignalSpy searching(&manager, &SearchManager::enterpriseSearching);
    QAbstractItemModel *directory = manager.createEnterpriseSearch();
    QVERIFY(directory);
    // Made, the back-end asks nothing until the directory is wanted.
    QVERIFY(settleEvents());
    QVERIFY(!manager.isSearching(Contacts::Search::JaskEnterprise));
    QVERIFY(searchedTexts(m_Test->scenario, Contacts::Search::JaskEnterprise).isEmpty());
    QCOMPARE(directory->rowCount(), 0);
    manager.loadEnterpriseDirectory();
    QVERIFY(manager.isSearching(Contacts::Search::JaskEnterprise));
    // The enterprise search is kept apart from the typed ones, which is why typing below leaves
    // its results alone.
    QVERIFY(!manager.getSearches().contains(manager.getEnterpriseSearch()));
    // With a minimum of 0 an empty text is long enough to be sent, while for the server search it
    // means clearing.
    QCOMPARE(manager.getEnterpriseSearch()->getMinimumSearchLength(), 0);
    QTRY_COMPARE(directory->rowCount(), 23);
    // One signal for the start and one for the end; more would mean a second load.
    QCOMPARE(searching.count(), 2);
    QCOMPARE(searching.last().first().toBool(), false);
    // A list holding one empty text stands for one request, while an empty list would mean none.
    // No asterisk is added here.
    QCOMPARE(searchedTexts(m_Test->scenario, Contacts::Search::JaskEnterprise), QStringList{""});

    // Typing searches the server directory only; the enterprise results stay,
    // and wanting the directory again does not list it again.
    manager.setSearchText(QStringLiteral("clara"));
    manager.setSearchText(QString());
    manager.loadEnterpriseDirectory();
    QVERIFY(settleEvents());
    QCOMPARE(searchedTexts(m_Test->scenario, Contacts::Search::JaskEnterprise), QStringList{""});
    QCOMPARE(directory->rowCount(), 23);
}

void TestSearchManager::withoutControllerThereAreNoBackEnds()
{
    // Capturing starts before the manager is made, so it does not matter which of the calls below
    // logs the failed check.
    Quor::Core::Logging::LogCapture capture;
    Models::SearchGroups groups(m_Test->session()->getConfig());
    SearchManager manager(m_Test->session(), &groups, nullptr);
    QVERIFY(manager.getSearches().isEmpty());
    // With no back-ends the text has nobody to go to, and the call still has to return normally.
    manager.setSearchText(QStringLiteral("dora"));
    // The enterprise back-end is made but has nobody to ask.
    QVERIFY(manager.createEnterpriseSearch());
    manager.loadEnterpriseDirectory();
    QVERIFY(!manager.isSearching(Contacts::Search::JaskEnterprise));
    QVERIFY(settleEvents());
    QVERIFY(searchedTexts(m_Test->scenario, Contacts::Search::Jask).isEmpty());
    QVERIFY(searchedTexts(m_Test->scenario, Contacts::Search::JaskEnterprise).isEmpty());
    QVERIFY(capture.messages().join('\n').contains(
        QStringLiteral("m_SearchController failed. Returning from failed assertion")));
}

// A list longer than a page comes in several pages; the views end with every page's entries,
// in the directory's order, for the enterprise listing and for a typed search alike.
void TestSearchManager::everyPageOfALongListStaysInOrder()
{
    // Two full pages and part of a third, tied to the controller's page size so that the case
    // still holds if that size changes.
    constexpr int evas = 2 * Controllers::Search::SearchController::maxPageSize + 100;
    start(searchWorld(evas));
    QStringList expected;
    // The same names with the same padding as in searchWorld(), so the lists can be compared entry
    // by entry.
    for (int i = 0; i < evas; ++i)
        expected << QStringLiteral("Eva Berg%1").arg(i, 4, 10, QLatin1Char('0'));
    Models::SearchGroups groups(m_Test->session()->getConfig());
    SearchManager manager(m_Test->session(), &groups, m_Test->session()->searchController());

    QAbstractItemModel *directory = manager.createEnterpriseSearch();
    QVERIFY(directory);
    manager.loadEnterpriseDirectory();
    // The end of the search is awaited rather than some first rows: the back-end has to stay
    // searching until its last page is in.
    QTRY_VERIFY(!manager.isSearching(Contacts::Search::JaskEnterprise));
    // The 23 other people come before the Evas in the directory, so skipping 23 names leaves the
    // Evas.
    QCOMPARE(directory->rowCount(), 23 + evas);
    QCOMPARE(names(*directory).mid(23), expected);

    manager.setSearchText(QStringLiteral("eva"));
    QTRY_VERIFY(!manager.isSearching(Contacts::Search::Jask));
    // The first back-end is the server's. Its own flat list is compared for the order, the group
    // below for the count.
    QAbstractItemModel *found = manager.getSearches().first()->getContacts()->getModel(
        Contacts::Contacts::ContactListKind);
    QCOMPARE(names(*found), expected);
    QCOMPARE(groups.rowCount(groups.index(0, 0)), evas);
    // One request per page: two full pages and one with the last 100.
    QCOMPARE(searchedTexts(m_Test->scenario, Contacts::Search::Jask).size(), 3);
}

void TestSearchManager::outsideDirectoriesAreSearchedAfterTheServers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("asked");
    // The number in front is the back-end as the journal holds it: the server is asked first, then
    // Outlook, then LDAP.
    QTest::newRow("three letters") << "ada" << QStringList{"1 ada*", "6 ada*", "7 ada*"};
    // Outlook needs one letter, the server and LDAP the configured three.
    QTest::newRow("two letters") << "ad" << QStringList{"6 ad*"};
    // The asterisk is not counted as a letter, and the request gets no second one.
    QTest::newRow("two letters and an asterisk") << "ad*" << QStringList{"6 ad*"};
}

void TestSearchManager::outsideDirectoriesAreSearchedAfterTheServers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, asked);
    start(outsideWorld());
    Models::SearchGroups groups(m_Test->session()->getConfig());
    SearchManager manager(m_Test->session(), &groups, m_Test->session()->searchController());
    // This order gives the group rows used in the tests below: 0 for the server, 1 for Outlook and
    // 2 for LDAP.
    QCOMPARE(names(groups), (QStringList{"Directory", "Outlook", "Corporate Directory"}));
    manager.setSearchText(text);
    // Both outside searches have to be over before the journal is compared. Where the text is too
    // short for LDAP, its wait ends at once.
    QTRY_VERIFY(!manager.isSearching(Contacts::Search::Outlook));
    QTRY_VERIFY(!manager.isSearching(Contacts::Search::Ldap));
    QCOMPARE(searchedBackEnds(m_Test->scenario), asked);
}

void TestSearchManager::outsideResultsKeepTheirFields()
{
    start(outsideWorld());
    Models::SearchGroups groups(m_Test->session()->getConfig());
    SearchManager manager(m_Test->session(), &groups, m_Test->session()->searchController());
    manager.setSearchText(QStringLiteral("ada"));
    QTRY_COMPARE(names(groups, groups.index(1, 0)), QStringList{"Ada Moe"});
    // Adam fits ada* as well. He is listed by the display name that was kept, Ada by her first and
    // last name.
    QTRY_COMPARE(names(groups, groups.index(2, 0)), (QStringList{"Ada Lie", "Eik, Adam"}));
    auto contactAt = [&groups](int group, int row) {
        return groups.index(row, 0, groups.index(group, 0))
            .data(Models::Groups::ContactRole)
            .value<Contacts::IContact *>();
    };
    using Key = Contacts::Properties;
    const Contacts::IContact *moe = contactAt(1, 0);
    QCOMPARE(moe->getPropertyValue(Key::Email).toString(), QStringLiteral("ada.moe@home.example"));
    QCOMPARE(moe->mobilePhone(), QStringLiteral("+47 911 00 001"));
    QCOMPARE(moe->getSearchText(), QStringLiteral("ada"));
    const Contacts::IContact *lie = contactAt(2, 0);
    QCOMPARE(lie->getPropertyValue(Key::Title).toString(), QStringLiteral("Auditor"));
    // The LDAP attribute l arrives as the city.
    QCOMPARE(lie->getPropertyValue(Key::City).toString(), QStringLiteral("Bergen"));
    // LDAP leaves out a display name that only repeats the names.
    QVERIFY(lie->getPropertyValue(Key::DisplayName).toString().isEmpty());
    QCOMPARE(contactAt(2, 1)->getPropertyValue(Key::DisplayName).toString(),
             QStringLiteral("Eik, Adam"));
}

void TestSearchManager::ldapDisplayNames_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<bool>("kept");
    // Dropped because it equals first name, space and last name. An empty one is dropped too; the
    // other rows differ in order, by an initial or in case, and are kept.
    QTest::newRow("first and last name") << "Ada Lie" << false;
    QTest::newRow("last name first") << "Lie, Ada" << true;
    QTest::newRow("a name of its own") << "Ada L. Lie" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("another case") << "ada lie" << true;
}

void TestSearchManager::ldapDisplayNames()
{
    QFETCH(QString, displayName);
    QFETCH(bool, kept);
    QCOMPARE(
        SearchLdap::keepsDisplayName(displayName, QStringLiteral("Ada"), QStringLiteral("Lie")),
        kept);
}

void TestSearchManager::outlookErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("initialising") << 1 << ""
                                  << "Outlook search is initializing";
    // The text late is there to be ignored: this code has a fixed message.
    QTest::newRow("timeout") << 2 << "late"
                             << "Operation timeout";
    // Code 3 passes its own text on. Without a text it falls back to the general message, which
    // code 7 gives even though it has a text.
    QTest::newRow("its own text") << 3 << "Profile locked"
                                  << "Profile locked";
    QTest::newRow("own text missing") << 3 << ""
                                      << "Unknown error while obtaining contacts from Outlook";
    QTest::newRow("other") << 7 << "Odd"
                           << "Unknown error while obtaining contacts from Outlook";
}

void TestSearchManager::outlookErrors()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, message);
    start(outsideWorld(code, text));
    // Made after start(), so messages logged while signing in are not searched.
    Quor::Core::Logging::LogCapture capture;
    Models::SearchGroups groups(m_Test->session()->getConfig());
    SearchManager manager(m_Test->session(), &groups, m_Test->session()->searchController());
    manager.setSearchText(QStringLiteral("ada"));
    QTRY_VERIFY(!manager.isSearching(Contacts::Search::Outlook));
    // Both LDAP results still arrive, so an Outlook error does not stop the other back-end.
    QTRY_COMPARE(names(groups, groups.index(2, 0)).size(), 2);
    QCOMPARE(groups.rowCount(groups.index(1, 0)), 0);
    // On failure the captured log is printed, which shows the message that came instead.
    QVERIFY2(capture.messages().join('\n').contains(QStringLiteral("Outlook error: ") + message),
             qPrintable(capture.messages().join('\n')));
}

void TestSearchManager::ldapSearchesFailUntilTheQueryIsFixed()
{
    start(outsideWorld());
    Models::SearchGroups groups(m_Test->session()->getConfig());
    SearchManager manager(m_Test->session(), &groups, m_Test->session()->searchController());
    // Sent before the text is set, so that the LDAP search meets the failed query.
    QVERIFY(
        m_Test->scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("ldapQueryFailed")}}));
    manager.setSearchText(QStringLiteral("ada"));
    QTRY_COMPARE(names(groups, groups.index(1, 0)), QStringList{"Ada Moe"});
    // The LDAP search ends as well, and its group stays empty although Ada Lie and Adam would both
    // fit the text.
    QTRY_VERIFY(!manager.isSearching(Contacts::Search::Ldap));
    QCOMPARE(groups.rowCount(groups.index(2, 0)), 0);
    QVERIFY(
        m_Test->scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("ldapQueryFixed")}}));
    // The same manager goes on after the fix. The longer text starts a new search and fits Adam
    // but not Ada Lie.
    manager.setSearchText(QStringLiteral("adam"));
    QTRY_COMPARE(names(groups, groups.index(2, 0)), QStringList{"Eik, Adam"});
}

QTEST_MAIN(TestSearchManager)
#include "tst_search_manager.moc"
