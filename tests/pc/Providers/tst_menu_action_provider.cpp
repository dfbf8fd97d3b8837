// The menu action provider over a signed-in session: which session actions
// the configuration shows, the call actions and their retrieve sub-menu, the
// sort menu's checks and the two ready-made menus.
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "session_fixture.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <memory>

using Providers::MenuActionId;
using Utils::KeyboardShortcuts;

namespace {

using Items = QMap<int, QVariant>;
using Ids = QList<int>;

// The actions whose visibility the session decides.
const Ids KSessionActions{MenuActionId::ActionCallParkRetrieveSIP,
                          MenuActionId::ActionCallParkRetrieveJASK,
                          MenuActionId::ActionCallPull,
                          MenuActionId::ActionTestCall,
                          MenuActionId::ActionNewMyRoomInvitation,
                          MenuActionId::ActionCopyMeetingLink,
                          MenuActionId::ActionEmailMeetingLink,
                          MenuActionId::ActionCopyGuestInvitation,
                          MenuActionId::ActionEmailGuestInvitation,
                          MenuActionId::ActionUpdateEmergencyAddress,
                          MenuActionId::ActionContactShowOfflineContacts,
                          MenuActionId::ActionContactShowProfilePhotos,
                          MenuActionId::ActionCallCenterQueues};

// Flattens a menu to one string per entry, in menu order, so that a whole menu can be compared as
// a list. A separator becomes "-". Texts keep their "&" mnemonic marks, and hidden actions are
// listed like visible ones.
QStringList texts(const QMenu *menu)
{
    QStringList result;
    for (const QAction *action : menu->actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

} // namespace

// Each test signs in through signIn() with its own configuration items and then asks the provider
// it gets back. QtTest runs init() and cleanup() around each data row as well, so rows share no
// session.
class TestMenuActionProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sessionDecidesTheVisibleActions_data();
    void sessionDecidesTheVisibleActions();
    void addCallActions_data();
    void addCallActions();
    void sortMenuChecksTheDefaults();
    void optionsMenuHasTheTestCallActionsMenuNot();

private:
    Providers::MenuActionProvider *signIn(const Items &items);

    // Declared in order of dependence: the fixture works in the folder, the factory is made from
    // the fixture's session, and the provider is given the factory. Members are destroyed in
    // reverse order, which matches cleanup().
    std::unique_ptr<QTemporaryDir> m_Folder;
    std::unique_ptr<SessionFixture> m_Fixture;
    std::unique_ptr<Providers::Factory> m_Factory;
    std::unique_ptr<Providers::MenuActionProvider> m_Provider;
};

void TestMenuActionProvider::initTestCase()
{
    // The expected entry "With Pellam" in addCallActions_data() repeats this name.
    QCoreApplication::setApplicationName(QStringLiteral("Pellam"));
}

void TestMenuActionProvider::init()
{
    m_Folder.reset(new QTemporaryDir());
    QVERIFY(m_Folder->isValid());
}

void TestMenuActionProvider::cleanup()
{
    // Users go before what they use: the provider was handed a raw pointer to the factory, and the
    // factory was made from the fixture's session. After a failed sign-in some of these are still
    // empty, and resetting an empty pointer does nothing.
    m_Provider.reset();
    m_Factory.reset();
    m_Fixture.reset();
}

// As the application does at a session's opening.
Providers::MenuActionProvider *TestMenuActionProvider::signIn(const Items &items)
{
    m_Fixture.reset(new SessionFixture(m_Folder->path(), items));
    // The sign-in is tried only on a fixture that is ready. QVERIFY returns without a value and so
    // cannot be used in this function; failure is reported as null instead, and each caller checks
    // for it before using the provider.
    if (!m_Fixture->ready() || !m_Fixture->signIn())
        return nullptr;
    Kelvo::Sessions::SessionManagerBase *session = m_Fixture->session();
    m_Factory.reset(new Providers::Factory(session, session->contactsManager()));
    m_Provider.reset(Providers::MenuActionProvider::create(nullptr));
    m_Provider->updateSessionActions(session);
    m_Provider->updateContactListActions(session);
    m_Provider->setSessionActive(true);
    m_Provider->setProvidersFactory(m_Factory.get());
    // The caller only borrows the provider: m_Provider keeps it until cleanup().
    return m_Provider.get();
}

// "items" maps configuration item numbers to values, and "visible" names the ids from
// KSessionActions that must show. An id a row leaves out must be hidden; ActionCallCenterQueues is
// in no row, so it is expected hidden throughout.
void TestMenuActionProvider::sessionDecidesTheVisibleActions_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<Ids>("visible");
    QTest::newRow("nothing") << Items() << Ids();
    // Item 99 alone shows nothing; the next row adds 114 to it and the test call appears.
    QTest::newRow("test call needs audio calls") << Items{{99, true}} << Ids();
    QTest::newRow("test call") << Items{{114, true}, {99, true}}
                               << Ids{MenuActionId::ActionTestCall};
    // Items 399, 108 and 107 without 114 leave just the JASK retrieve action. The next row adds
    // 114 to the same three and gains the SIP retrieve and the pull action.
    QTest::newRow("desk-phone retrieve without audio calls")
        << Items{{399, true}, {108, true}, {107, true}}
        << Ids{MenuActionId::ActionCallParkRetrieveJASK};
    QTest::newRow("both retrieve and pull")
        << Items{{114, true}, {399, true}, {108, true}, {107, true}}
        << Ids{MenuActionId::ActionCallParkRetrieveSIP, MenuActionId::ActionCallParkRetrieveJASK,
               MenuActionId::ActionCallPull};
    QTest::newRow("my room invitations")
        << Items{{87, true}, {91, true}}
        << Ids{MenuActionId::ActionNewMyRoomInvitation, MenuActionId::ActionCopyGuestInvitation,
               MenuActionId::ActionEmailGuestInvitation};
    // Adding 492 to the items of the row before swaps the whole set: the new invitation and the
    // two guest invitation actions go, and the two meeting link actions come.
    QTest::newRow("cross-launch room")
        << Items{{87, true}, {91, true}, {492, true}}
        << Ids{MenuActionId::ActionCopyMeetingLink, MenuActionId::ActionEmailMeetingLink};
    QTest::newRow("emergency address")
        << Items{{463, true}} << Ids{MenuActionId::ActionUpdateEmergencyAddress};
    QTest::newRow("chat shows the contact-list choices")
        << Items{{372, true}}
        << Ids{MenuActionId::ActionContactShowOfflineContacts,
               MenuActionId::ActionContactShowProfilePhotos};
}

void TestMenuActionProvider::sessionDecidesTheVisibleActions()
{
    QFETCH(Items, items);
    QFETCH(Ids, visible);
    Providers::MenuActionProvider *provider = signIn(items);
    QVERIFY(provider);
    QCOMPARE(provider->getSourceType(), 10);
    Ids shown;
    for (int id : KSessionActions) {
        // This reads the action's own visible flag, so no menu has to be built or opened.
        if (provider->getAction(MenuActionId::Value(id))->isVisible())
            shown << id;
    }
    // Only the expected ids are sorted. The shown ids keep the order of KSessionActions, so that
    // list must stay in ascending order of id for the two to match; a new id belongs in its
    // numeric place there.
    std::sort(visible.begin(), visible.end());
    QCOMPARE(shown, visible);
}

// "menu" and "retrieveMenu" are what texts() gives for the two menus after addCallActions().
// "withShortcut" is the text of the one visible retrieve action that carries the shortcut.
void TestMenuActionProvider::addCallActions_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QStringList>("retrieveMenu");
    QTest::addColumn<QString>("withShortcut");
    // With both ways to retrieve, the target menu holds the sub-menu, whose title has no "&", and
    // the two actions are told apart inside it by short texts.
    QTest::newRow("both retrieve actions")
        << Items{{114, true}, {108, true}, {399, true}}
        << QStringList{"&Pull Call", "Retrieve Parked Call", "-"}
        << QStringList{"With Pellam", "With Phone"} << "With Pellam";
    // With one way to retrieve, the sub-menu stays empty and both retrieve actions stand directly
    // in the target menu under the same text. One of the two is hidden, so the user sees a single
    // entry.
    QTest::newRow("only from the application")
        << Items{{114, true}, {108, true}}
        << QStringList{"&Pull Call", "&Retrieve Parked Call", "&Retrieve Parked Call", "-"}
        << QStringList() << "&Retrieve Parked Call";
    QTest::newRow("only from the phone")
        << Items{{399, true}, {108, true}}
        << QStringList{"&Pull Call", "&Retrieve Parked Call", "&Retrieve Parked Call", "-"}
        << QStringList() << "&Retrieve Parked Call";
}

// Hidden actions stand in the menu too; Qt does not show them.
void TestMenuActionProvider::addCallActions()
{
    QFETCH(Items, items);
    QFETCH(QStringList, menu);
    QFETCH(QStringList, retrieveMenu);
    QFETCH(QString, withShortcut);
    Providers::MenuActionProvider *provider = signIn(items);
    QVERIFY(provider);
    QMenu target;
    QMenu retrieve(QStringLiteral("Retrieve Parked Call"));
    provider->addCallActions(&target, &retrieve);
    QCOMPARE(texts(&target), menu);
    QCOMPARE(texts(&retrieve), retrieveMenu);
    const QKeySequence shortcut
        = KeyboardShortcuts::getShortcut(KeyboardShortcuts::sRetrieveParkedCall);
    // Counts the visible retrieve actions that hold the shortcut. It must be exactly one: Qt
    // treats a key sequence shared by two active actions as ambiguous and triggers neither.
    int carrying = 0;
    for (MenuActionId::Value id :
         {MenuActionId::ActionCallParkRetrieveSIP, MenuActionId::ActionCallParkRetrieveJASK}) {
        QAction *action = provider->getAction(id);
        if (action->isVisible() && action->shortcut() == shortcut) {
            ++carrying;
            QCOMPARE(action->text(), withShortcut);
        }
    }
    QCOMPARE(carrying, 1);
    // The pull action keeps its shortcut in each row, although none of these rows sets item 107.
    QCOMPARE(provider->getAction(MenuActionId::ActionCallPull)->shortcut(),
             KeyboardShortcuts::getShortcut(KeyboardShortcuts::sPullCall));
}

// With no stored choices: sorted by last name, profile photos shown (as the
// profile picture helper shows them), offline contacts shown.
void TestMenuActionProvider::sortMenuChecksTheDefaults()
{
    Providers::MenuActionProvider *provider = signIn({{372, true}});
    QVERIFY(provider);
    QWidget parent;
    // The menu becomes a child of the widget passed in, so it is deleted with it at the end of the
    // test.
    QMenu *menu = provider->getSortContactsMenu(nullptr, &parent);
    QCOMPARE(menu->parent(), &parent);
    QCOMPARE(texts(menu),
             (QStringList{"Sort by First Name", "Sort by Last Name", "-", "Show Offline Contacts",
                          "Show Profile Photos"}));
    // Collected in menu order, so the comparison also proves that "Sort by First Name" is
    // unchecked.
    QStringList checked;
    for (const QAction *action : menu->actions()) {
        if (action->isChecked())
            checked << action->text();
    }
    QCOMPARE(checked,
             (QStringList{"Sort by Last Name", "Show Offline Contacts", "Show Profile Photos"}));
}

void TestMenuActionProvider::optionsMenuHasTheTestCallActionsMenuNot()
{
    Providers::MenuActionProvider *provider = signIn({{114, true}, {99, true}});
    QVERIFY(provider);
    // The caller owns the returned menu, hence the unique_ptr here.
    std::unique_ptr<QMenu> options(provider->getOptionsMenu());
    QVERIFY(texts(options.get()).contains(QStringLiteral("&Test Call")));
    QVERIFY(texts(options.get()).contains(QStringLiteral("Sort Contacts")));
    QMenu *actions = provider->getActionsMenu();
    // Since texts() lists hidden actions too, this shows that the action was not put into the menu
    // at all, not merely that it is invisible.
    QVERIFY(!texts(actions).contains(QStringLiteral("&Test Call")));
    // Compares the last two entries only; what stands before them is left open.
    QCOMPARE(texts(actions).mid(texts(actions).size() - 2), (QStringList{"&Sign Out", "Exit"}));
    delete actions;
}

// In a build with Qt Widgets this macro creates a QApplication, which the QMenu and QWidget
// objects above need.
QTEST_MAIN(TestMenuActionProvider)

#include "tst_menu_action_provider.moc"
