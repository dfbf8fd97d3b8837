/*
 * Tests menu rows and the models that hold them: how a row is made from a layout item, how votes
 * decide its visibility and enabled state, how a sub menu affects the row it hangs on, and who
 * owns which object. Rows come from MenuItem::fromLayoutItem, from a model's create and add
 * methods, or straight from the constructor. State is changed through a voter tied to a context
 * object and read back from the row. Signals are recorded in one list where their order matters,
 * and log output where a call must be refused.
 */
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/aggregation_voter.h"
#include "Utils/Menu/item_type.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/menu_id.h"
#include "Utils/MenuBar/window_context.h"

#include <quor/log_capture.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Quor::Core::Logging::LogCapture;
using Utils::Menu::LayoutItem;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using Utils::MenuBar::ItemType;
using Utils::MenuBar::MenuId;

namespace {

const unsigned kMainWindow = Utils::MenuBar::WindowContext::EMainWindow;

LayoutItem layoutItem(ItemType::Value type, int id)
{
    return LayoutItem(kMainWindow, type, id);
}

} // namespace

class tst_MenuItem : public QObject
{
    Q_OBJECT

private slots:
    void unallowedLayoutTypesGiveNoRow_data();
    void unallowedLayoutTypesGiveNoRow();
    void rowFromLayoutItemTakesItsFields();
    void labelRowStaysDisabled();
    void subMenuStateReachesRowByAppearance_data();
    void subMenuStateReachesRowByAppearance();
    void attachingAndDetachingSubMenuSignalsInOrder();
    void votersByContext();
    void triggerTogglesCheckableRowFirst();
    void deferredTriggerRunsLaterForEachEmission();
    void unchangedValuesAndNonPlainShortcutsEmitNothing();
    void replacedSubMenuIsDeletedOnlyWhenOwned();
    void destroyedRowLeavesItsModel();
};

void tst_MenuItem::unallowedLayoutTypesGiveNoRow_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("layout") << int(ItemType::ELayout);
    QTest::newRow("action group") << int(ItemType::EActionGroup);
    QTest::newRow("invalid") << int(ItemType::EInvalid);
}

void tst_MenuItem::unallowedLayoutTypesGiveNoRow()
{
    QFETCH(int, type);
    MenuModel model(nullptr, kMainWindow);
    LogCapture log;
    // The refused call returns null and logs the failed condition. That text quotes the checked
    // expression, so renaming a variable in it changes what has to be expected here.
    QVERIFY(!MenuItem::fromLayoutItem(layoutItem(ItemType::Value(type), 47), &model));
    QVERIFY(log.contains("!unallowedTypes.contains( item.getType() ) failed. Returning from failed "
                         "assertion with return value"));
    // Rows are children of their model, so this shows that none was created and left behind before
    // the type was refused.
    QVERIFY(model.findChildren<MenuItem *>().isEmpty());
}

void tst_MenuItem::rowFromLayoutItemTakesItsFields()
{
    MenuModel model(nullptr, kMainWindow);
    // The optional fields get values that differ from the defaults, and the visibility differs
    // from the window context, so a lost or swapped field would be noticed.
    const LayoutItem item(
        kMainWindow, ItemType::EMenuBarAction, 96, Utils::KeyboardShortcuts::sQuit,
        Utils::MenuBar::WindowContext::ECommsWindow, Utils::MenuBar::Context::ECommsActions);
    MenuItem *row = MenuItem::fromLayoutItem(item, &model);
    QVERIFY(row);
    QCOMPARE(row->parent(), &model);
    // The row is parented to the model but not inserted; a caller has to add it to make it appear.
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(row->getLayoutItemType(), ItemType::EMenuBarAction);
    QCOMPARE(row->getLayoutItemId(), 96u);
    QCOMPARE(row->getVisibilityContext(), unsigned(Utils::MenuBar::WindowContext::ECommsWindow));
    QCOMPARE(row->getContext(), Utils::MenuBar::Context::ECommsActions);
    QCOMPARE(row->getWindowContext(), kMainWindow);
    QCOMPARE(row->getShortcut(false),
             Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sQuit));
    QCOMPARE(row->getItemType(), int(Utils::Menu::ItemType::EPlain));
    QCOMPARE(row->getAppearance(), Utils::Menu::Appearance::EVisible);

    MenuItem *separator = MenuItem::fromLayoutItem(
        layoutItem(ItemType::ESeparator, LayoutItem::s_SeparatorId), &model);
    QVERIFY(separator->isSeparator());
    QCOMPARE(separator->getItemType(), int(Utils::Menu::ItemType::ESeparator));

    MenuItem *menu = MenuItem::fromLayoutItem(layoutItem(ItemType::EMenu, MenuId::EEdit), &model);
    // A row for a menu gets its sub model at once and is that model's parent.
    QVERIFY(menu->getMenuModel());
    QCOMPARE(menu->getMenuModel()->parent(), menu);
    QCOMPARE(menu->getItemType(), int(Utils::Menu::ItemType::EMenu));
}

void tst_MenuItem::labelRowStaysDisabled()
{
    MenuModel model(nullptr, kMainWindow);
    MenuItem *label = MenuItem::fromLayoutItem(layoutItem(ItemType::EText, 206), &model);
    QCOMPARE(label->getItemType(), int(Utils::Menu::ItemType::ELabel));
    QVERIFY(!label->isEnabled());
    // Tries both ways of enabling a row, a voter and the aggregator. The label must ignore them
    // while staying visible.
    label->getCreateVoter(this)->setEnabled(true);
    label->getAggregator()->setEnabledBySender(true, &model);
    QVERIFY(!label->isEnabled());
    QVERIFY(label->isVisible());
}

// Each sub-menu holds a label and one ordinary row that the test hides or
// disables.
void tst_MenuItem::subMenuStateReachesRowByAppearance_data()
{
    QTest::addColumn<int>("menuId");
    QTest::addColumn<bool>("hideEntry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    // How the entry's state carries over depends on the menu id. For "transfer to" a hidden entry
    // hides and disables the row, and a disabled entry merely disables it. For "groups" a hidden
    // entry leaves the row visible but disabled, and "calls" is not affected.
    QTest::newRow("transfer to, entry hidden")
        << int(MenuId::ETransferTo) << true << false << false;
    QTest::newRow("transfer to, entry disabled")
        << int(MenuId::ETransferTo) << false << true << false;
    QTest::newRow("groups, entry hidden") << int(MenuId::EGroups) << true << true << false;
    QTest::newRow("calls, entry hidden") << int(MenuId::ECalls) << true << true << true;
}

void tst_MenuItem::subMenuStateReachesRowByAppearance()
{
    QFETCH(int, menuId);
    QFETCH(bool, hideEntry);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    MenuModel model(nullptr, kMainWindow);
    MenuItem *row = MenuItem::fromLayoutItem(layoutItem(ItemType::EMenu, menuId), &model);
    MenuModel *subMenu = row->getMenuModel();
    // The label stays visible throughout, so a row that turns hidden or disabled shows that labels
    // do not count as entries.
    subMenu->addLabel(QStringLiteral("Title"));
    MenuItem *entry = subMenu->addMenuItem(subMenu->createMenuItem(QStringLiteral("Entry")));
    // Fixes the starting state, so the changes below can be put down to the entry's vote.
    QVERIFY(row->isVisible());
    QVERIFY(row->isEnabled());
    if (hideEntry)
        entry->getCreateVoter(this)->setVisible(false);
    else
        entry->getCreateVoter(this)->setEnabled(false);
    QCOMPARE(row->isVisible(), visible);
    QCOMPARE(row->isEnabled(), enabled);
    // Resets both votes whichever was cast above. The row has to recover from the signals alone,
    // without being built again.
    entry->getCreateVoter(this)->setVisible(true);
    entry->getCreateVoter(this)->setEnabled(true);
    QVERIFY(row->isVisible());
    QVERIFY(row->isEnabled());
}

void tst_MenuItem::attachingAndDetachingSubMenuSignalsInOrder()
{
    MenuItem row(QStringLiteral("Row"), nullptr, kMainWindow);
    const QKeySequence sequence(QStringLiteral("Ctrl+K"));
    // Set before the connections below, so its own signals do not get into the list.
    row.setShortcut(sequence);
    QStringList events;
    connect(&row, &MenuItem::itemTypeChanged, this,
            [&](int type) { events << QStringLiteral("type %1").arg(type); });
    connect(&row, &MenuItem::shortcutChanged, this,
            [&](const QKeySequence &s) { events << "shortcut " + s.toString(); });
    connect(&row, &MenuItem::shortcutTextChanged, this,
            [&](const QString &text) { events << "text " + text; });
    connect(&row, &MenuItem::menuModelAboutToChange, this,
            [&](MenuModel *, MenuModel *) { events << QStringLiteral("about to change"); });
    connect(&row, &MenuItem::menuModelChanged, this,
            [&](MenuModel *) { events << QStringLiteral("changed"); });

    MenuModel *subMenu = row.getCreateMenuModel(false);
    // The type changes first and the shortcut is cleared before the model change is announced.
    // Receivers of "about to change" thus already see a menu row.
    QCOMPARE(events, QStringList({"type 3", "shortcut ", "text ", "about to change", "changed"}));
    // With false the shortcut in effect is returned, empty while a sub menu is attached; with true
    // the stored one, which is kept for later.
    QCOMPARE(row.getShortcut(false), QKeySequence());
    QCOMPARE(row.getShortcut(true), sequence);
    // A second call hands back the existing model instead of making another.
    QCOMPARE(row.getCreateMenuModel(false), subMenu);

    events.clear();
    row.setMenuModel(nullptr);
    // Detaching runs the same order of signals and brings the stored Ctrl+K back.
    QCOMPARE(
        events,
        QStringList({"type 0", "shortcut Ctrl+K", "text Ctrl+K", "about to change", "changed"}));
}

void tst_MenuItem::votersByContext()
{
    MenuItem row(nullptr, kMainWindow);
    QObject first;
    QObject second;
    LogCapture log;
    // A null context is refused with a log message, since votes are kept apart by context object.
    QVERIFY(!row.getCreateVoter(nullptr));
    QVERIFY(log.contains("context failed. Returning from failed assertion with return value"));
    Utils::AggregationVoter *voter = row.getCreateVoter(&first);
    // The same context gets the same voter again, so a later call changes its earlier vote instead
    // of adding one.
    QCOMPARE(row.getCreateVoter(&first), voter);
    QVERIFY(row.getCreateVoter(&second) != voter);
    QVERIFY(row.isVisible());
    QSignalSpy visibleChanged(&row, &MenuItem::isVisibleChanged);
    voter->setVisible(false);
    QVERIFY(!row.isVisible());
    QCOMPARE(visibleChanged.count(), 1);
    QCOMPARE(visibleChanged.at(0).at(0).toBool(), false);
    // A vote for visible does not outweigh the other context's vote for hidden. The row returns
    // when that voter changes its mind.
    row.getCreateVoter(&second)->setVisible(true);
    QVERIFY(!row.isVisible());
    voter->setVisible(true);
    QVERIFY(row.isVisible());
}

void tst_MenuItem::triggerTogglesCheckableRowFirst()
{
    MenuItem row(nullptr, kMainWindow);
    QStringList events;
    connect(&row, &MenuItem::isCheckedChanged, this,
            [&](bool checked) { events << QStringLiteral("checked %1").arg(checked); });
    connect(&row, &MenuItem::triggered, this,
            [&](bool checked) { events << QStringLiteral("triggered %1").arg(checked); });
    row.trigger();
    // A row that is not checkable emits no check change and passes false.
    QCOMPARE(events, QStringList({"triggered 0"}));
    events.clear();
    row.setIsCheckable(true);
    row.trigger();
    // The state flips before triggered is emitted, so receivers get the new value both as the
    // argument and from the row.
    QCOMPARE(events, QStringList({"checked 1", "triggered 1"}));
}

void tst_MenuItem::deferredTriggerRunsLaterForEachEmission()
{
    MenuItem row(nullptr, kMainWindow);
    QSignalSpy triggered(&row, &MenuItem::triggered);
    emit row.deferredTrigger();
    emit row.deferredTrigger();
    // Nothing has run yet: the emissions wait in the event queue. Processing events then delivers
    // both, so two requests are not merged into one.
    QCOMPARE(triggered.count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(triggered.count(), 2);
}

void tst_MenuItem::unchangedValuesAndNonPlainShortcutsEmitNothing()
{
    MenuModel model(nullptr, kMainWindow);
    MenuItem *row = model.createMenuItem(QStringLiteral("Row"));
    // Sets the values before the spies exist, so the repeated setters below are the sole source of
    // possible signals.
    row->setIsCheckable(true);
    row->setIconSource(QStringLiteral("icons/a.svg"));
    QSignalSpy text(row, &MenuItem::textChanged);
    QSignalSpy checkable(row, &MenuItem::isCheckableChanged);
    QSignalSpy icon(row, &MenuItem::iconSourceChanged);
    row->setText(QStringLiteral("Row"));
    row->setIsCheckable(true);
    row->setIconSource(QStringLiteral("icons/a.svg"));
    QCOMPARE(text.count() + checkable.count() + icon.count(), 0);

    MenuItem *separator = model.addSeparator();
    MenuItem *label = model.addLabel(QStringLiteral("Label"));
    for (MenuItem *item : {separator, label}) {
        QSignalSpy shortcut(item, &MenuItem::shortcutChanged);
        QSignalSpy shortcutText(item, &MenuItem::shortcutTextChanged);
        item->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
        QCOMPARE(shortcut.count() + shortcutText.count(), 0);
        // The shortcut is stored even though separators and labels announce no change.
        QCOMPARE(item->getShortcut(false), QKeySequence(QStringLiteral("Ctrl+L")));
    }
}

void tst_MenuItem::replacedSubMenuIsDeletedOnlyWhenOwned()
{
    MenuItem row(nullptr, kMainWindow);
    // QPointer turns null when the model is destroyed, which lets the test observe the deletion.
    QPointer<MenuModel> own = row.getCreateMenuModel(false);
    MenuModel foreign(nullptr, kMainWindow);
    row.setMenuModel(&foreign);
    QCOMPARE(row.getMenuModel(), &foreign);
    // The replaced model is still alive here, because the row deletes it later through the event
    // queue. Code that still uses it during the switch depends on that.
    QVERIFY(own);
    // Delivers the pending deletions explicitly, as the test does not return to an event loop in
    // between.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!own);
    // With true the row drops the model it does not own and makes its own. The foreign one lives
    // on the stack, so deleting it would be an error; its missing parent shows that the row did
    // not adopt it.
    row.getCreateMenuModel(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(foreign.parent(), nullptr);
    QVERIFY(row.getMenuModel() != &foreign);
}

void tst_MenuItem::destroyedRowLeavesItsModel()
{
    MenuModel model(nullptr, kMainWindow);
    MenuItem *row = model.createMenuItem(QStringLiteral("Twice"));
    // The row is inserted twice with another between, giving the order Twice, Other, Twice and a
    // count of 3.
    model.addMenuItem(row);
    model.addMenuItem(model.createMenuItem(QStringLiteral("Other")));
    model.addMenuItem(row);
    QSignalSpy countChanged(&model, &MenuModel::countChanged);
    // Deleting the row must clear both places, or the model would keep a dangling pointer. The
    // count falls from 3 to 1 with one signal for each place.
    delete row;
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(countChanged.count(), 2);
    QCOMPARE(model.getItemAt(0)->getText(), QStringLiteral("Other"));
}

QTEST_MAIN(tst_MenuItem)
#include "tst_menu_item.moc"
