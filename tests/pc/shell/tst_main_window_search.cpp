// The main window's search and selection in the full client, on an X server
// of its own: "Search and Dial" filters the contacts by the text as typed,
// searches the directory once per pause in typing, Enter acts on the whole
// text at once, and the lists keep one coordinated selection.
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Selection/selection_handler_base.h"
#include "event_settle.h"
#include "full_client_session.h"
#include "libqml/components/mainwindow.h"
#include "process_entry.h"
#include "testlib_environment.h"
#include "window_frames.h"
#include "xvfb_server.h"

#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/contacts_impl.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/search_type.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/search_filter.h>
#include <kelvo/models/selection_handler.h>

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Quor::Core::Logging::LogCapture;

using namespace FullClientSession;

namespace {

// The built-in world with a contact and rooms whose names hold characters
// that patterns treat as special.
bool writeWorld(const QString &path)
{
    // Starts from the built-in world and changes only what these tests need, so its other
    // contacts, rooms and accounts stay usable. False means that the built-in file could not be
    // opened or the new one not written; main() then ends with 1 before a test runs.
    QFile builtIn(QStringLiteral(PELLAM_DEFAULT_WORLD));
    if (!builtIn.open(QIODevice::ReadOnly))
        return false;
    QJsonObject world = QJsonDocument::fromJson(builtIn.readAll()).object();
    QJsonArray directory = world.value(QStringLiteral("directory")).toArray();
    // at() and toObject() hand out copies, so the changed entry has to be put back with replace().
    // With the new last name the contact shows as "Front Desk (Oslo)", the name that
    // contactFilterTakesTheTextAsTyped() looks for.
    for (int i = 0; i < directory.size(); ++i) {
        QJsonObject entry = directory.at(i).toObject();
        if (entry.value(QStringLiteral("id")).toString() == QLatin1String("frontdesk")) {
            entry.insert(QStringLiteral("lastName"), QStringLiteral("Desk (Oslo)"));
            directory.replace(i, entry);
        }
    }
    world.insert(QStringLiteral("directory"), directory);
    QJsonArray accounts = world.value(QStringLiteral("accounts")).toArray();
    QJsonObject demo = accounts.at(0).toObject();
    QJsonArray rooms = demo.value(QStringLiteral("rooms")).toArray();
    // The two names differ only in the character between a and b. As a pattern "a.b" would match
    // both, as plain text only the first, which is how roomsFilterTakesTheTextLiterally() tells
    // the two apart.
    rooms.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Project a.b")},
                             {QStringLiteral("jid"), QStringLiteral("ab@rooms.orvik.example")}});
    rooms.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Project axb")},
                             {QStringLiteral("jid"), QStringLiteral("axb@rooms.orvik.example")}});
    // JSON values are copies here too, so each changed level goes back into its parent: rooms into
    // the account, the account into the list, the list into the world. Without one of these steps
    // the added rooms would be lost.
    demo.insert(QStringLiteral("rooms"), rooms);
    accounts.replace(0, demo);
    world.insert(QStringLiteral("accounts"), accounts);
    QFile file(path);
    // The QFile closes as it goes out of scope, so the text is completely written before main()
    // names the file to the application.
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(world).toJson()) > 0;
}

// Walks the model depth first and collects the display name of each row that holds a contact. A
// row without one, such as a group heading, adds no name, but its children are still visited. A
// contact that stands in two groups is therefore listed twice.
QStringList namesOf(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (const auto *contact
            = index.data(Kelvo::Models::Groups::ContactRole).value<Kelvo::Contacts::IContact *>())
            names << contact->getDisplayName();
        names << namesOf(model, index);
    }
    return names;
}

} // namespace

// The test functions share one signed-in client and one simulated server. init() and cleanup()
// bring the window back to the contact list with an empty search and an empty journal, so a test
// can count requests from zero.
class tst_MainWindowSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void searchRunsOncePerPause();
    void enterActsOnTheWholeTextAtOnce();
    void enterOnATypedNameCallsTheMatch();
    void clearingShowsTheContactListAtOnce();
    void contactFilterTakesTheTextAsTyped_data();
    void contactFilterTakesTheTextAsTyped();
    void roomsFilterTakesTheTextLiterally();
    void textInTheDialpadViewIsAViewError();
    void directoryViewShowsTheDirectory();
    void selectionsStayCoordinated_data();
    void selectionsStayCoordinated();

private:
    QML::MainWindow *mainWindow() const { return application()->getMainWindow(); }
    QObject *contextObject(const char *name) const;
    QList<QJsonObject> searches(const QString &text) const;
    // The "Search and Dial" field, focused.
    QQuickItem *searchField() const;
    void waitForTheSearch();

    // Filled by startAndSignIn() in initTestCase(). Its journal records the requests of the
    // client, and most checks here read what the window did from there.
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_MainWindowSearch::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    startAndSignIn(m_Scenario);
    // Contacts arrive after the sign-in has finished. Without this wait the first tests could
    // search a list that is still empty.
    QTRY_VERIFY(application()->getClient()->currentSession()->contactsManager()->isLoaded());
}

void tst_MainWindowSearch::init()
{
    QVERIFY(mainWindow());
    mainWindow()->showContactList();
    // Cleared after the view change, so that a request made by the change itself is not counted in
    // the test.
    m_Scenario->clearJournal();
}

void tst_MainWindowSearch::cleanup()
{
    // The reset stands here and not at the end of each test, because a failed QVERIFY or QCOMPARE
    // leaves the test function at once.
    if (!mainWindow())
        return;
    mainWindow()->showContactList();
    if (QQuickItem *field = searchField())
        field->setProperty("text", QString());
    // Several tests call searchTextChanged() directly and leave the field itself empty. Emptying
    // an empty field signals no change, so the window has to be told separately.
    mainWindow()->searchTextChanged(QString());
}

QObject *tst_MainWindowSearch::contextObject(const char *name) const
{
    return FullClientSession::contextObject(mainWindow(), name);
}

// Compares the whole text: searches("1234") finds requests for "1234*" but not one for "12*". A
// search sent too early is therefore seen only in the total number of requests.
QList<QJsonObject> tst_MainWindowSearch::searches(const QString &text) const
{
    QList<QJsonObject> found;
    // The back-ends look for words that begin with the text.
    for (const QJsonObject &search :
         requestArguments(*m_Scenario, QStringLiteral("searchDirectory")))
        if (search.value(QStringLiteral("text")).toString() == text + QLatin1Char('*'))
            found.append(search);
    return found;
}

// Returns null when the loaded QML has no such item, so callers check the result. The focus
// matters because QTest::keyClick() sends keys to the window, which passes them to the item that
// has it.
QQuickItem *tst_MainWindowSearch::searchField() const
{
    auto *field
        = mainWindow()->rootObject()->findChild<QQuickItem *>(QStringLiteral("searchField"));
    if (field)
        field->forceActiveFocus();
    return field;
}

void tst_MainWindowSearch::waitForTheSearch()
{
    auto *delay = mainWindow()->findChild<QTimer *>(QStringLiteral("searchTextChangedDelay"));
    QVERIFY(delay);
    // A single-shot QTimer stops before it emits timeout(), and the wait looks at it only between
    // events. Once it is seen inactive, the slots connected directly to it have run. The default
    // limit of five seconds leaves room for the one-second delay. A timer that was never started
    // passes at once.
    QTRY_VERIFY(!delay->isActive());
}

// Every key restarts the one-second delay; only its end searches, once per
// back-end, with the whole text.
void tst_MainWindowSearch::searchRunsOncePerPause()
{
    QML::MainWindow *main = mainWindow();
    auto *delay = main->findChild<QTimer *>(QStringLiteral("searchTextChangedDelay"));
    QVERIFY(delay);
    QCOMPARE(delay->interval(), 1000);
    QVERIFY(delay->isSingleShot());
    QQuickItem *field = searchField();
    QVERIFY(field && field->hasActiveFocus());
    // The keys follow each other much faster than the delay of 1000 ms, so after each of them the
    // timer must be running and the journal still without a directory search.
    for (const char key : {'1', '2', '3', '4'}) {
        QTest::keyClick(main, key);
        QVERIFY(delay->isActive());
        QVERIFY(requestArguments(*m_Scenario, QStringLiteral("searchDirectory")).isEmpty());
    }
    QTRY_VERIFY(!searches(QStringLiteral("1234")).isEmpty());
    waitForTheSearch();
    // Gives a surplus request that is still queued the chance to reach the journal before the
    // counting starts.
    QCoreApplication::processEvents();
    QSet<int> backEnds;
    for (const QJsonObject &search : searches(QStringLiteral("1234"))) {
        const int backEnd = search.value(QStringLiteral("backEnd")).toInt();
        QVERIFY2(!backEnds.contains(backEnd), "one search per back-end");
        backEnds.insert(backEnd);
    }
    // Compares all directory searches with the number of back-ends that got the whole text. With
    // two back-ends both sides are 2; an additional request for "123*" would make the left side 3.
    QCOMPARE(requestArguments(*m_Scenario, QStringLiteral("searchDirectory")).size(),
             backEnds.size());
    QVERIFY(main->isSearchView());
}

void tst_MainWindowSearch::enterActsOnTheWholeTextAtOnce()
{
    QML::MainWindow *main = mainWindow();
    const QString number = QStringLiteral("+47 22 40 10 00");
    main->searchTextChanged(number);
    // Called while the delay started by the text may still be running. The next check does not
    // wait, so it passes only if the search went out within this call.
    main->triggerDefaultAction(number);
    QCOMPARE(searches(number).size(), 1);
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("dial")).size(), 1);
    // The number is dialled as it was typed, with its spaces.
    QCOMPARE(
        requestArguments(*m_Scenario, QStringLiteral("dial")).first().value(QStringLiteral("to")),
        QJsonValue(number));
    QTRY_VERIFY(!main->getContactActionsSource()->getSources().isEmpty());
    // Ends the call, so that it does not reach into the tests that follow.
    m_Scenario->callEnded();
}

// A name typed into the field and Enter act as Enter on the contact's row:
// the user's kind of call to the first match, not its chat.
void tst_MainWindowSearch::enterOnATypedNameCallsTheMatch()
{
    QML::MainWindow *main = mainWindow();
    QQuickItem *field = searchField();
    QVERIFY(field && field->hasActiveFocus());
    for (const char key : {'L', 'a', 'r', 's'})
        QTest::keyClick(main, key);
    // Unlike the test before, this one lets the delay run out first, so Enter meets a list already
    // filtered by "Lars".
    waitForTheSearch();
    QTest::keyClick(main, Qt::Key_Return);
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("dial")).size(), 1);
    const QJsonObject dial = requestArguments(*m_Scenario, QStringLiteral("dial")).first();
    QCOMPARE(dial.value(QStringLiteral("action")).toInt(), 4);
    // Only letters were typed, so this number can come only from the matching contact.
    QCOMPARE(dial.value(QStringLiteral("to")), QJsonValue(QStringLiteral("+47 22 40 10 02")));
    QVERIFY(requestArguments(*m_Scenario, QStringLiteral("fetchChatHistory")).isEmpty());
    m_Scenario->callEnded();
}

void tst_MainWindowSearch::clearingShowsTheContactListAtOnce()
{
    QML::MainWindow *main = mainWindow();
    main->searchTextChanged(QStringLiteral("Lars"));
    waitForTheSearch();
    QVERIFY(main->isSearchView());
    // Connected after the search view has come up, so the spy counts only what the clearing does.
    QSignalSpy viewChanged(main, &QML::MainWindow::isSearchViewChanged);
    main->searchTextChanged(QString());
    // There is no event loop between the call and this check: the view must change inside
    // searchTextChanged(), without the delay that a typed text has. The count of 1 rules out
    // switching back and forth.
    QVERIFY(!main->isSearchView());
    QCOMPARE(viewChanged.count(), 1);
}

void tst_MainWindowSearch::contactFilterTakesTheTextAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    // Each text would act differently as a pattern. "Desk (Oslo" has an unclosed bracket and is no
    // valid regular expression, "*" as a wildcard would match every name, and the dot in
    // "Desk.(Oslo" would stand for the space. Only upper and lower case may differ.
    QTest::newRow("bracket") << "Desk (Oslo" << true;
    QTest::newRow("other case") << "desk (oSLO)" << true;
    QTest::newRow("star") << "*" << false;
    QTest::newRow("dot") << "Desk.(Oslo" << false;
}

void tst_MainWindowSearch::contactFilterTakesTheTextAsTyped()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    mainWindow()->searchTextChanged(text);
    waitForTheSearch();
    const auto *filter = mainWindow()->findChild<Kelvo::Models::SearchFilter *>();
    QVERIFY(filter);
    QCOMPARE(namesOf(filter).contains(QStringLiteral("Front Desk (Oslo)")), found);
}

void tst_MainWindowSearch::roomsFilterTakesTheTextLiterally()
{
    QML::MainWindow *main = mainWindow();
    // The view decides where the search text goes, so the rooms list has to be shown before the
    // text is set.
    main->showRoomsList();
    auto *rooms = qobject_cast<QSortFilterProxyModel *>(contextObject("chatRoomsFilter"));
    QVERIFY(rooms);
    QMetaObject::invokeMethod(rooms, "clearAndFetchRooms");
    // The eight rooms include the two that writeWorld() adds. A change to the rooms of the world
    // changes this number here and at the end of the test.
    QTRY_COMPARE(rooms->rowCount(), 8);
    main->searchTextChanged(QStringLiteral("a.b"));
    // Checked without waiting, and the delay timer must be idle below: room names are filtered at
    // once, and only the other search waits for a pause.
    QCOMPARE(rooms->rowCount(), 1);
    // Reads the text through the filter's own role, so the check sees the same text that the
    // filter compares.
    QCOMPARE(rooms->index(0, 0).data(rooms->filterRole()).toString(),
             QStringLiteral("Project a.b"));
    QVERIFY(!main->findChild<QTimer *>(QStringLiteral("searchTextChangedDelay"))->isActive());
    main->searchTextChanged(QString());
    QCOMPARE(rooms->rowCount(), 8);
}

void tst_MainWindowSearch::textInTheDialpadViewIsAViewError()
{
    mainWindow()->showDialpad();
    // Has to exist before the text is set, so that it catches the message whether it is logged at
    // once or after the delay.
    LogCapture capture;
    mainWindow()->searchTextChanged(QStringLiteral("5"));
    waitForTheSearch();
    QVERIFY(logged(capture, QStringLiteral("Active view error: dialpadView")));
}

// The directory view lists the whole directory, once, when it first shows
// (nothing of it is asked at sign-in), and a search in it the entries that
// match; the picture is kept for people to look at.
void tst_MainWindowSearch::directoryViewShowsTheDirectory()
{
    QML::MainWindow *main = mainWindow();
    auto *manager = main->findChild<Utils::Search::SearchManager *>();
    QVERIFY(manager && manager->getEnterpriseSearch());
    const QAbstractItemModel *directory = manager->getEnterpriseSearch()->getContacts()->getModel(
        Kelvo::Contacts::Contacts::ContactListKind);
    // The model is taken before the view is first shown. Its being empty, with no listing in the
    // journal, shows that the directory is fetched on demand.
    QCOMPARE(directory->rowCount(), 0);
    auto listings = [this] {
        int count = 0;
        for (const QJsonObject &search :
             requestArguments(*m_Scenario, QStringLiteral("searchDirectory")))
            count += search.value(QStringLiteral("backEnd")).toInt()
                == Kelvo::Contacts::Search::JaskEnterprise;
        return count;
    };
    QCOMPARE(listings(), 0);
    main->showEnterpriseDirectory();
    auto *list
        = qobject_cast<Kelvo::Models::SelectionHandler *>(contextObject("mainWindowContactModel"));
    QVERIFY(list);
    QVERIFY(main->isSearchView());
    QTRY_VERIFY(namesOf(list).contains(QStringLiteral("Tomas Nyberg")));
    QTRY_VERIFY(!main->isEnterpriseSearching());
    QCOMPARE(listings(), 1);
    main->showContactList();
    main->showEnterpriseDirectory();
    // Leaving and reopening the view must not list the directory again. The settling gives a
    // second request time to appear before the count is compared, and the names must still be
    // there without one.
    QVERIFY(settleEvents());
    QCOMPARE(listings(), 1);
    QVERIFY(namesOf(list).contains(QStringLiteral("Tomas Nyberg")));
    // A picture taken while the window is still changing would differ from run to run. The result
    // of save() is not checked, so a missing picture does not fail the test.
    QVERIFY(waitUntilStill(main));
    main->grabWindow().save(QStringLiteral(PELLAM_SCREENSHOT_DIR)
                            + QStringLiteral("/main_window_directory.png"));
    QQuickItem *field = searchField();
    QVERIFY(field);
    // A QByteArray ends before its terminating zero. Looping over the plain literal would send
    // that zero as a sixth key.
    for (const char key : QByteArrayLiteral("Tomas"))
        QTest::keyClick(main, key);
    QCOMPARE(field->property("text").toString(), QStringLiteral("Tomas"));
    waitForTheSearch();
    // Compares the complete list and not just one name, so it also shows that the entries listed
    // before have gone.
    QTRY_COMPARE(namesOf(list), QStringList{QStringLiteral("Tomas Nyberg")});
    main->grabWindow().save(QStringLiteral(PELLAM_SCREENSHOT_DIR)
                            + QStringLiteral("/main_window_directory_search.png"));
}

// Which selections a new selection leaves: a contact keeps the active
// communications only with Ctrl and never the meetings; a meeting never
// keeps the contacts; history entries replace the active selections.
void tst_MainWindowSearch::selectionsStayCoordinated_data()
{
    // "first" and "second" are keys of the map in the test function. The modifiers apply only to
    // the second selection, and "firstKept" says whether the first one survives it.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("firstKept");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("contact after call") << "active"
                                        << "contact" << 0 << false;
    QTest::newRow("contact after call, Ctrl") << "active"
                                              << "contact" << ctrl << true;
    QTest::newRow("contact after meeting, Ctrl") << "meeting"
                                                 << "contact" << ctrl << false;
    // The other direction follows the same rule: a call selected after a contact drops the
    // contact, unless Ctrl is held as in the next row.
    QTest::newRow("call after contact") << "contact"
                                        << "active" << 0 << false;
    QTest::newRow("call after contact, Ctrl") << "contact"
                                              << "active" << ctrl << true;
    QTest::newRow("meeting after contact, Ctrl") << "contact"
                                                 << "meeting" << ctrl << false;
    // Ctrl is held here to show that it makes no difference: calls and meetings exclude each other
    // in both orders.
    QTest::newRow("meeting after call") << "active"
                                        << "meeting" << ctrl << false;
    QTest::newRow("call after meeting") << "meeting"
                                        << "active" << ctrl << false;
    QTest::newRow("history after contact") << "contact"
                                           << "history" << 0 << true;
    QTest::newRow("history after call") << "active"
                                        << "history" << ctrl << false;
    QTest::newRow("call after history") << "history"
                                        << "active" << ctrl << false;
}

void tst_MainWindowSearch::selectionsStayCoordinated()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, modifiers);
    QFETCH(bool, firstKept);
    // Each list has two objects in the QML context, the model with its rows and selection, and the
    // handler through which a selection is made.
    const QMap<QString, QPair<const char *, const char *>> lists{
        {QStringLiteral("active"), {"activeModel", "activeSelectionHandler"}},
        {QStringLiteral("meeting"), {"activeMeetingsModel", "activeMeetingsSelectionHandler"}},
        {QStringLiteral("contact"), {"mainWindowContactModel", "mainWindowSelectionHandler"}},
        {QStringLiteral("history"), {"proxyTimelineModel", "timelineSelectionHandler"}}};
    auto model = [&](const QString &list) {
        return qobject_cast<Kelvo::Models::SelectionHandler *>(
            contextObject(lists.value(list).first));
    };
    auto handler = [&](const QString &list) {
        return qobject_cast<Utils::SelectionHandlerBase *>(contextObject(lists.value(list).second));
    };
    // The calls outlive a data row. The first row sets them up and later ones find the meeting
    // there; without the check each row would add two more.
    if (!model(QStringLiteral("meeting"))->rowCount()) {
        m_Scenario->activeCall(QStringLiteral("lars.berg"));
        m_Scenario->activeCall(QStringLiteral("maja.lind"), true);
    }
    // All four lists need a row before anything is selected, since an empty one would make
    // selectLast() ask for row -1.
    for (const QString &list : lists.keys())
        QTRY_VERIFY2(model(list)->rowCount() > 0, qPrintable(list));

    // The last row of each list is an entry, not a group heading.
    auto selectLast = [&](const QString &list, int withModifiers) {
        handler(list)->select(model(list)->rowCount() - 1, withModifiers);
    };
    selectLast(first, 0);
    // Makes sure that the first selection took place. Otherwise a missing one at the end could
    // pass for one that was dropped.
    QVERIFY(model(first)->selectionModel()->hasSelection());
    selectLast(second, modifiers);
    QVERIFY(model(second)->selectionModel()->hasSelection());
    QCOMPARE(model(first)->selectionModel()->hasSelection(), firstKept);
    // Only contacts and history entries feed the contact actions. After "call after contact" just
    // the call is selected and there are no sources; with Ctrl the contact stays selected and
    // there are some.
    const bool contactsSelected = !handler(QStringLiteral("contact"))->selection().isEmpty()
        || !handler(QStringLiteral("history"))->selection().isEmpty();
    QCOMPARE(!mainWindow()->getContactActionsSource()->getSources().isEmpty(), contactsSelected);
    // init() and cleanup() do not touch the selections, so each row has to leave the lists clear
    // for the next.
    for (const QString &list : lists.keys())
        handler(list)->clearSelection();
}

// The order matters: the X server has to run before the application connects to it, the world file
// has to be written and named before the client reads it, and the renderer has to be chosen before
// the first window. Locals go in reverse order, so the test and its scenario are destroyed before
// the application, and the directory and the server after it.
int main(int argc, char *argv[])
{
    setTestlibEnvironmentEarly();
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    QTemporaryDir dir;
    const QString world = dir.filePath(QStringLiteral("world.json"));
    if (!writeWorld(world))
        return 1;
    qputenv("KELVO_WORLD_FILE", world.toLocal8Bit());
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    tst_MainWindowSearch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window_search.moc"
