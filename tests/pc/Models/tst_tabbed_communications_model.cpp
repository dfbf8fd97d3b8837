/*
 * Checks how a tab model orders its tabs, picks the active one and signals changes, with web tabs
 * as the only contents. Two helpers turn the model's state into short strings, so "cba" means
 * three rows from first to last, and the cases compare these strings after adding, removing,
 * moving or dragging. Tabs owns the tab objects and the model gets plain pointers to them. Since
 * each case declares the model first, the tabs are destroyed while the model still exists.
 */
#include "Models/tabbed_communications_model.h"
#include "Utils/Communications/web_tab_data.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>
#include <vector>

using Models::TabbedCommunicationsModel;
using Utils::CommsUIDefs;
using Utils::WebTabData;

namespace {

// Web tabs named by their addresses "a", "b", ...
struct Tabs
{
    explicit Tabs(int count)
    {
        for (int i = 0; i < count; ++i)
            tabs.push_back(std::make_unique<WebTabData>(QString(QChar('a' + i)), nullptr));
    }
    // Lends the pointer without giving up ownership. A bad index throws, because at() checks the
    // range.
    WebTabData *operator[](int i) const { return tabs.at(i).get(); }

    std::vector<std::unique_ptr<WebTabData>> tabs;
};

QString order(const TabbedCommunicationsModel &model)
{
    QString result;
    // The cast result is used unchecked, so this helper needs a model whose rows all hold web
    // tabs.
    for (int row = 0; row < model.rowCount(); ++row)
        result += qobject_cast<WebTabData *>(model.index(row)
                                                 .data(TabbedCommunicationsModel::WebTabDataRole)
                                                 .value<QObject *>())
                      ->getUrl();
    return result;
}

// Collects the letter of every tab flagged active rather than stopping at the first. Comparing
// with a single letter therefore also proves that no second tab is active; no active tab gives an
// empty string.
QString active(const TabbedCommunicationsModel &model)
{
    QString result;
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row)
                .data(TabbedCommunicationsModel::TabDataRole)
                .value<QObject *>()
                ->property("isActiveTab")
                .toBool())
            result += order(model).at(row);
    // Addresses are one character long, so the character at position row in order() belongs to the
    // tab in that row.
    return result;
}

// Appends a, b, c ... at the end; the last is current.
void fill(TabbedCommunicationsModel &model, const Tabs &tabs)
{
    // rowCount() is read again for each tab, so the insertion row grows 0, 1, 2 and the order
    // stays alphabetical.
    for (const auto &tab : tabs.tabs)
        model.addTab(tab.get(), model.rowCount());
}

} // namespace

class tst_TabbedCommunicationsModel : public QObject
{
    Q_OBJECT

private slots:
    void addingTabsReportsCountAndCurrent();
    void removingTabs_data();
    void removingTabs();
    void moves_data();
    void moves();
    void webTabRoles();
    void showModeMovesTabsInAndOut();
    void closeActiveTab();
    void dragReordersTabs();
};

void tst_TabbedCommunicationsModel::addingTabsReportsCountAndCurrent()
{
    TabbedCommunicationsModel model(nullptr);
    Tabs tabs(3);
    // The spies must exist before the first insertion, or its signals would go unrecorded.
    QSignalSpy count(&model, &TabbedCommunicationsModel::countChanged);
    QSignalSpy sessions(&model, &TabbedCommunicationsModel::hasSessionsChanged);
    QSignalSpy two(&model, &TabbedCommunicationsModel::hasTwoOrMoreTabs);

    model.addTab(tabs[0], 0);
    // takeFirst() also removes the record, so the later counts see only signals that came after
    // this point.
    QCOMPARE(count.takeFirst().at(0).toInt(), 1);
    QCOMPARE(sessions.takeFirst().at(0).toBool(), true);
    QCOMPARE(two.count(), 0);
    QCOMPARE(active(model), QStringLiteral("a"));

    model.addTab(tabs[1], 0);
    // Going from one tab to two crosses the threshold and is reported once; the third tab below
    // does not report it again.
    QCOMPARE(two.takeFirst().at(0).toBool(), true);
    model.addTab(tabs[2], 0);
    QCOMPARE(sessions.count(), 0);
    QCOMPARE(two.count(), 0);
    // These are the second and third insertions; the record of the first was taken above.
    QCOMPARE(count.count(), 2);
    // Inserting at row 0 pushes the others down: "a", "ba", "cba". The newest tab is the active
    // one.
    QCOMPARE(order(model), QStringLiteral("cba"));
    QCOMPARE(active(model), QStringLiteral("c"));

    // A tab already in the model is not added twice, nor moved to the requested row, and the count
    // signal stays silent.
    model.addTab(tabs[0], 0);
    QCOMPARE(order(model), QStringLiteral("cba"));
    QCOMPARE(count.count(), 2);
    QCOMPARE(model.property("count").toInt(), 3);
    QCOMPARE(model.findTabById(tabs[1]->getUuid()), tabs[1]);
    QVERIFY(!model.findTabById(QUuid::createUuid()));
}

void tst_TabbedCommunicationsModel::removingTabs_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("activeLeft");
    // Removing b from "abc" while it is current hands the active state to a, the tab before it.
    QTest::newRow("active of three") << 1 << 1 << "ac"
                                     << "a";
    // Removing a shifts c from row 2 to row 1. It must stay active, so the current index has to
    // follow the tab, not the row number.
    QTest::newRow("inactive") << 2 << 0 << "bc"
                              << "c";
}

void tst_TabbedCommunicationsModel::removingTabs()
{
    QFETCH(int, current);
    QFETCH(int, removed);
    QFETCH(QString, left);
    QFETCH(QString, activeLeft);
    TabbedCommunicationsModel model(nullptr);
    Tabs tabs(3);
    fill(model, tabs);
    // fill() leaves c current, so the row under test is selected before the removal.
    model.setCurrentIndex(current);
    model.removeTab(tabs[removed]);
    QCOMPARE(order(model), left);
    QCOMPARE(active(model), activeLeft);
}

void tst_TabbedCommunicationsModel::moves_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("result");
    // Target -1: none.
    QTest::newRow("before none: to the end") << "before" << 0 << -1 << "bcda";
    // b already stands directly before c.
    QTest::newRow("before the next row: nothing") << "before" << 1 << 2 << "abcd";
    // d leaves row 3 and takes the place of b in row 1, which pushes b and c down.
    QTest::newRow("before an earlier row") << "before" << 3 << 1 << "adbc";
    // Taking a out first moves c up to row 1, so a lands in row 2 and not in row 3.
    QTest::newRow("after a later row") << "after" << 0 << 2 << "bcad";
    QTest::newRow("after itself") << "after" << 1 << 1 << "abcd";
    // A missing target means the end for "before" but no move at all for "after".
    QTest::newRow("after none: nothing") << "after" << 1 << -1 << "abcd";
    QTest::newRow("current and first") << "current" << 2 << -1 << "cabd";
}

void tst_TabbedCommunicationsModel::moves()
{
    QFETCH(QString, operation);
    QFETCH(int, tab);
    QFETCH(int, target);
    QFETCH(QString, result);
    TabbedCommunicationsModel model(nullptr);
    Tabs tabs(4);
    fill(model, tabs);
    // The -1 must become a null pointer before indexing, because Tabs would throw on it.
    WebTabData *targetTab = target < 0 ? nullptr : tabs[target];
    if (operation == QLatin1String("before"))
        model.moveBefore(tabs[tab], targetTab);
    else if (operation == QLatin1String("after"))
        model.moveAfter(tabs[tab], targetTab);
    else
        model.setCurrentTab(tabs[tab], true);
    QCOMPARE(order(model), result);
    // fill() left d active, so finding c here shows that the call changed the active tab as well
    // as the order.
    if (operation == QLatin1String("current"))
        QCOMPARE(active(model), QStringLiteral("c"));
}

void tst_TabbedCommunicationsModel::webTabRoles()
{
    TabbedCommunicationsModel model(nullptr);
    Tabs tabs(1);
    fill(model, tabs);
    const QModelIndex index = model.index(0);
    QCOMPARE(index.data(TabbedCommunicationsModel::ItemTypeRole).toInt(),
             int(TabbedCommunicationsModel::WebTab));
    // A web tab carries neither session nor creation data, so both roles give a null object.
    QVERIFY(!index.data(TabbedCommunicationsModel::CommsSessionUiDataRole).value<QObject *>());
    QVERIFY(!index.data(TabbedCommunicationsModel::CreationUiDataRole).value<QObject *>());
    QCOMPARE(index.data(TabbedCommunicationsModel::WebTabDataRole).value<QObject *>(), tabs[0]);
    // Row 1 is past the single tab and yields an invalid variant.
    QVERIFY(!model.index(1).data(TabbedCommunicationsModel::TabDataRole).isValid());
    const QHash<int, QByteArray> names = model.roleNames();
    // The role numbers are written out instead of taken from the enum, so a shift in the enum's
    // values makes this fail.
    QCOMPARE(names.value(317), QByteArray("itemType"));
    QCOMPARE(names.value(367), QByteArray("tabData"));
    QCOMPARE(names.value(368), QByteArray("commsSessionUiData"));
    QCOMPARE(names.value(369), QByteArray("creationUiData"));
    QCOMPARE(names.value(370), QByteArray("webTabData"));
    QVERIFY(tabs[0]->iconPath().isEmpty());
}

void tst_TabbedCommunicationsModel::showModeMovesTabsInAndOut()
{
    TabbedCommunicationsModel model(nullptr);
    Tabs tabs(2);
    // The tabs drive the model through this connection; the test itself adds or removes nothing
    // directly.
    for (const auto &tab : tabs.tabs)
        connect(tab.get(), &Utils::TabData::uiShowModeChanged, &model,
                &TabbedCommunicationsModel::onUiShowModeChanged);
    tabs[0]->setUiShowMode(CommsUIDefs::ShownInTab);
    tabs[1]->setUiShowMode(CommsUIDefs::ShownInTab);
    // A tab that becomes shown in a tab goes to the front and becomes active, hence b before a.
    QCOMPARE(order(model), QStringLiteral("ba"));
    QCOMPARE(active(model), QStringLiteral("b"));
    QSignalSpy sessions(&model, &TabbedCommunicationsModel::hasSessionsChanged);
    tabs[1]->setUiShowMode(CommsUIDefs::ShownInWindow);
    QCOMPARE(order(model), QStringLiteral("a"));
    QCOMPARE(active(model), QStringLiteral("a"));
    tabs[0]->setUiShowMode(CommsUIDefs::NoUiShown);
    QCOMPARE(model.rowCount(), 0);
    // Moving b to a window left one tab, so only the removal of the last tab reports the change.
    QCOMPARE(sessions.count(), 1);
    QCOMPARE(sessions.first().at(0).toBool(), false);
}

void tst_TabbedCommunicationsModel::closeActiveTab()
{
    TabbedCommunicationsModel model(nullptr);
    Tabs tabs(2);
    QSignalSpy closedA(tabs[0], &Utils::TabData::closeTab);
    QSignalSpy closedB(tabs[1], &Utils::TabData::closeTab);
    // With no tabs this must simply do nothing.
    model.closeActiveTab();
    fill(model, tabs);
    // Clears the flag on the tab itself, so the model has rows but no active tab, and closing must
    // not signal either tab.
    tabs[1]->setIsActiveTab(false);
    model.closeActiveTab();
    QCOMPARE(closedA.count() + closedB.count(), 0);
    model.setCurrentIndex(0);
    model.closeActiveTab();
    // Closing is observed as a signal of the active tab, and b must not receive it.
    QCOMPARE(closedA.count(), 1);
    QCOMPARE(closedB.count(), 0);
}

void tst_TabbedCommunicationsModel::dragReordersTabs()
{
    TabbedCommunicationsModel model(nullptr);
    Tabs tabs(3);
    fill(model, tabs);
    // Without a dragged tab the order stays as it is.
    model.finalizeDrag();
    QCOMPARE(order(model), QStringLiteral("abc"));

    model.setDraggedTabData(tabs[0]);
    // With false the tab lands after the target: a dropped on c turns "abc" into "bca".
    model.setDragTargetTabData(tabs[2], false);
    QCOMPARE(model.getDraggedTabData(), tabs[0]);
    model.finalizeDrag();
    QCOMPARE(order(model), QStringLiteral("bca"));
    // Finishing a drag forgets the dragged tab, so the next drag has to set it again.
    QVERIFY(!model.getDraggedTabData());

    // Dropped on the left half of a tab, from the event loop.
    model.setDraggedTabData(tabs[0]);
    model.setDragTargetTabData(tabs[1], true);
    model.finalizeDragAsync();
    // The asynchronous variant must not have moved anything yet; QTRY_COMPARE then runs the event
    // loop until the move has happened.
    QCOMPARE(order(model), QStringLiteral("bca"));
    QTRY_COMPARE(order(model), QStringLiteral("abc"));

    // Dropped on free space: to the end.
    model.setDraggedTabData(tabs[0]);
    model.setDragTargetTabData(nullptr, false);
    model.finalizeDrag();
    QCOMPARE(order(model), QStringLiteral("bca"));
}

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(tst_TabbedCommunicationsModel)

#include "tst_tabbed_communications_model.moc"
