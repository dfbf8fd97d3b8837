// The contact search of a session's contact selection: the user's own
// contacts whose name or number holds the typed text, under one group,
// one contact selectable at a time, and nothing while no text is typed; a
// group shows only while it has finds or searches.
#include "../../platform/kelvo/kelvo_fixture.h"
#include "Utils/Communications/session_contact_search.h"
#include "Utils/Selection/contact_selection_handler.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/models/groups.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace Kelvo;

namespace {

// The same address signs in and keys the contact list in world(), so both uses must stay the same
// text or Ann would have no contacts.
const QString Ann = QStringLiteral("ann@test.example");
const QString AnnPassword = QStringLiteral("ann-pw");

// Five people are in the directory, but Ann's own list holds just Tomas, Lars and Ines. Olav is
// left out of that list on purpose: a search for him can be answered by the directory alone, which
// lets the tests tell the two sources apart.
QJsonObject world()
{
    // Built apart from the others because he alone gets a mobile number, which the number search
    // relies on.
    QJsonObject lars
        = person(QStringLiteral("lars"), QStringLiteral("Lars"), QStringLiteral("Berg"));
    lars.insert(QStringLiteral("mobile"), QStringLiteral("+47 900 11 222"));
    return {
        {QStringLiteral("name"), QStringLiteral("Test Company")},
        {QStringLiteral("configuration"), QJsonObject{{QStringLiteral("219"), true}}},
        {QStringLiteral("accounts"), QJsonArray{account(Ann, AnnPassword, QStringLiteral("ann"))}},
        {QStringLiteral("directory"),
         QJsonArray{
             person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lind")), lars,
             person(QStringLiteral("ines"), QStringLiteral("Ines"), QStringLiteral("Larsen")),
             person(QStringLiteral("tomas"), QStringLiteral("Tomas"), QStringLiteral("Nyberg")),
             person(QStringLiteral("olav"), QStringLiteral("Olav"), QStringLiteral("Lund"))}},
        {QStringLiteral("contacts"),
         QJsonObject{{Ann,
                      QJsonObject{{QStringLiteral("groups"),
                                   QJsonArray{QJsonObject{
                                       {QStringLiteral("name"), QStringLiteral("Team")},
                                       {QStringLiteral("members"),
                                        QJsonArray{QStringLiteral("tomas"), QStringLiteral("lars"),
                                                   QStringLiteral("ines")}}}}}}}}}};
}

// Takes headers and contacts alike, in model order, so the first entry is a group header whenever
// anything is listed.
QStringList rows(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data(Models::Groups::NameRole).toString();
    return names;
}

// The names listed under a group's header, up to the next header.
QStringList under(const QAbstractItemModel &model, const QString &group)
{
    // An empty result means either that the group has no header or that its header has no rows; a
    // test that must tell these apart also looks at rows() or rowCount().
    QStringList names;
    bool inGroup = false;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const QString name = index.data(Models::Groups::NameRole).toString();
        // Each header sets the flag anew, to true or false, so the header that ends one group
        // needs no case of its own. For the rows My Contacts, Lars Berg, Ines Larsen, Directory,
        // Olav Lund, asking for "My Contacts" gives Lars Berg and Ines Larsen.
        if (index.data(Models::Groups::ItemTypeRole).toInt() == Models::Groups::GroupItem)
            inGroup = name == group;
        else if (inGroup)
            names << name;
    }
    return names;
}

// Reads what the simulated server was asked, not what the model shows. The texts come in journal
// order and reach back to the last clearJournal(), whichever search object sent them.
QStringList directorySearches(const Sim::Scenario &scenario)
{
    QStringList texts;
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.value(QStringLiteral("request")).toString() == QLatin1String("searchDirectory"))
            texts << entry.value(QStringLiteral("args"))
                         .toObject()
                         .value(QStringLiteral("text"))
                         .toString();
    }
    return texts;
}

} // namespace

// One signed-in fixture serves all the test functions, while each builds a search of its own. The
// journal and the request delays belong to the fixture and so carry over from one test to the
// next: a test that counts requests clears the journal first, and one that sets a delay puts it
// back.
class TestSessionContactSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void typedTextFindsTheUsersContacts_data();
    void typedTextFindsTheUsersContacts();
    void clearingTheTextEmptiesTheList();
    void aContactRowIsSelectedAndAGroupRowIsNot();
    void withoutContactsNothingIsFound();
    void theDirectoryIsAskedOnceTypingPauses();
    void aNumberNobodyHasLeavesNoEmptyGroups();

private:
    // Declared before m_Test so that the directory outlives the fixture working in it.
    QTemporaryDir m_Dir;
    std::unique_ptr<KelvoFixture> m_Test;
};

void TestSessionContactSearch::initTestCase()
{
    // The setting paths are moved into the temporary directory before the fixture is built, so the
    // session starts with them in place.
    Setting::Settings::setPath(Setting::SettingKey::ApplicationType, m_Dir.filePath("settings"));
    Setting::Settings::setPath(Setting::SettingKey::ProxyType, m_Dir.filePath("proxy"));
    m_Test = std::make_unique<KelvoFixture>(m_Dir.path(), world());
    // A failed check in initTestCase() keeps Qt Test from running any test function, so the tests
    // use m_Test->session() without checking the sign-in again.
    QVERIFY(m_Test->ready());
    QVERIFY(m_Test->signIn(Ann, AnnPassword));
}

void TestSessionContactSearch::cleanupTestCase()
{
    m_Test.reset();
}

void TestSessionContactSearch::typedTextFindsTheUsersContacts_data()
{
    // An empty expected list asks for two things in the test: no contact rows and no "My Contacts"
    // header either.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first name") << QStringLiteral("tom") << QStringList{"Tomas Nyberg"};
    // The text matches the first name Lars and the start of the last name Larsen. The list compare
    // is strict about order: Berg comes before Larsen, where sorting by first name would put Ines
    // first.
    QTest::newRow("in first and last names, by last name")
        << QStringLiteral("lars") << QStringList{"Lars Berg", "Ines Larsen"};
    // The text spans the space between first and last name, so Ines Larsen, who matches "lars",
    // must drop out here.
    QTest::newRow("whole name") << QStringLiteral("lars b") << QStringList{"Lars Berg"};
    // A leading part of Lars's "+47 900 11 222", with the spaces kept.
    QTest::newRow("number as typed") << QStringLiteral("+47 900 11") << QStringList{"Lars Berg"};
    QTest::newRow("other case") << QStringLiteral("NYBERG") << QStringList{"Tomas Nyberg"};
    // Olav is in the directory, not among the user's contacts.
    QTest::newRow("not a contact") << QStringLiteral("olav") << QStringList();
    // Taken as a wildcard, the star would list all three contacts.
    QTest::newRow("pattern characters are plain") << QStringLiteral("*") << QStringList();
}

void TestSessionContactSearch::typedTextFindsTheUsersContacts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    ::Utils::SessionContactSearch search(m_Test->session(), 50, nullptr);
    // The checks follow without a turn of the event loop, so the user's own contacts must be in
    // the model when setSearchText() returns. The directory has not been asked by then, which is
    // why row 0 can be expected to be the contacts' header. On an empty model value(0) gives an
    // empty string.
    search.setSearchText(text);
    // A group that found nobody shows no header of its own.
    QCOMPARE(rows(*search.model()).value(0),
             expected.isEmpty() ? QString() : QStringLiteral("My Contacts"));
    QCOMPARE(under(*search.model(), QStringLiteral("My Contacts")), expected);
}

void TestSessionContactSearch::clearingTheTextEmptiesTheList()
{
    ::Utils::SessionContactSearch search(m_Test->session(), 50, nullptr);
    const QString mine = QStringLiteral("My Contacts");
    // Blank text counts as no text, and neither leaves so much as a header.
    for (const QString &text : {QString(), QStringLiteral("   ")}) {
        search.setSearchText(text);
        QCOMPARE(search.model()->rowCount(), 0);
    }
    search.setSearchText(QStringLiteral("lars"));
    QCOMPARE(under(*search.model(), mine).size(), 2);
    // One more typed letter must take away the two finds of "lars", not just add to them.
    search.setSearchText(QStringLiteral("lars x"));
    QVERIFY(under(*search.model(), mine).isEmpty());
    search.setSearchText(QString());
    QCOMPARE(search.model()->rowCount(), 0);
    // The same object has to find again after it was cleared, and without leftovers of "lars".
    search.setSearchText(QStringLiteral("ines"));
    QCOMPARE(under(*search.model(), mine), QStringList{"Ines Larsen"});
}

void TestSessionContactSearch::aContactRowIsSelectedAndAGroupRowIsNot()
{
    ::Utils::SessionContactSearch search(m_Test->session(), 50, nullptr);
    // Gives three rows: 0 is the "My Contacts" header, 1 is Lars Berg and 2 is Ines Larsen. The
    // row numbers below depend on this order.
    search.setSearchText(QStringLiteral("lars"));
    ::Utils::ContactSelectionHandler *handler = search.selectionHandler();
    QVERIFY(handler);
    handler->select(0, Qt::NoModifier);
    QVERIFY(handler->selection().isEmpty());
    handler->select(2, Qt::NoModifier);
    QCOMPARE(handler->currentIndex(), 2);
    QCOMPARE(handler->selection().size(), 1);
    // The selection hands out general objects, so the cast checks that the row stands for a
    // contact before its name is compared.
    auto *contact = qobject_cast<Contacts::IContact *>(handler->selection().first());
    QVERIFY(contact);
    QCOMPARE(contact->getDisplayName(), QStringLiteral("Ines Larsen"));
}

void TestSessionContactSearch::withoutContactsNothingIsFound()
{
    ::Utils::SessionContactSearch search(nullptr, 50, nullptr);
    // A search built on a null session must take text without failing and stay empty.
    search.setSearchText(QStringLiteral("lars"));
    QCOMPARE(search.model()->rowCount(), 0);
}

// A number nobody has: no group header stays once the directory answered;
// while it searches its group shows, with the finds of no earlier text.
void TestSessionContactSearch::aNumberNobodyHasLeavesNoEmptyGroups()
{
    ::Utils::SessionContactSearch search(m_Test->session(), 50, nullptr);
    // Fills the directory group first, so that the next text has an earlier find to get rid of.
    search.setSearchText(QStringLiteral("olav"));
    QTRY_COMPARE(under(*search.model(), QStringLiteral("Directory")), QStringList{"Olav Lund"});
    // Holds the answer back for 300 ms, long enough for the polling checks below to see the group
    // while it is still searching.
    m_Test->scenario.setRequestDelay(QStringLiteral("searchDirectory"), 300);
    search.setSearchText(QStringLiteral("+47 22 40 10 09"));
    // Between typing and the end of the pause no search runs and nobody is found, so Olav's row
    // and the header go at once.
    QCOMPARE(search.model()->rowCount(), 0);
    // After the pause the header comes back alone, because the running search is reason enough to
    // show it.
    QTRY_COMPARE(rows(*search.model()), QStringList{QStringLiteral("Directory")});
    const QModelIndex directory = search.model()->index(0, 0);
    QVERIFY(directory.data(Models::Groups::SearchingRole).toBool());
    QTRY_COMPARE(search.model()->rowCount(), 0);
    // The scenario is shared with the other tests, and a delay left in it would slow their
    // directory searches too.
    m_Test->scenario.setRequestDelay(QStringLiteral("searchDirectory"), -1);
    search.setSearchText(QStringLiteral("lars"));
    QCOMPARE(under(*search.model(), QStringLiteral("My Contacts")).size(), 2);
}

void TestSessionContactSearch::theDirectoryIsAskedOnceTypingPauses()
{
    // Earlier tests may have left directory searches in the shared journal, and the counts below
    // start from none.
    m_Test->scenario.clearJournal();
    ::Utils::SessionContactSearch search(m_Test->session(), 50, nullptr);
    // The four texts follow each other without a turn of the event loop, so no timer can fire
    // between them; each restarts the wait.
    for (const char *text : {"o", "ol", "ola", "olav"})
        search.setSearchText(QLatin1String(text));
    QVERIFY(directorySearches(m_Test->scenario).isEmpty());
    QTRY_COMPARE(under(*search.model(), QStringLiteral("Directory")), QStringList{"Olav Lund"});
    // One request for four texts, holding the last of them with a star added for the directory.
    QCOMPARE(directorySearches(m_Test->scenario), QStringList{"olav*"});
    QVERIFY(under(*search.model(), QStringLiteral("My Contacts")).isEmpty());

    // Cleared before the pause ends: nothing is asked.
    search.setSearchText(QStringLiteral("tomas"));
    search.setSearchText(QString());
    // The pause is a timer of the search's own, which nothing outside shows:
    // three of its lengths pass.
    QTest::qWait(150);
    // Still the one request for "olav*" from above; a second would mean that clearing the text did
    // not stop the waiting search.
    QCOMPARE(directorySearches(m_Test->scenario).size(), 1);
    QCOMPARE(search.model()->rowCount(), 0);
}

// The class is declared in a .cpp file, so its moc output has to be included here; Qt Test finds
// the test slots through it.
QTEST_MAIN(TestSessionContactSearch)
#include "tst_session_contact_search.moc"
