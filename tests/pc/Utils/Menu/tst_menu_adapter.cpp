/*
 * Tests the link between the menu model and Qt's own menus in both directions. Most tests fill a
 * MenuModel with rows, put a MenuAdapter between it and a QMenu or QMenuBar, then change rows and
 * read the resulting QActions, or trigger an action and watch the model. MenuItemAdapter is tested
 * the other way round, with a QAction or QMenu as the source of rows. Rows are shown, hidden,
 * enabled and disabled through voters, and deferred deletions are run by hand so that both the
 * state before and after them can be checked.
 */
#include "Providers/menu_action_id.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/aggregation_voter.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_adapter.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/menu_id.h"
#include "Utils/MenuBar/window_context.h"

#include <quor/log_capture.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

using Quor::Core::Logging::LogCapture;
using Utils::Menu::LayoutItem;
using Utils::Menu::MenuAdapter;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuItemAdapter;
using Utils::Menu::MenuModel;
using Utils::MenuBar::ItemType;

namespace {

const unsigned kAllContexts = static_cast<unsigned>(Utils::MenuBar::WindowContext::EAllContexts);
// Used where shortcuts matter, since a model with window context 0 gives its actions no shortcut.
const unsigned kMainWindow = Utils::MenuBar::WindowContext::EMainWindow;
// The sequence that tests give to a row, so that it can be told apart from one the adapter takes
// from Qt's standard keys.
const QKeySequence kSequence(QStringLiteral("Ctrl+K"));

// Lists the actions in menu order, with "|" for a separator, so that a whole menu can be compared
// at once.
QStringList texts(const QMenu &menu)
{
    QStringList result;
    const QList<QAction *> actions = menu.actions();
    for (const QAction *action : actions)
        result << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return result;
}

// Adds a new row with this text before the given index. The default of -1 appends it.
MenuItem *addRow(MenuModel &model, const QString &text, int row = -1)
{
    return model.addMenuItem(model.createMenuItem(text), row);
}

void deleteLaterNow()
{
    // deleteLater() takes effect when control returns to the event loop, which does not happen
    // inside a test function. This call carries out the pending deletions now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_MenuAdapter : public QObject
{
    Q_OBJECT

private slots:
    void rendersRowsSeparatorsAndSubMenus();
    void followsModelChanges_data();
    void followsModelChanges();
    void removedRowsActionLosesShortcutBeforeDeletion();
    void actionFollowsRowState();
    void subMenuFollowsItsAction();
    void shortcutOnlyWhileUsable_data();
    void shortcutOnlyWhileUsable();
    void oneSequenceOnTwoRowsStaysUnambiguous();
    void setActionDetails_data();
    void setActionDetails();
    void replacingSubMenuRendersTheNewModel();
    void menuDestroyedBeforeModel();
    void rowFormFollowsTheRowWithTheMenusAction();
    void menuBarGetsOneMenuPerTopRow();
    void mirroredRowFollowsItsAction();
    void modelFilledFromMenu();
    void refusedObjects();
};

void tst_MenuAdapter::rendersRowsSeparatorsAndSubMenus()
{
    MenuModel model(nullptr, kAllContexts);
    addRow(model, QStringLiteral("A"));
    model.addSeparator();
    MenuItem *b = model.createMenuItem(QStringLiteral("B"));
    addRow(*b->getCreateMenuModel(false), QStringLiteral("C"));
    model.addMenuItem(b);
    QMenu menu;
    // The adapter is made last, when the model is complete, so this checks the first rendering.
    // Later changes have a test of their own.
    new MenuAdapter(&model, &menu, -1);
    const QList<QAction *> actions = menu.actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("A"));
    QVERIFY(actions.at(1)->isSeparator());
    QCOMPARE(actions.at(2)->text(), QStringLiteral("B"));
    QVERIFY(actions.at(2)->menu());
    QCOMPARE(texts(*actions.at(2)->menu()), QStringList({"C"}));

    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/rendered_menu.png");
    // Saving a pixmap does not create missing directories.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(menu.grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));

    // The spy listens to the top model while the action triggered below sits in the sub-menu, so
    // the signal has to travel up and still name the inner row "C".
    QSignalSpy triggered(&model, &MenuModel::triggered);
    actions.at(2)->menu()->actions().first()->trigger();
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).value<MenuItem *>()->getText(), QStringLiteral("C"));
}

// Each change runs on the rendered model [A, B, C].
void tst_MenuAdapter::followsModelChanges_data()
{
    // A small script of words separated by spaces: an operation, then its numbers. "insert" takes
    // an index, "remove" an index, "move" the old and the new index, and "clear" nothing.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("insert at 1") << "insert 1" << QStringList({"A", "X", "B", "C"});
    QTest::newRow("insert at 0") << "insert 0" << QStringList({"X", "A", "B", "C"});
    QTest::newRow("append") << "insert -1" << QStringList({"A", "B", "C", "X"});
    QTest::newRow("remove first") << "remove 0" << QStringList({"B", "C"});
    QTest::newRow("remove last") << "remove 2" << QStringList({"A", "B"});
    // The second number is the index the row has after the move: A goes from 0 to 2, which gives
    // B, C, A.
    QTest::newRow("move down") << "move 0 2" << QStringList({"B", "C", "A"});
    QTest::newRow("move one down") << "move 0 1" << QStringList({"B", "A", "C"});
    QTest::newRow("move up") << "move 2 0" << QStringList({"C", "A", "B"});
    QTest::newRow("reset") << "clear" << QStringList();
    // The insertion after the reset shows that the adapter goes on following a model that has been
    // emptied.
    QTest::newRow("reset, then insert") << "clear insert 0" << QStringList({"X"});
}

void tst_MenuAdapter::followsModelChanges()
{
    QFETCH(QString, change);
    QFETCH(QStringList, expected);
    MenuModel model(nullptr, kAllContexts);
    for (const QString &text : {"A", "B", "C"})
        addRow(model, text);
    QMenu menu;
    new MenuAdapter(&model, &menu, -1);
    QStringList words = change.split(' ');
    while (!words.isEmpty()) {
        const QString op = words.takeFirst();
        if (op == QLatin1String("insert"))
            addRow(model, QStringLiteral("X"), words.takeFirst().toInt());
        else if (op == QLatin1String("remove"))
            model.removeMenuItem(words.takeFirst().toInt());
        else if (op == QLatin1String("move")) {
            // Read in a statement of its own because C++ leaves the order of evaluating call
            // arguments open. With two takeFirst() calls in one argument list, "move 0 2" could
            // run as a move from 2 to 0.
            const int from = words.takeFirst().toInt();
            model.moveItem(from, words.takeFirst().toInt());
        } else if (op == QLatin1String("clear"))
            model.clear();
    }
    // Compared twice: the menu has to be right as soon as the model has changed, and the deletions
    // that are still pending must not take away anything more.
    QCOMPARE(texts(menu), expected);
    deleteLaterNow();
    QCOMPARE(texts(menu), expected);
    // Each remaining action still triggers its own row.
    QSignalSpy triggered(&model, &MenuModel::triggered);
    const QList<QAction *> actions = menu.actions();
    for (QAction *action : actions)
        action->trigger();
    // The count is checked first, so the loop below does not read past the recorded signals.
    QCOMPARE(triggered.count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(triggered.at(i).at(0).value<MenuItem *>()->getText(), expected.at(i));
}

void tst_MenuAdapter::removedRowsActionLosesShortcutBeforeDeletion()
{
    MenuModel model(nullptr, kMainWindow);
    MenuItem *row = addRow(model, QStringLiteral("A"));
    row->setShortcut(kSequence);
    QMenu menu;
    new MenuAdapter(&model, &menu, -1);
    // A QPointer becomes null when its object is deleted, so the test can ask later whether the
    // action still exists.
    QPointer<QAction> action = menu.actions().first();
    QCOMPARE(action->shortcut(), kSequence);
    model.removeMenuItem(0);
    QVERIFY(menu.actions().isEmpty());
    QVERIFY(action);
    // The action has left the menu but lives until its deferred deletion runs. If it kept the
    // sequence until then, it could compete with another action that uses the same keys.
    QVERIFY(action->shortcut().isEmpty());
    deleteLaterNow();
    QVERIFY(!action);
}

void tst_MenuAdapter::actionFollowsRowState()
{
    MenuModel model(nullptr, kAllContexts);
    MenuItem *row = addRow(model, QStringLiteral("A"));
    // Checkable and icon are set before the adapter exists and text and checked state after it,
    // which covers both the first copy and later updates.
    row->setIsCheckable(true);
    row->setIconSource(QStringLiteral("images/none.png"));
    QMenu menu;
    new MenuAdapter(&model, &menu, -1);
    QAction *action = menu.actions().first();
    QVERIFY(action->isCheckable());
    row->setText(QStringLiteral("Renamed"));
    row->setIsChecked(true);
    QCOMPARE(action->text(), QStringLiteral("Renamed"));
    QVERIFY(action->isChecked());
    // The row's visibility and enabled state are changed through votes, and the action has to
    // follow each of them on its own.
    Utils::AggregationVoter *voter = row->getCreateVoter(this);
    voter->setVisible(false);
    QVERIFY(!action->isVisible());
    voter->setEnabled(false);
    QVERIFY(!action->isEnabled());
    voter->setEnabled(true);
    voter->setVisible(true);
    QVERIFY(action->isVisible());
    QVERIFY(action->isEnabled());
    // Both sides were checked, and triggering toggles once, so both end unchecked. If the row
    // toggled again in answer to the action, it would be back at checked.
    action->trigger();
    QVERIFY(!row->isChecked());
    QVERIFY(!action->isChecked());
}

void tst_MenuAdapter::subMenuFollowsItsAction()
{
    MenuModel model(nullptr, kAllContexts);
    MenuItem *row = model.createMenuItem(QStringLiteral("Sub"));
    addRow(*row->getCreateMenuModel(false), QStringLiteral("C"));
    model.addMenuItem(row);
    QMenu menu;
    new MenuAdapter(&model, &menu, -1);
    QAction *action = menu.actions().first();
    // A sub-menu is a widget with an enabled state of its own, so the adapter has to carry the
    // state of the action over to it.
    QVERIFY(action->menu()->isEnabled());
    row->getCreateVoter(this)->setEnabled(false);
    QVERIFY(!action->isEnabled());
    QVERIFY(!action->menu()->isEnabled());
}

void tst_MenuAdapter::shortcutOnlyWhileUsable_data()
{
    QTest::addColumn<unsigned>("windowContext");
    QTest::addColumn<bool>("subMenu");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hasShortcut");
    // This row meets all the conditions, and each row after it breaks exactly one of them.
    QTest::newRow("usable row") << kMainWindow << false << true << true << true;
    // The suffix matters: the value has to be unsigned like the column, because Qt Test compares
    // the types of data and column.
    QTest::newRow("no window context") << 0u << false << true << true << false;
    QTest::newRow("row with a sub-menu") << kMainWindow << true << true << true << false;
    QTest::newRow("hidden row") << kMainWindow << false << false << true << false;
    QTest::newRow("disabled row") << kMainWindow << false << true << false << false;
}

void tst_MenuAdapter::shortcutOnlyWhileUsable()
{
    QFETCH(unsigned, windowContext);
    QFETCH(bool, subMenu);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(bool, hasShortcut);
    MenuModel model(nullptr, windowContext);
    MenuItem *row = addRow(model, QStringLiteral("A"));
    row->setShortcut(kSequence);
    if (subMenu)
        addRow(*row->getCreateMenuModel(false), QStringLiteral("C"));
    // The two calls have to reach the same voter. Otherwise a false vote given here would remain
    // when the calls further down vote true.
    row->getCreateVoter(this)->setVisible(visible);
    row->getCreateVoter(this)->setEnabled(enabled);
    QMenu menu;
    new MenuAdapter(&model, &menu, -1);
    QAction *action = menu.actions().first();
    // Checks the first rendering, where the votes were cast before the adapter existed.
    QCOMPARE(action->shortcut(), hasShortcut ? kSequence : QKeySequence());
    // The action follows the row's state, never beyond the rules above.
    row->getCreateVoter(this)->setVisible(true);
    row->getCreateVoter(this)->setEnabled(true);
    // After both votes are true again only the window context and the sub-menu decide. The
    // "disabled row" case therefore gains the shortcut here, while the case with context 0 still
    // has none.
    const bool usableShortcut = windowContext != 0 && !subMenu;
    QCOMPARE(action->shortcut(), usableShortcut ? kSequence : QKeySequence());
    row->getCreateVoter(this)->setVisible(false);
    QVERIFY(action->shortcut().isEmpty());
}

void tst_MenuAdapter::oneSequenceOnTwoRowsStaysUnambiguous()
{
    MenuModel model(nullptr, kMainWindow);
    MenuItem *first = addRow(model, QStringLiteral("First"));
    MenuItem *second = addRow(model, QStringLiteral("Second"));
    first->setShortcut(kSequence);
    second->setShortcut(kSequence);
    // Hidden before rendering, so that only the first row may pass its sequence on. Qt treats a
    // sequence held by two active actions as ambiguous and triggers neither.
    second->getCreateVoter(this)->setVisible(false);
    QMenu menu;
    new MenuAdapter(&model, &menu, -1);
    QSignalSpy firstTriggered(first, &MenuItem::triggered);
    QSignalSpy secondTriggered(second, &MenuItem::triggered);
    int holders = 0;
    const QList<QAction *> actions = menu.actions();
    // Each comparison adds 0 or 1, which counts the actions that hold the sequence.
    for (const QAction *action : actions)
        holders += action->shortcut() == kSequence;
    QCOMPARE(holders, 1);
    // The first row gives the sequence up before the second becomes visible, so the two are at no
    // point usable together.
    first->getCreateVoter(this)->setEnabled(false);
    second->getCreateVoter(this)->setVisible(true);
    QVERIFY(actions.at(0)->shortcut().isEmpty());
    QCOMPARE(actions.at(1)->shortcut(), kSequence);
}

void tst_MenuAdapter::setActionDetails_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<int>("shortcutContext");
    QTest::addColumn<QList<QKeySequence>>("shortcuts");
    const int provider = ItemType::EProviderAction;
    const int menuBar = ItemType::EMenuBarAction;
    // The sequence set on the row itself, expected wherever the adapter does not replace it.
    const QList<QKeySequence> own{kSequence};
    const int window = Qt::WindowShortcut;
    QTest::newRow("about") << provider << int(Providers::MenuActionId::ActionAbout)
                           << int(QAction::ApplicationSpecificRole) << false << window << own;
    QTest::newRow("emergency address")
        << provider << int(Providers::MenuActionId::ActionUpdateEmergencyAddress)
        << int(QAction::ApplicationSpecificRole) << false << window << own;
    // The row's own sequence gives way to the platform's bindings, which may be several or none.
    // That is why the column holds a list.
    QTest::newRow("preferences") << provider << int(Providers::MenuActionId::ActionPreferences)
                                 << int(QAction::PreferencesRole) << false
                                 << int(Qt::ApplicationShortcut)
                                 << QKeySequence::keyBindings(QKeySequence::Preferences);
    QTest::newRow("sort by last name")
        << provider << int(Providers::MenuActionId::ActionContactSortByLastName)
        << int(QAction::NoRole) << true << window << own;
    QTest::newRow("show profile photos")
        << provider << int(Providers::MenuActionId::ActionContactShowProfilePhotos)
        << int(QAction::NoRole) << true << window << own;
    // Like preferences, help takes the platform's bindings, but with Qt::WidgetShortcut, which
    // limits them to the focus being in the widget the action belongs to.
    QTest::newRow("help") << provider << int(Providers::MenuActionId::ActionHelp)
                          << int(QAction::NoRole) << false << int(Qt::WidgetShortcut)
                          << QKeySequence::keyBindings(QKeySequence::HelpContents);
    QTest::newRow("other provider action")
        << provider << int(Providers::MenuActionId::ActionSignOut) << int(QAction::NoRole) << false
        << window << own;
    QTest::newRow("quit") << menuBar << int(Utils::MenuBar::ActionId::EQuit)
                          << int(QAction::QuitRole) << false << int(Qt::WidgetShortcut) << own;
    QTest::newRow("sign out") << menuBar << int(Utils::MenuBar::ActionId::ESignOut)
                              << int(QAction::ApplicationSpecificRole) << false
                              << int(Qt::WidgetShortcut) << own;
    QTest::newRow("check for updates")
        << menuBar << int(Utils::MenuBar::ActionId::ECheckForUpdates)
        << int(QAction::ApplicationSpecificRole) << false << window << own;
    // TextHeuristicRole is the default of QAction, so this case and the plain row show a role that
    // was left as it was.
    QTest::newRow("copy") << menuBar << int(Utils::MenuBar::ActionId::ECopy)
                          << int(QAction::TextHeuristicRole) << false << window << own;
    QTest::newRow("other menu-bar action") << menuBar << int(Utils::MenuBar::ActionId::EZoom)
                                           << int(QAction::NoRole) << false << window << own;
    QTest::newRow("core action") << int(ItemType::EKelvoAction) << 4 << int(QAction::NoRole)
                                 << false << window << own;
    // EInvalid tells the test function to make the row with createMenuItem(), so that it carries
    // no type or id.
    QTest::newRow("row made without a layout item")
        << int(ItemType::EInvalid) << 0 << int(QAction::TextHeuristicRole) << false << window
        << own;
}

void tst_MenuAdapter::setActionDetails()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(int, role);
    QFETCH(bool, checkable);
    QFETCH(int, shortcutContext);
    QFETCH(QList<QKeySequence>, shortcuts);
    MenuModel model(nullptr, kMainWindow);
    MenuItem *row = type == ItemType::EInvalid
        ? model.createMenuItem(QStringLiteral("Plain"))
        : MenuItem::fromLayoutItem(LayoutItem(kMainWindow, ItemType::Value(type), id), &model);
    // Set for every case, so that a sequence replaced by the adapter can be told from one passed
    // through.
    row->setShortcut(kSequence);
    model.addMenuItem(row);
    QMenu menu;
    new MenuAdapter(&model, &menu, -1);
    QAction *action = menu.actions().first();
    QCOMPARE(int(action->menuRole()), role);
    QCOMPARE(action->isCheckable(), checkable);
    QCOMPARE(int(action->shortcutContext()), shortcutContext);
    QCOMPARE(action->shortcuts(), shortcuts);
}

void tst_MenuAdapter::replacingSubMenuRendersTheNewModel()
{
    MenuModel model(nullptr, kAllContexts);
    MenuItem *row = model.createMenuItem(QStringLiteral("Sub"));
    addRow(*row->getCreateMenuModel(false), QStringLiteral("Old"));
    model.addMenuItem(row);
    QMenu menu;
    new MenuAdapter(&model, &menu, -1);
    QAction *action = menu.actions().first();
    QPointer<QMenu> oldMenu = action->menu();
    // With true the existing sub-model is replaced. The new one is filled only afterwards, so the
    // adapter has to notice both the exchange and the rows that come later.
    MenuModel *newModel = row->getCreateMenuModel(true);
    addRow(*newModel, QStringLiteral("New"));
    QVERIFY(action->menu());
    QVERIFY(action->menu() != oldMenu);
    QCOMPARE(texts(*action->menu()), QStringList({"New"}));
    deleteLaterNow();
    // Null after the pending deletions, so the replaced menu is not left behind.
    QVERIFY(!oldMenu);
    // The sub-menu was exchanged on the existing row, with no second action added.
    QCOMPARE(menu.actions().size(), 1);
}

void tst_MenuAdapter::menuDestroyedBeforeModel()
{
    MenuModel model(nullptr, kAllContexts);
    MenuItem *row = model.createMenuItem(QStringLiteral("Sub"));
    addRow(*row->getCreateMenuModel(false), QStringLiteral("C"));
    model.addMenuItem(row);
    addRow(model, QStringLiteral("A"));
    auto *menu = new QMenu;
    QPointer<MenuAdapter> adapter = new MenuAdapter(&model, menu, -1);
    // The menu goes first while the model lives on. The changes below would reach deleted actions
    // if something still tried to render them.
    delete menu;
    // Starts after the deletion, so the final check covers only what the later changes log.
    LogCapture log;
    addRow(model, QStringLiteral("B"), 0);
    // The insertion made the order B, Sub, A, and this move makes it Sub, A, B.
    model.moveItem(0, 2);
    row->getCreateVoter(this)->setVisible(false);
    addRow(*row->getMenuModel(), QStringLiteral("D"));
    row->getCreateMenuModel(true);
    // Index 0 is the "Sub" row at this point, so row must not be used after this line.
    model.removeMenuItem(0);
    deleteLaterNow();
    // The adapter ends with its menu, without the test deleting it.
    QVERIFY(!adapter);
    model.clear();
    deleteLaterNow();
    QVERIFY(log.messages().isEmpty());
}

void tst_MenuAdapter::rowFormFollowsTheRowWithTheMenusAction()
{
    MenuItem row(QStringLiteral("Availa&bility"), nullptr, kAllContexts);
    QMenu menu;
    // Given a row in place of a model, the adapter treats the whole menu as that row: the menu's
    // own action takes the row's text and state, and the rows below it become the content.
    new MenuAdapter(&row, &menu, -1);
    // The row was made without a sub-model, so the adapter has created one.
    QVERIFY(row.getMenuModel());
    // The ampersand marks the mnemonic in Qt and has to arrive unchanged.
    QCOMPARE(menu.menuAction()->text(), QStringLiteral("Availa&bility"));
    addRow(*row.getMenuModel(), QStringLiteral("Busy"));
    QCOMPARE(texts(menu), QStringList({"Busy"}));
    row.setText(QStringLiteral("Other"));
    QCOMPARE(menu.menuAction()->text(), QStringLiteral("Other"));
    row.getCreateVoter(this)->setEnabled(false);
    QVERIFY(!menu.menuAction()->isEnabled());
}

void tst_MenuAdapter::menuBarGetsOneMenuPerTopRow()
{
    MenuModel model(nullptr, kMainWindow);
    for (const int id :
         {int(Utils::MenuBar::MenuId::EFileOrAppName), int(Utils::MenuBar::MenuId::EHelp)}) {
        // A row made from an EMenu layout item already has its sub-model, so getMenuModel() can be
        // used directly below.
        MenuItem *row
            = MenuItem::fromLayoutItem(LayoutItem(kMainWindow, ItemType::EMenu, id), &model);
        row->setText(QString::number(id));
        addRow(*row->getMenuModel(), QStringLiteral("Entry"));
        model.addMenuItem(row);
    }
    auto *menuBar = new QMenuBar;
    auto *adapter = new MenuAdapter(&model, menuBar, -1);
    const QList<QAction *> actions = menuBar->actions();
    QCOMPARE(actions.size(), 2);
    // The row's text is its id as a number, and EFileOrAppName is 65.
    QCOMPARE(actions.at(0)->text(), QStringLiteral("65"));
    QVERIFY(actions.at(1)->menu());
    QCOMPARE(texts(*actions.at(1)->menu()), QStringList({"Entry"}));
    // Content below a top row is still followed after rendering, unlike the top level itself,
    // which keeps its two menus below.
    addRow(*model.getItemAt(1)->getMenuModel(), QStringLiteral("Later"));
    QCOMPARE(texts(*actions.at(1)->menu()), QStringList({"Entry", "Later"}));
    // The top model itself is rendered once.
    addRow(model, QStringLiteral("Not followed"));
    QCOMPARE(menuBar->actions().size(), 2);
    // The adapter is deleted while the menu bar it was built for still exists.
    delete adapter;
    delete menuBar;
}

void tst_MenuAdapter::mirroredRowFollowsItsAction()
{
    QAction action(QStringLiteral("Action"));
    action.setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    MenuModel model(nullptr, kAllContexts);
    MenuItem *own = model.createMenuItem(QStringLiteral("Own"));
    // This row has a sequence before it is tied to the action and keeps it, while the row without
    // one takes over Ctrl+M.
    own->setShortcut(kSequence);
    new MenuItemAdapter(own, &action);
    MenuItem *plain = model.createMenuItem(QStringLiteral("Plain"));
    new MenuItemAdapter(plain, &action);
    QCOMPARE(own->getText(), QStringLiteral("Action"));
    QCOMPARE(own->getShortcut(false), kSequence);
    QCOMPARE(plain->getShortcut(false), QKeySequence(QStringLiteral("Ctrl+M")));
    // An empty text is not passed on, so the row keeps the last one it had.
    action.setText(QString());
    QCOMPARE(plain->getText(), QStringLiteral("Action"));
    action.setCheckable(true);
    action.setChecked(true);
    QVERIFY(plain->isCheckable());
    QVERIFY(plain->isChecked());
    // A vote for enabled does not outweigh the disabled action: the row is enabled only when the
    // action agrees.
    plain->getCreateVoter(this)->setEnabled(true);
    action.setEnabled(false);
    QVERIFY(!plain->isEnabled());
    action.setEnabled(true);
    action.setVisible(false);
    QVERIFY(!plain->isVisible());
    action.setVisible(true);
    QSignalSpy triggered(&action, &QAction::triggered);
    plain->trigger();
    // Two rows mirror this action, and triggering one of them triggers the action once, with no
    // echo from the other.
    QCOMPARE(triggered.count(), 1);
}

void tst_MenuAdapter::modelFilledFromMenu()
{
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    menu.addSeparator();
    QMenu *sub = menu.addMenu(QStringLiteral("Sub"));
    sub->addAction(QStringLiteral("Deep"));
    MenuModel model(nullptr, kAllContexts);
    // Fills the model with the top level only: the sub-menu becomes a row with its text but
    // without a model of its own.
    new MenuItemAdapter(&model, &menu);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.getItemAt(0)->getText(), QStringLiteral("One"));
    QVERIFY(model.getItemAt(1)->isSeparator());
    QCOMPARE(model.getItemAt(2)->getText(), QStringLiteral("Sub"));
    QVERIFY(!model.getItemAt(2)->getMenuModel());

    // In contrast to the adapter above, this call goes down into sub-menus. The result has no
    // parent, so the scoped pointer deletes it.
    QScopedPointer<MenuModel> tree(MenuModel::createModelFromQMenu(&menu, nullptr));
    QCOMPARE(tree->rowCount(), 3);
    QCOMPARE(tree->getItemAt(2)->getMenuModel()->getItemAt(0)->getText(), QStringLiteral("Deep"));
    QVERIFY(!tree->isEmpty(false));
}

void tst_MenuAdapter::refusedObjects()
{
    MenuModel model(nullptr, kAllContexts);
    addRow(model, QStringLiteral("A"));
    // Neither a QMenu nor a QMenuBar, so the adapter has nothing to render into and returns after
    // logging.
    QObject notAMenu;
    LogCapture log;
    new MenuAdapter(&model, &notAMenu, -1);
    QVERIFY(log.contains(
        "qobject_cast< QMenuBar * >( menuOrMenuBar ) failed. Returning from failed assertion"));
    // Emptied so that the next check cannot be met by a line from the first refusal.
    log.clear();
    new MenuItemAdapter(&model, nullptr);
    QVERIFY(log.contains("menu && menuModel failed. Returning from failed assertion"));
    // The refused adapter has neither cleared the model nor added to it.
    QCOMPARE(model.rowCount(), 1);
}

QTEST_MAIN(tst_MenuAdapter)
#include "tst_menu_adapter.moc"
