/*
 * Drives a menu bar handler built for the login window and checks its top menus, the lookup of
 * rows by id, the votes on a row's state and the messages it logs. Qt Test runs init() and
 * cleanup() around each test function and each of its data rows, so every case starts with a new
 * provider, window and handler whose rows createActions() has already built. The tests reach them
 * through the member pointers and fetch rows through row(). Complaints are checked by captured log
 * text, so the wording of those messages is under test too.
 */
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/TextEditing/textfield_actions_handler.h"

#include <quor/log_capture.h>

#include <QtGui/QWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>

using Providers::MenuActionId;
using Quor::Core::Logging::LogCapture;
using Utils::MenuBarHandler;
using Utils::MenuBarLayout;
using Utils::Menu::MenuItem;
using namespace Utils::MenuBar;

class tst_MenuBarHandler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loginMenuBarHasItsMenus_data();
    void loginMenuBarHasItsMenus();
    void rowsAreFoundById_data();
    void rowsAreFoundById();
    void votesDecideTheRowState();
    void missingRowHasNoVoter();
    void secondCreateActionsAddsNothing();
    void quitRowTriggersTheQuitActionAfterwards();
    void rowDestroyedBeforeTheStoreIsReported();

private:
    // Gives null both for an unknown id and for an object that is no MenuItem, so tests of missing
    // rows ask getMenuItem() directly.
    MenuItem *row(int id) const { return qobject_cast<MenuItem *>(m_Handler->getMenuItem(id)); }

    Providers::MenuActionProvider *m_Actions = nullptr;
    QWindow *m_Window = nullptr;
    MenuBarHandler *m_Handler = nullptr;
};

void tst_MenuBarHandler::init()
{
    m_Actions = Providers::MenuActionProvider::create(this);
    m_Window = new QWindow;
    m_Handler = new MenuBarHandler(MenuBarLayout(WindowContext::ELoginWindow), m_Actions,
                                   new Utils::TextFieldActionsHandler(m_Window), m_Window);
    m_Handler->createActions();
}

void tst_MenuBarHandler::cleanup()
{
    // The window goes before the provider, so whatever goes down with it can still reach the
    // provider's actions.
    delete m_Window;
    delete m_Actions;
}

// The top menus of the login window, left to right, and whether each shows.
void tst_MenuBarHandler::loginMenuBarHasItsMenus_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    QTest::newRow("file") << 0 << "&File" << true;
    QTest::newRow("edit") << 1 << "&Edit" << true;
    // The menu exists as row 2 but is hidden, because separators alone do not make a menu worth
    // showing.
    QTest::newRow("window, only separators") << 2 << "&Window" << false;
    QTest::newRow("help") << 3 << "&Help" << true;
}

void tst_MenuBarHandler::loginMenuBarHasItsMenus()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(bool, visible);
    Utils::Menu::MenuModel *model = m_Handler->getMenuModel();
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(m_Handler->getWindowContext(), unsigned(WindowContext::ELoginWindow));
    MenuItem *menu = model->getItemAt(row);
    QCOMPARE(menu->getText(), text);
    QCOMPARE(menu->isVisible(), visible);
    QVERIFY(menu->getMenuModel());
}

void tst_MenuBarHandler::rowsAreFoundById_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("sign in") << int(ActionId::ESignIn) << "&Sign In";
    QTest::newRow("cancel sign in") << int(ActionId::ECancelSignIn) << "&Cancel Sign In";
    QTest::newRow("server address") << int(ActionId::EEditServerAddress) << "E&dit Server Address";
    QTest::newRow("copy") << int(ActionId::ECopy) << "C&opy";
    QTest::newRow("file menu") << int(MenuId::EFileOrAppName) << "&File";
    // Provider rows mirror the application's action.
    QTest::newRow("preferences") << int(MenuActionId::ActionPreferences) << QString();
    // An empty text tells the test to take the expected one from the provider's action with this
    // id.
    QTest::newRow("help") << int(MenuActionId::ActionHelp) << QString();
}

void tst_MenuBarHandler::rowsAreFoundById()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    MenuItem *item = row(id);
    QVERIFY(item);
    const QString expected = text.isEmpty()
        ? m_Actions->getAction(static_cast<MenuActionId::Value>(id))->text()
        : text;
    QCOMPARE(item->getText(), expected);
    // Guards the provider rows: two empty texts would compare equal above and prove nothing.
    QVERIFY(!item->getText().isEmpty());
}

// Every voter must agree; a voter that goes takes its vote along.
void tst_MenuBarHandler::votesDecideTheRowState()
{
    MenuItem *signIn = row(ActionId::ESignIn);
    QSignalSpy enabledChanged(signIn, &MenuItem::isEnabledChanged);
    // On the heap, so that the test can end this owner's life halfway and see its vote go.
    auto *owner = new QObject;
    QObject *voter = m_Handler->getVoterObject(ActionId::ESignIn, owner);
    QVERIFY(voter);
    // The same id and owner give back the same voter, so one owner never holds two votes on a row.
    QCOMPARE(m_Handler->getVoterObject(ActionId::ESignIn, owner), voter);
    QObject other;
    QObject *otherVoter = m_Handler->getVoterObject(ActionId::ESignIn, &other);
    QVERIFY(otherVoter != voter);

    voter->setProperty("enabled", false);
    otherVoter->setProperty("visible", false);
    QVERIFY(!signIn->isEnabled());
    QVERIFY(!signIn->isVisible());
    // The vote on visibility must not count here: one change of the enabled state, one signal.
    QCOMPARE(enabledChanged.count(), 1);

    delete owner;
    QVERIFY(signIn->isEnabled());
    // The second owner is still alive, so its vote keeps the row hidden.
    QVERIFY(!signIn->isVisible());
    QCOMPARE(enabledChanged.count(), 2);
}

void tst_MenuBarHandler::missingRowHasNoVoter()
{
    QObject owner;
    // The login window's layout has no sign-out row, which makes this a valid id without a row.
    QVERIFY(!m_Handler->getMenuItem(ActionId::ESignOut));
    QVERIFY(!m_Handler->getVoterObject(ActionId::ESignOut, &owner));
}

void tst_MenuBarHandler::secondCreateActionsAddsNothing()
{
    LogCapture capture;
    m_Handler->createActions();
    QVERIFY(capture.contains(
        QStringLiteral("m_MenuItems.isEmpty() failed. Returning from failed assertion")));
    QCOMPARE(m_Handler->getMenuModel()->rowCount(), 4);
}

void tst_MenuBarHandler::quitRowTriggersTheQuitActionAfterwards()
{
    QSignalSpy quit(m_Actions->getAction(MenuActionId::ActionQuit), &QAction::triggered);
    row(ActionId::EQuit)->trigger();
    // Still 0 because the row defers the action until trigger() has returned; QTRY_COMPARE then
    // runs the event loop until it fires.
    QCOMPARE(quit.count(), 0);
    QTRY_COMPARE(quit.count(), 1);
}

void tst_MenuBarHandler::rowDestroyedBeforeTheStoreIsReported()
{
    LogCapture capture;
    delete row(ActionId::ECancelSignIn);
    // The handler must forget the deleted row at once, or this lookup would return a dangling
    // pointer.
    QVERIFY(!m_Handler->getMenuItem(ActionId::ECancelSignIn));
    QObject owner;
    QVERIFY(!m_Handler->getVoterObject(ActionId::ECancelSignIn, &owner));
    const QStringList messages = capture.messages();
    QVERIFY(std::any_of(messages.cbegin(), messages.cend(), [](const QString &line) {
        return line.contains(QLatin1String("about to be destroyed even though it's still in"));
    }));
    QVERIFY(capture.contains(QStringLiteral(
        "void __thiscall Utils::MenuActionStore::menuItemAboutToBeDestroyed(void) MenuItem "
        "destroyed before MenuActionStore containing it was destroyed")));
}

// QWindow and QAction need a GUI application object, which this macro creates.
QTEST_MAIN(tst_MenuBarHandler)
#include "tst_menu_bar_handler.moc"
