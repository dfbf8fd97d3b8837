/*
 * Checks the popup menus that a MenuHandler builds, by reading the rows of each menu, triggering
 * some of them and watching the signals that follow. A test signs in to a simulated server with a
 * chosen map of settings, which also builds the handler and the objects it is given as plain
 * pointers. The test then calls a menu method through a helper that catches the menu from the
 * handler's signal and hands it over to the caller. Where the selection matters, the contact
 * source is replaced and the handler is built again around it. Teardown runs in the reverse order
 * of building, because the handler was given pointers to the rest.
 */
#include "../Providers/session_fixture.h"
#include "Providers/factory.h"
#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/ContextMenus/chat_room_actions.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Services/client_services.h"
#include "Utils/TextEditing/textfield_actions_handler.h"
#include "Utils/Windows/communications_window_manager.h"

#include <kelvo/actions/action_data.h>
#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/models/timeline_entry_voice_mail.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sub_session.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <memory>

using Kelvo::Contacts::IContact;
using Kelvo::Contacts::IGroup;
using Providers::MenuActionId;
using Utils::MenuHandler;

namespace {

// Flattens the top level of a menu so that a test can compare it with one list: a separator gives
// "-", and a disabled row gets a suffix, as in "Clear Profile Photo (disabled)". Submenus are not
// entered, so tests call this again on an action's menu(). Hidden rows are listed too, and
// mnemonic ampersands stay in the text.
QStringList entries(const QMenu *menu)
{
    QStringList result;
    for (const QAction *action : menu->actions()) {
        QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
        if (!action->isEnabled())
            text += QStringLiteral(" (disabled)");
        result.append(text);
    }
    return result;
}

// Settings shared by the tests, keyed by number. A key left out, such as 87 or 183, counts as not
// set, and tests that need others change a copy.
const QMap<int, QVariant> KConfiguration{{114, true}, {120, true}, {399, true}, {11, true},
                                         {146, true}, {481, true}, {182, true}, {184, true}};

// The names of the journal's entries of type ("request", "event").
QStringList journalNames(const Kelvo::Sim::Scenario &scenario, const QString &type)
{
    // Gives one name for each journal entry; an entry of another type lacks the key and adds an
    // empty string, so look for a name with contains() and don't rely on the length.
    QStringList names;
    for (const QJsonObject &entry : scenario.journal())
        names << entry.value(type).toString();
    return names;
}

// Finds the row by its exact text and returns null when there is none, which the tests use as the
// sign that the row is not shown. The pointer is borrowed and must not be used after the action is
// gone.
QAction *addRoomRowOf(const QMenu *menu)
{
    const QList<QAction *> rows = menu->actions();
    const auto found = std::find_if(rows.cbegin(), rows.cend(), [](const QAction *row) {
        return row->text() == QLatin1String("Add Room");
    });
    return found == rows.cend() ? nullptr : *found;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and again for every row of a
// _data table. Signing in is left to the test body, since the settings differ between tests and
// even between rows.
class tst_MenuHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readersGiveWhatTheHandlerWasMadeWith();
    void contactMenuOffersTheContactsActions();
    void historyEntryMenuOffersCopyingTheNumber();
    void historyRowsHeadTheCoreActions_data();
    void historyRowsHeadTheCoreActions();
    void severalContactsGetGroupsAndDelete();
    void groupMenu_data();
    void groupMenu();
    void searchFieldMenuEndsWithTheEditActions();
    void ownContactMenu();
    void newTabButtonMenu_data();
    void newTabButtonMenu();
    void myRoomMenu_data();
    void myRoomMenu();
    void addRoomRow_data();
    void addRoomRow();
    void addRoomRowFollowsTheChatConnection();
    void chatRoomMenuNeedsRoomActions();
    void setActionCheckedMakesTheActionCheckable();
    void buttonsFollowTheConfiguration_data();
    void buttonsFollowTheConfiguration();

private:
    // Must come first in a test, as it fills the fields below. Contacts in others are added after
    // Bo.
    void signIn(const QMap<int, QVariant> &configuration, const QJsonArray &others = {});
    // A handler whose contacts source holds sources.
    void selectSources(const QList<QObject *> &sources);
    // The one menu opened by call; null when none opened.
    QMenu *opened(const std::function<void()> &call);

    // The members are declared in the order they are built, so default destruction would also drop
    // the handler before what it points to.
    std::unique_ptr<QTemporaryDir> m_Folder;
    std::unique_ptr<SessionFixture> m_Fixture;
    // No application here: an empty record of its services.
    Utils::ClientServices m_Services;
    std::unique_ptr<Utils::CommunicationsWindowManager> m_Manager;
    std::unique_ptr<Providers::Factory> m_Factory;
    std::unique_ptr<Providers::MenuActionProvider> m_MenuActions;
    std::unique_ptr<Kelvo::Actions::ContactSourceComposite> m_Contacts;
    // Stays an empty source in all the tests; it is there because the handler is made with one.
    std::unique_ptr<Kelvo::Actions::ContactSourceComposite> m_ActiveComms;
    std::unique_ptr<MenuHandler> m_Handler;
    // Borrowed from the contacts manager, never deleted here, and looked up again by each
    // signIn(). It has no use before that call or after cleanup().
    IContact *m_Bo = nullptr;
};

void tst_MenuHandler::initTestCase()
{
    // Runs once, ahead of the first test. QSignalSpy stores signal arguments as QVariants, so the
    // pointer and action types must be known to the meta-type system before a spy can record them
    // and value() can read them back.
    QCoreApplication::setApplicationName(QStringLiteral("Pellam"));
    qRegisterMetaType<QMenu *>();
    qRegisterMetaType<Utils::Menu::MenuModel *>();
    qRegisterMetaType<Kelvo::Actions::ActionData>();
}

void tst_MenuHandler::init()
{
    // A new folder for each test row keeps what one session stores from reaching the next. The
    // former folder is deleted here, after cleanup() has already ended the session that used it.
    m_Folder.reset(new QTemporaryDir);
    QVERIFY(m_Folder->isValid());
}

void tst_MenuHandler::cleanup()
{
    // The handler goes first because it was given raw pointers to the others. The manager outlives
    // the factory that was made with it, and the session fixture goes last because the rest was
    // built on it.
    m_Handler.reset();
    m_ActiveComms.reset();
    m_Contacts.reset();
    m_MenuActions.reset();
    m_Factory.reset();
    m_Manager.reset();
    m_Fixture.reset();
}

void tst_MenuHandler::signIn(const QMap<int, QVariant> &configuration, const QJsonArray &others)
{
    // Bo has both an email address and a phone number; the menu tests expect chat rows as well as
    // call rows for him.
    const QJsonObject bo{{QStringLiteral("id"), QStringLiteral("bo")},
                         {QStringLiteral("firstName"), QStringLiteral("Bo")},
                         {QStringLiteral("email"), QStringLiteral("bo@test.example")},
                         {QStringLiteral("phone"), QStringLiteral("+4611111")}};
    // Adds a second group, "Sales", that starts without Bo or the others. With "Team", where the
    // people are put, this gives one group to leave and one to join.
    const QJsonObject lists{
        {QStringLiteral("groups"),
         QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Sales")}}}}};
    QJsonArray people{bo};
    for (const QJsonValue &other : others)
        people.append(other);
    m_Fixture.reset(
        new SessionFixture(m_Folder->path(), configuration, people, QStringLiteral("Team"), lists));
    QVERIFY(m_Fixture->ready());
    QVERIFY(m_Fixture->signIn());
    Kelvo::Contacts::Contacts *contacts = m_Fixture->session()->contactsManager();
    // Contacts arrive after the sign-in, so this runs the event loop until they are loaded.
    // Looking Bo up any earlier could find nothing.
    QTRY_VERIFY(contacts->isLoaded());
    m_Bo = contacts->findContactByAddress(QStringLiteral("bo@test.example"));
    QVERIFY(m_Bo);
    // The factory takes the manager's pointer and the handler takes both, which fixes the order of
    // the steps from here on.
    m_Manager.reset(
        new Utils::CommunicationsWindowManager(nullptr, contacts, nullptr, &m_Services));
    m_Factory.reset(new Providers::Factory(m_Fixture->session(), contacts, m_Manager.get()));
    m_MenuActions.reset(Providers::MenuActionProvider::create(nullptr));
    m_MenuActions->updateSessionActions(m_Fixture->session());
    // Both sources start empty, which is enough for menus that don't depend on a selection. Tests
    // that need selected items put in another contact source and make a new handler.
    m_Contacts.reset(new Kelvo::Actions::ContactSourceComposite({}));
    m_ActiveComms.reset(new Kelvo::Actions::ContactSourceComposite({}));
    m_Handler.reset(new MenuHandler(m_Fixture->session(), m_Factory.get(), m_MenuActions.get(),
                                    m_Fixture->session()->getConfig(), m_ActiveComms.get(),
                                    m_Contacts.get(), nullptr, m_Manager.get(), nullptr));
}

void tst_MenuHandler::selectSources(const QList<QObject *> &sources)
{
    // The old handler is dropped before its source is replaced, so there is no moment when it
    // points to a deleted one. The rest of the session is kept, so signIn() must have run before.
    m_Handler.reset();
    m_Contacts.reset(new Kelvo::Actions::ContactSourceComposite(sources));
    m_Handler.reset(new MenuHandler(m_Fixture->session(), m_Factory.get(), m_MenuActions.get(),
                                    m_Fixture->session()->getConfig(), m_ActiveComms.get(),
                                    m_Contacts.get(), nullptr, m_Manager.get(), nullptr));
}

QMenu *tst_MenuHandler::opened(const std::function<void()> &call)
{
    // The spies have to exist before the call, because the signals are expected to be emitted
    // while it runs; nothing here waits for a later one.
    QSignalSpy about(m_Handler.get(), &MenuHandler::aboutToOpenMenu);
    QSignalSpy open(m_Handler.get(), &MenuHandler::openMenu);
    call();
    // Two menus from one call are refused just like none, so a null result does not by itself
    // prove that nothing was emitted.
    if (open.count() != 1)
        return nullptr;
    const QList<QVariant> arguments = open.first();
    auto *menu = arguments.at(0).value<QMenu *>();
    // Beyond the menu itself, every opening must be announced exactly once, carry a null position,
    // a true flag and no menu model. The menu must also have no parent: callers keep it in a
    // unique_ptr, and a parent would delete it a second time.
    if (about.count() != 1 || arguments.at(1).toPoint() != QPoint() || !arguments.at(2).toBool()
        || arguments.at(3).value<Utils::Menu::MenuModel *>() || menu->parent()) {
        qWarning() << "menu opened with" << arguments << "after" << about.count() << "notices";
        delete menu;
        return nullptr;
    }
    return menu;
}

void tst_MenuHandler::readersGiveWhatTheHandlerWasMadeWith()
{
    // The getters are compared by pointer, so the handler must hand back the very objects it was
    // given and not copies.
    signIn(KConfiguration);
    QCOMPARE(m_Handler->getSessionManager(), m_Fixture->session());
    QCOMPARE(m_Handler->getProvidersFactory(), m_Factory.get());
    QCOMPARE(m_Handler->getContactsManager(), m_Fixture->session()->contactsManager());
    QCOMPARE(m_Handler->getMenuActionProvider(), m_MenuActions.get());
    QCOMPARE(m_Handler->getContactsSource(), m_Contacts.get());
    QCOMPARE(m_Handler->getActiveCommsSource(), m_ActiveComms.get());
    QVERIFY(m_Handler->getTextFieldActionsHandler());
    // Being a child of the handler, the text field helper is deleted with it and needs no other
    // owner.
    QCOMPARE(m_Handler->getTextFieldActionsHandler()->parent(), m_Handler.get());
}

void tst_MenuHandler::contactMenuOffersTheContactsActions()
{
    signIn(KConfiguration);
    // The handler was made with a pointer to the empty source, so a new source calls for a new
    // handler as well.
    m_Contacts.reset(new Kelvo::Actions::ContactSourceComposite({m_Bo}));
    m_Handler.reset(new MenuHandler(m_Fixture->session(), m_Factory.get(), m_MenuActions.get(),
                                    m_Fixture->session()->getConfig(), m_ActiveComms.get(),
                                    m_Contacts.get(), nullptr, m_Manager.get(), nullptr));
    std::unique_ptr<QMenu> menu(opened([this] { m_Handler->showPopupMenu(); }));
    QVERIFY(menu);
    // The order matters as much as the texts, since the steps below pick rows by position: 4 is
    // "Add to Group", 5 is "Remove from Group" and 8 is "Set as Favorite", with the separator
    // counted as 3.
    QCOMPARE(entries(menu.get()),
             (QStringList{"Call", "Chat", "Video Call", "-", "Add to Group", "Remove from Group",
                          "View Profile", "Call from Phone", "Set as Favorite", "Unsubscribe",
                          "Delete Contact"}));
    // Bo is in "Team" only.
    QCOMPARE(entries(menu->actions().at(4)->menu()), QStringList{"Sales"});
    QCOMPARE(entries(menu->actions().at(5)->menu()), QStringList{"Team"});
    // With this set, QMenu hides separators that lead, trail or follow one another. Handler code
    // may therefore leave extra ones in the action list, and other tests expect them there.
    QVERIFY(menu->separatorsCollapsible());
    // popup() returns at once, unlike exec(), so the test can go on. The window must be exposed
    // before it is grabbed, or the picture could be taken before the menu is painted.
    menu->popup(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/contact_context_menu.png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(menu->grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));
    menu->hide();
    // The spy is set up after the menu has been shown and hidden, so it counts only the triggers
    // below.
    QSignalSpy triggered(m_Handler.get(), &MenuHandler::commActionTriggered);
    menu->actions().at(8)->trigger();
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.first().first().value<Kelvo::Actions::ActionData>().getId(),
             Kelvo::Actions::Action::SetFavorite);
    // A second menu adds no second connection.
    menu.reset(opened([this] { m_Handler->showPopupMenu(); }));
    // The total goes from 1 to 2. If opening the menu again had connected the same action once
    // more, this single trigger would have brought it to 3.
    menu->actions().at(8)->trigger();
    QCOMPARE(triggered.count(), 2);
}

void tst_MenuHandler::historyEntryMenuOffersCopyingTheNumber()
{
    signIn(KConfiguration);
    Kelvo::Models::TimelineEntry::Info info;
    info.address = QStringLiteral("+4611111");
    Kelvo::Models::TimelineEntry entry(info, m_Bo);
    m_Contacts.reset(new Kelvo::Actions::ContactSourceComposite({&entry}));
    m_Handler.reset(new MenuHandler(m_Fixture->session(), m_Factory.get(), m_MenuActions.get(),
                                    m_Fixture->session()->getConfig(), m_ActiveComms.get(),
                                    m_Contacts.get(), nullptr, m_Manager.get(), nullptr));
    // Both history tests pass true as the first argument; the second tells whether the entry has
    // new communications, and here it matches the entry's default-made info.
    std::unique_ptr<QMenu> menu(opened([this] { m_Handler->showPopupMenu(true, false); }));
    QVERIFY(menu);
    // Compared with the menu of the contact himself, the rows for groups, favourite, unsubscribing
    // and deleting are gone and copying the number is added, though the entry belongs to the same
    // contact.
    QCOMPARE(entries(menu.get()),
             (QStringList{"Call", "Chat", "Video Call", "-", "View Profile", "Call from Phone",
                          "Copy Phone Number"}));
}

void tst_MenuHandler::historyRowsHeadTheCoreActions_data()
{
    using Kelvo::Models::TimelineEntry;
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("newComms");
    QTest::addColumn<QStringList>("rows"); // the rows above the first core action
    // A "-" closes each non-empty list because the handler sets its own rows apart from the core
    // actions with a separator.
    QTest::newRow("missed call") << int(TimelineEntry::Call) << 0 << 1 << true
                                 << QStringList{"Mark as Viewed", "-"};
    // With nothing new to mark, a call gets no rows of its own, so the core actions must start at
    // the very top.
    QTest::newRow("seen call") << int(TimelineEntry::Call) << 0 << 1 << false << QStringList{};
    QTest::newRow("new voicemail")
        << int(TimelineEntry::VoiceMail) << 0 << 1 << true
        << QStringList{"Play", "Mark as Viewed", "Save As...", "Delete", "-"};
    QTest::newRow("heard voicemail")
        << int(TimelineEntry::VoiceMail) << 0 << 1 << false
        << QStringList{"Play", "Mark as New", "Save As...", "Delete", "-"};
    // A fax is a voicemail entry told apart by its subtype alone; the one difference in its rows
    // is "Open" in place of "Play".
    QTest::newRow("fax") << int(TimelineEntry::VoiceMail) << int(TimelineEntry::Fax) << 1 << false
                         << QStringList{"Open", "Mark as New", "Save As...", "Delete", "-"};
    // A selection of several voicemails gets both marking rows whatever its state, and loses
    // playing and saving, which need a single message.
    QTest::newRow("two new voicemails")
        << int(TimelineEntry::VoiceMail) << 0 << 2 << true
        << QStringList{"Mark Selected Viewed", "Mark Selected New", "Delete Selected", "-"};
}

// History entries get their own rows above the core actions.
void tst_MenuHandler::historyRowsHeadTheCoreActions()
{
    QFETCH(int, type);
    QFETCH(int, subType);
    QFETCH(int, count);
    QFETCH(bool, newComms);
    QFETCH(QStringList, rows);
    signIn(KConfiguration);
    // This local name hides the helper function entries(), which is why the call further down is
    // written with a leading "::".
    std::vector<std::unique_ptr<Kelvo::Models::TimelineEntry>> entries;
    QList<QObject *> sources;
    for (int i = 0; i < count; ++i) {
        Kelvo::Models::TimelineEntry::Info info;
        // Gives the entries of one selection different ids, "0" and "1" for the row with two.
        info.entryId = QString::number(i);
        info.type = Kelvo::Models::TimelineEntry::EntryType(type);
        info.subType = subType;
        info.address = QStringLiteral("+4611111");
        info.hasNewComms = newComms;
        // A voicemail needs the derived class, which also carries the path of its sound file.
        if (info.type == Kelvo::Models::TimelineEntry::VoiceMail)
            entries.emplace_back(new Kelvo::Models::TimelineEntryVoiceMail(
                info, QStringLiteral("/tmp/message.wav"), m_Bo));
        else
            entries.emplace_back(new Kelvo::Models::TimelineEntry(info, m_Bo));
        sources.append(entries.back().get());
    }
    selectSources(sources);
    std::unique_ptr<QMenu> menu(
        opened([this, newComms] { m_Handler->showPopupMenu(true, newComms); }));
    QVERIFY(menu);
    const QStringList shown = ::entries(menu.get());
    QCOMPARE(shown.mid(0, rows.size()), rows);
    // Separators in a row show as one.
    int next = rows.size();
    // A row list ending in "-" may be followed by the core block's own separator. For "new
    // voicemail" the search starts at index 5 and passes over every "-" found there. value() gives
    // an empty string past the end, so the loop stops there too.
    while (shown.value(next) == QLatin1String("-"))
        ++next;
    // Several entries share no call action.
    QCOMPARE(shown.value(next), count == 1 ? QStringLiteral("Call") : QString());
    if (type == Kelvo::Models::TimelineEntry::VoiceMail && count == 1) {
        QSignalSpy deleted(m_Handler.get(), &MenuHandler::deleteVoiceMails);
        // The history rows head the menu, so an index in the expected list is also the index in
        // the menu: "Delete" is at 3 for all three single voicemail rows.
        menu->actions().at(rows.indexOf(QStringLiteral("Delete")))->trigger();
        QCOMPARE(deleted.count(), 1);
    }
}

// Several contacts: the groups they all share can be left, the others
// joined; the fixed groups are neither; "Delete Contacts" closes the block.
void tst_MenuHandler::severalContactsGetGroupsAndDelete()
{
    const QJsonObject cy{{QStringLiteral("id"), QStringLiteral("cy")},
                         {QStringLiteral("firstName"), QStringLiteral("Cy")},
                         {QStringLiteral("email"), QStringLiteral("cy@test.example")},
                         {QStringLiteral("phone"), QStringLiteral("+4622222")}};
    signIn(KConfiguration, {cy});
    IContact *other = m_Fixture->session()->contactsManager()->findContactByAddress(
        QStringLiteral("cy@test.example"));
    QVERIFY(other);
    // Both contacts were put in "Team" by the fixture, so that is the group they share, and
    // "Sales" is the one left to join.
    selectSources({m_Bo, other});
    std::unique_ptr<QMenu> menu(opened([this] { m_Handler->showPopupMenu(); }));
    QVERIFY(menu);
    const QStringList shown = entries(menu.get());
    // The rows before the group block are not what this test is about, so it finds the block first
    // and counts from there: add + 1 is "Remove from Group" and add + 3 is "Delete Contacts". The
    // check that follows prints the whole menu if the block is missing.
    const int add = shown.indexOf(QStringLiteral("Add to Group"));
    QVERIFY2(add >= 0, qPrintable(shown.join(QLatin1Char('|'))));
    QCOMPARE(shown.mid(add, 4),
             (QStringList{"Add to Group", "Remove from Group", "-", "Delete Contacts"}));
    QCOMPARE(entries(menu->actions().at(add)->menu()), QStringList{"Sales"});
    QCOMPARE(entries(menu->actions().at(add + 1)->menu()), QStringList{"Team"});
    QSignalSpy join(m_Handler.get(), &MenuHandler::addContactsToGroup);
    menu->actions().at(add)->menu()->actions().constFirst()->trigger();
    QCOMPARE(join.count(), 1);
    QCOMPARE(join.first().first().toInt(), 2);
    QSignalSpy remove(m_Handler.get(), &MenuHandler::removeContactsTriggered);
    menu->actions().at(add + 3)->trigger();
    QCOMPARE(remove.count(), 1);
}

void tst_MenuHandler::groupMenu_data()
{
    QTest::addColumn<QString>("group"); // "" for a value that is no group
    QTest::addColumn<QStringList>("expected"); // empty: no menu opens
    // The moves offered depend on the group's place: the first can't go up and the last can't go
    // down. The leading "-" is in the action list even though QMenu doesn't draw it.
    QTest::newRow("first group") << "Team" << QStringList{"-", "Edit Team", "Remove Team",
                                                          "-", "Move Down", "Move Last"};
    QTest::newRow("last group") << "Sales" << QStringList{"-", "Edit Sales", "Remove Sales",
                                                          "-", "Move First", "Move Up"};
    QTest::newRow("built-in group") << "My Contacts" << QStringList{};
    // Here the empty list stands for a menu that does open but has no rows, unlike the other rows
    // with an empty list, where no menu may open.
    QTest::newRow("favourites") << "Favorites" << QStringList{};
    QTest::newRow("no group") << "" << QStringList{};
}

void tst_MenuHandler::groupMenu()
{
    QFETCH(QString, group);
    QFETCH(QStringList, expected);
    signIn(KConfiguration);
    Kelvo::Contacts::Contacts *contacts = m_Fixture->session()->contactsManager();
    // These two groups are made on the spot, for their type, and are not part of the contacts
    // manager; the handler has to judge them by the group object it is passed.
    IGroup myContacts(IGroup::MyContacts, QStringLiteral("My Contacts"));
    IGroup favorites(IGroup::Favorites, QStringLiteral("Favorites"));
    // Starts as Bo, a QObject that is not a group, and stays so when no candidate has the wanted
    // name. That is how the "no group" row, with its empty name, passes a wrong kind of object.
    QObject *value = m_Bo;
    for (IGroup *candidate :
         {contacts->getGroup(1), contacts->getGroup(2), &myContacts, &favorites})
        value = candidate->getName() == group ? candidate : value;
    std::unique_ptr<QMenu> menu(
        opened([this, value] { m_Handler->popupGroupMenu(QVariant::fromValue(value)); }));
    // Favorites is let through to the comparison below, where its menu must exist and be empty.
    // For the others with no expected rows the test ends here.
    if (expected.isEmpty() && group != QLatin1String("Favorites")) {
        QVERIFY(!menu);
        return;
    }
    QVERIFY(menu);
    QCOMPARE(entries(menu.get()), expected);
}

void tst_MenuHandler::searchFieldMenuEndsWithTheEditActions()
{
    signIn(KConfiguration);
    m_Contacts.reset(new Kelvo::Actions::ContactSourceComposite({m_Bo}));
    m_Handler.reset(new MenuHandler(m_Fixture->session(), m_Factory.get(), m_MenuActions.get(),
                                    m_Fixture->session()->getConfig(), m_ActiveComms.get(),
                                    m_Contacts.get(), nullptr, m_Manager.get(), nullptr));
    // Filled before the menu is built, so that the "Paste" row doesn't depend on what the
    // desktop's clipboard happened to hold.
    QGuiApplication::clipboard()->setText(QStringLiteral("+4633333"));
    std::unique_ptr<QMenu> menu(opened([this] { m_Handler->openSearchFieldMenu(); }));
    QVERIFY(menu);
    QCOMPARE(entries(menu.get()),
             (QStringList{"Call", "Chat", "Video Call", "Call from Phone", "-", "Paste", "-",
                          "Select All"}));
    // Rows owned by the menu are deleted with it, so opening this menu again and again leaves no
    // actions behind.
    for (const QAction *action : menu->actions())
        QCOMPARE(action->parent(), menu.get());
}

// The photo rows are usable only while the user is online.
void tst_MenuHandler::ownContactMenu()
{
    signIn(KConfiguration);
    // Presence has not been connected yet, so the user counts as offline and both rows are there
    // but disabled.
    std::unique_ptr<QMenu> menu(opened([this] { m_Handler->showOwnContactMenu(false); }));
    QVERIFY(menu);
    QCOMPARE(entries(menu.get()),
             (QStringList{"Change Profile Photo (disabled)", "Clear Profile Photo (disabled)"}));
    Kelvo::Contacts::Contacts *contacts = m_Fixture->session()->contactsManager();
    contacts->setPresenceConnected(true);
    // The presence object may not exist at first, hence the null check ahead of online(). Opening
    // the menu before this holds could still give disabled rows.
    QTRY_VERIFY(contacts->ownContact()->getPresence()
                && contacts->ownContact()->getPresence()->online());
    menu.reset(opened([this] { m_Handler->showOwnContactMenu(false); }));
    QCOMPARE(entries(menu.get()), (QStringList{"Change Profile Photo", "Clear Profile Photo"}));
    QSignalSpy change(m_Handler.get(), &MenuHandler::changeAvatarTriggered);
    QSignalSpy clear(m_Handler.get(), &MenuHandler::clearAvatarTriggered);
    menu->actions().at(0)->trigger();
    menu->actions().at(1)->trigger();
    QCOMPARE(change.count(), 1);
    QCOMPARE(clear.count(), 1);
    QVERIFY(m_Factory->getPresenceHelper());
    menu.reset(opened([this] { m_Handler->showOwnContactMenu(true); }));
    QVERIFY(menu);
    // The argument true puts the availability submenu on top, and it must be the presence helper's
    // own menu object and not a second one with the same rows.
    QCOMPARE(menu->actions().first()->menu(),
             m_Factory->getPresenceHelper()->getAvailabilityMenu());
    QCOMPARE(menu->actions().at(1)->isSeparator(), true);
}

void tst_MenuHandler::newTabButtonMenu_data()
{
    QTest::addColumn<bool>("chat");
    QTest::addColumn<bool>("groupChat");
    QTest::addColumn<bool>("myRoom");
    QTest::addColumn<QStringList>("expected");
    // "New Chat" needs both chat and group chat; the two rows below switch off one each and lose
    // it. The contact and group rows are there in every case.
    QTest::newRow("group chat") << true << true << false
                                << QStringList{"New Chat", "New Contact", "New Group"};
    QTest::newRow("chat without groups")
        << true << false << false << QStringList{"New Contact", "New Group"};
    QTest::newRow("no chat") << false << true << false << QStringList{"New Contact", "New Group"};
    QTest::newRow("my room") << false << false << true
                             << QStringList{"New Contact", "New Group", "New My Room Invitation"};
}

void tst_MenuHandler::newTabButtonMenu()
{
    QFETCH(bool, chat);
    QFETCH(bool, groupChat);
    QFETCH(bool, myRoom);
    QFETCH(QStringList, expected);
    QMap<int, QVariant> configuration = KConfiguration;
    // These replace values that are true in the shared settings, so a false column really turns
    // the setting off. 87 is not in the shared map and is added.
    configuration[146] = chat;
    configuration[481] = groupChat;
    configuration[87] = myRoom;
    signIn(configuration);
    std::unique_ptr<QMenu> menu(opened([this] { m_Handler->showNewTabButtonMenu(); }));
    QVERIFY(menu);
    QCOMPARE(entries(menu.get()), expected);
    QSignalSpy newContact(m_Handler.get(), &MenuHandler::newContactTriggered);
    QSignalSpy newGroup(m_Handler.get(), &MenuHandler::addGroupTriggered);
    // The invitation row is left alone; the others are triggered once each. "New Chat" is among
    // them when present, and must not raise either count below.
    for (QAction *action : menu->actions()) {
        if (!action->text().startsWith(QLatin1String("New My Room")))
            action->trigger();
    }
    QCOMPARE(newContact.count(), 1);
    QCOMPARE(newGroup.count(), 1);
}

void tst_MenuHandler::myRoomMenu_data()
{
    QTest::addColumn<int>("item"); // the room item switched on; 0 for none
    QTest::addColumn<QStringList>("expected");
    // The menu action provider shows the application rows by the configuration.
    QTest::newRow("my room") << 87
                             << QStringList{"Join My Room", "New &Invitation", "-",
                                            "Copy &Guest Invitation"};
    QTest::newRow("cross-launch room")
        << 492 << QStringList{"Join My Room", "-", "Copy &Meeting Link", "Email Meeting &Link"};
    // Without a room a menu is still opened, but no row in it may be visible.
    QTest::newRow("no room") << 0 << QStringList{};
}

void tst_MenuHandler::myRoomMenu()
{
    QFETCH(int, item);
    QFETCH(QStringList, expected);
    QMap<int, QVariant> configuration = KConfiguration;
    // 0 means no setting to switch on, so the shared settings are used as they are.
    if (item)
        configuration[item] = true;
    signIn(configuration);
    std::unique_ptr<QMenu> menu(opened([this] { m_Handler->showMyRoomMenu(true); }));
    QVERIFY(menu);
    QStringList shown;
    for (const QAction *action : menu->actions()) {
        // Rows that don't apply may be in the menu but hidden, so this list skips them, which
        // entries() would not do.
        if (action->isVisible())
            shown.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    // Separators at the end collapse in a QMenu.
    while (shown.size() > expected.size() && shown.last() == QLatin1String("-"))
        shown.removeLast();
    QCOMPARE(shown, expected);
    if (!item)
        return;
    QSignalSpy start(m_Handler.get(), &MenuHandler::startMyRoom);
    // first() counts hidden actions as well, so joining the room must be the first action of the
    // menu and not just the first visible one.
    menu->actions().first()->trigger();
    QCOMPARE(start.count(), 1);
}

void tst_MenuHandler::addRoomRow_data()
{
    QTest::addColumn<bool>("projectRooms");
    QTest::addColumn<bool>("creation");
    QTest::addColumn<bool>("forLeftPaneIcon");
    QTest::addColumn<bool>("chatConnected");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    // The row is shown only with project rooms, room creation and the left pane icon's menu
    // together. The chat connection decides just whether it is enabled, as "chat down" shows.
    QTest::newRow("rooms on, connected") << true << true << true << true << true << true;
    QTest::newRow("chat down") << true << true << true << false << true << false;
    QTest::newRow("project rooms off") << false << true << true << true << false << false;
    QTest::newRow("creation off") << true << false << true << true << false << false;
    QTest::newRow("room list's row") << true << true << false << true << false << false;
}

void tst_MenuHandler::addRoomRow()
{
    QFETCH(bool, projectRooms);
    QFETCH(bool, creation);
    QFETCH(bool, forLeftPaneIcon);
    QFETCH(bool, chatConnected);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);
    QMap<int, QVariant> configuration = KConfiguration;
    // 87 and 372 are on for every row of the table, so the outcome depends on 88, 89, the argument
    // and the connection.
    configuration[87] = true;
    configuration[372] = true;
    configuration[88] = projectRooms;
    configuration[89] = creation;
    signIn(configuration);
    using Kelvo::Sessions::SubSession;
    const SubSession *xmpp = m_Fixture->session()->getSubSession(SubSession::XMPP);
    // Waiting for the connection comes first even for "chat down": the drop is then a real change
    // of state, and not a connection that was still on its way.
    QTRY_COMPARE(xmpp->getState(), SubSession::Connected);
    if (!chatConnected) {
        m_Fixture->scenario.xmppDisconnect();
        QTRY_VERIFY(xmpp->getState() != SubSession::Connected);
    }
    std::unique_ptr<QMenu> menu(opened([&] { m_Handler->showMyRoomMenu(forLeftPaneIcon); }));
    QVERIFY(menu);
    QAction *addRoom = addRoomRowOf(menu.get());
    // The double negation turns the pointer into a bool, as QCOMPARE needs both sides to have the
    // same type.
    QCOMPARE(!!addRoom, shown);
    if (!addRoom)
        return;
    QCOMPARE(menu->actions().last(), addRoom);
    // The row closes the menu with a separator right before it, at size - 2.
    QVERIFY(menu->actions().at(menu->actions().size() - 2)->isSeparator());
    QCOMPARE(addRoom->isEnabled(), enabled);
    if (!enabled)
        return;
    // Cleared so that a createRoom request found afterwards can only come from this trigger. The
    // request reaches the simulated server later, hence the repeated check.
    m_Fixture->scenario.clearJournal();
    addRoom->trigger();
    QTRY_VERIFY(journalNames(m_Fixture->scenario, QStringLiteral("request"))
                    .contains(QStringLiteral("createRoom")));
}

// A menu left open while the chat connection drops and comes back.
void tst_MenuHandler::addRoomRowFollowsTheChatConnection()
{
    QMap<int, QVariant> configuration = KConfiguration;
    for (int item : {87, 88, 89, 372})
        configuration[item] = true;
    signIn(configuration);
    using Kelvo::Sessions::SubSession;
    const SubSession *xmpp = m_Fixture->session()->getSubSession(SubSession::XMPP);
    QTRY_COMPARE(xmpp->getState(), SubSession::Connected);
    std::unique_ptr<QMenu> menu(opened([this] { m_Handler->showMyRoomMenu(true); }));
    QVERIFY(menu);
    // The same action is watched through every change below; the menu is not opened again, so the
    // row itself has to follow the connection.
    QAction *addRoom = addRoomRowOf(menu.get());
    QVERIFY(addRoom && addRoom->isEnabled());
    m_Fixture->scenario.xmppDisconnect();
    QTRY_VERIFY(!addRoom->isEnabled());
    m_Fixture->scenario.xmppReconnect();
    QTRY_VERIFY(addRoom->isEnabled());
    // The open menu now outlives its handler. The row was just seen enabled again, so its change
    // on this last drop shows that it follows the connection without the handler.
    m_Handler.reset();
    m_Fixture->scenario.xmppDisconnect();
    QTRY_VERIFY(!addRoom->isEnabled());
}

void tst_MenuHandler::chatRoomMenuNeedsRoomActions()
{
    QMap<int, QVariant> configuration = KConfiguration;
    configuration[372] = true;
    signIn(configuration);
    // Uses a spy directly, since opened() returns null for two menus as well and could not prove
    // that none was opened. The handler made by signIn() has a null room actions pointer, so the
    // call must do nothing.
    QSignalSpy open(m_Handler.get(), &MenuHandler::openMenu);
    m_Handler->showChatRoomMenu(QStringLiteral("ops@rooms.test.example"), QStringLiteral("Ops"));
    QVERIFY(open.isEmpty());
    Utils::ChatRoomActions rooms(m_Fixture->session()->commsSessionController(),
                                 m_Fixture->session()->xmppChatController(), nullptr, nullptr);
    // The same call is tried on a handler that differs only in having room actions.
    m_Handler.reset(new MenuHandler(m_Fixture->session(), m_Factory.get(), m_MenuActions.get(),
                                    m_Fixture->session()->getConfig(), m_ActiveComms.get(),
                                    m_Contacts.get(), &rooms, m_Manager.get(), nullptr));
    std::unique_ptr<QMenu> menu(opened([this] {
        m_Handler->showChatRoomMenu(QStringLiteral("ops@rooms.test.example"),
                                    QStringLiteral("Ops"));
    }));
    QVERIFY(menu);
    QStringList rows;
    for (const QAction *action : menu->actions())
        rows << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(rows, QStringList({"Join Room", "Edit Room", "-", "Delete Room"}));
    // The action carries the room's address as a property, so it can tell which room it is for
    // when triggered.
    QCOMPARE(menu->actions().first()->property("roomJid").toString(),
             QStringLiteral("ops@rooms.test.example"));
    m_Fixture->scenario.clearJournal();
    // Index 1 is "Edit Room", which must ask the server for the room's configuration; the cleared
    // journal ties that request to this trigger.
    menu->actions().at(1)->trigger();
    QTRY_VERIFY(journalNames(m_Fixture->scenario, QStringLiteral("request"))
                    .contains(QStringLiteral("requestRoomConfiguration")));
    // The room actions live on this function's stack, while cleanup() runs only after it returns.
    // The handler holding their pointer has to go before they do.
    m_Handler.reset();
}

void tst_MenuHandler::setActionCheckedMakesTheActionCheckable()
{
    signIn(KConfiguration);
    // The action belongs to the provider, and the handler reaches it by id; the test holds the
    // same object and so sees the change directly.
    QAction *onTop = m_MenuActions->getAction(MenuActionId::ActionAlwaysOnTop);
    QVERIFY(onTop);
    m_Handler->setActionChecked(MenuActionId::ActionAlwaysOnTop, true);
    // In Qt only a checkable action can be checked, so the handler has to make it checkable first
    // for the mark to show.
    QVERIFY(onTop->isCheckable());
    QVERIFY(onTop->isChecked());
    m_Handler->setActionChecked(MenuActionId::ActionAlwaysOnTop, false);
    QVERIFY(!onTop->isChecked());
    m_Handler->setActionChecked(-5, true); // no such action: nothing happens
}

void tst_MenuHandler::buttonsFollowTheConfiguration_data()
{
    QTest::addColumn<int>("actionId");
    QTest::addColumn<bool>("expected");
    // The result follows one setting per action: 182 and 184 are true in the shared map and 183 is
    // not in it, so action 7 gives false. Action 6 must give false as well.
    QTest::newRow("transfer, 182 on") << 5 << true;
    QTest::newRow("conference, 183 off") << 7 << false;
    QTest::newRow("call park, 184 on") << 8 << true;
    QTest::newRow("other action") << 6 << false;
}

void tst_MenuHandler::buttonsFollowTheConfiguration()
{
    QFETCH(int, actionId);
    QFETCH(bool, expected);
    signIn(KConfiguration);
    QCOMPARE(m_Handler->getButtonEnabled(actionId), expected);
}

// Menus are widgets, so the main function made here has to create a full QApplication. The moc
// output is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(tst_MenuHandler)
#include "tst_menu_handler.moc"
