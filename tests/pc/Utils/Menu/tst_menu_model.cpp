/*
 * Tests how a menu model keeps its rows, hides needless separators and reports its own state,
 * using real models and items with no view attached. fill() turns a pattern string into rows and
 * returns the separators, whose visibility shown() reads back as digits; texts() reads back the
 * row order. Rows and labels are hidden through voters made for a context object, here the test
 * object. Separator visibility settles on a later event loop turn, so those checks poll, while
 * row, count and state changes are checked straight after the call.
 */
#include "Utils/Menu/aggregation_voter.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/window_context.h"

#include <quor/log_capture.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Quor::Core::Logging::LogCapture;
using Utils::Menu::LayoutItem;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using Utils::MenuBar::ItemType;

namespace {

const unsigned kAllContexts = static_cast<unsigned>(Utils::MenuBar::WindowContext::EAllContexts);

// One character per row: 'A' a visible row, 'a' a hidden row, 'L' a visible
// label, 'l' a hidden label, '|' a separator.
QList<MenuItem *> fill(MenuModel &model, const QString &pattern, QObject *voterContext)
{
    // Separators come back in row order, so the n-th digit of shown() belongs to the n-th '|' of
    // the pattern.
    QList<MenuItem *> separators;
    for (const QChar c : pattern) {
        if (c == '|') {
            separators << model.addSeparator();
            continue;
        }
        // The row's text is its own pattern character with its case kept, so "Ab" gives the texts
        // A and b; a label gets a fixed text instead.
        MenuItem *row = c.toUpper() == 'L' ? model.addLabel(QStringLiteral("label"))
                                           : model.addMenuItem(model.createMenuItem(QString(c)));
        // The hiding vote belongs to voterContext, so a test that passes the same object to
        // getCreateVoter() later can change that vote.
        if (c.isLower())
            row->getCreateVoter(voterContext)->setVisible(false);
    }
    return separators;
}

QString shown(const QList<MenuItem *> &separators)
{
    QString result;
    for (const MenuItem *separator : separators)
        result += separator->isVisible() ? '1' : '0';
    return result;
}

QStringList texts(const MenuModel &model)
{
    QStringList result;
    for (const MenuItem *item : model.getItems())
        result << item->getText();
    return result;
}

} // namespace

class tst_MenuModel : public QObject
{
    Q_OBJECT

private slots:
    void newModelIsEmptyDisabledAndHidden();
    // QtTest runs a slot ending in _data first, then the slot of the same name once per row of its
    // table.
    void insertionIndex_data();
    void insertionIndex();
    void separatorVisibility_data();
    void separatorVisibility();
    void separatorFollowsNeighbourVisibilityLater();
    void labelsAndSeparatorsMakeNoState();
    void moveItem_data();
    void moveItem();
    void removingSharedRowKeepsIt();
    void clearResetsOnce();
    void roleAndItemAccess();
    void triggersOfSubMenusAreForwarded();
    void indexOfItemType();
    void removingOutOfRangeIsRefused();
};

void tst_MenuModel::newModelIsEmptyDisabledAndHidden()
{
    MenuModel model(nullptr, kAllContexts);
    QCOMPARE(model.property("count").toInt(), 0);
    QVERIFY(!model.getVoter()->isEnabled());
    QVERIFY(!model.getVoter()->isVisible());
    model.addMenuItem(model.createMenuItem(QStringLiteral("A")));
    // No event loop turn lies between the insertion and these checks: the model's own voter has to
    // follow its first row at once.
    QVERIFY(model.getVoter()->isEnabled());
    QVERIFY(model.getVoter()->isVisible());
}

void tst_MenuModel::insertionIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("-1 appends") << -1 << QStringList({"A", "B", "X"});
    // With two rows the end is index 2, so 7 is five past it; such an index appends instead of
    // being refused.
    QTest::newRow("five past the end appends") << 7 << QStringList({"A", "B", "X"});
    QTest::newRow("0 prepends") << 0 << QStringList({"X", "A", "B"});
    QTest::newRow("1 inserts between") << 1 << QStringList({"A", "X", "B"});
}

void tst_MenuModel::insertionIndex()
{
    QFETCH(int, index);
    QFETCH(QStringList, expected);
    MenuModel model(nullptr, kAllContexts);
    fill(model, QStringLiteral("AB"), this);
    QCOMPARE(model.addMenuItem(model.createMenuItem(QStringLiteral("X")), index)->getText(),
             QStringLiteral("X"));
    QCOMPARE(texts(model), expected);
}

void tst_MenuModel::separatorVisibility_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("separatorsShown");
    // The leading separator has nothing above it, the doubled pair keeps its first, and the
    // trailing one has nothing below: 0, 1, 0, 0.
    QTest::newRow("leading, doubled and trailing") << "|A||B|"
                                                   << "0100";
    QTest::newRow("between two groups") << "A|B"
                                        << "1";
    QTest::newRow("before a hidden row only") << "A|a"
                                              << "0";
    QTest::newRow("after a hidden row only") << "a|A"
                                             << "0";
    // The hidden row does not part the two separators, so they count as doubled: the first stays
    // and the second goes.
    QTest::newRow("a hidden row between two separators") << "A|a|B"
                                                         << "10";
    QTest::newRow("labels are neighbours") << "L|L"
                                           << "1";
    QTest::newRow("a hidden label is none") << "l|A"
                                            << "0";
    QTest::newRow("only separators") << "||"
                                     << "00";
}

void tst_MenuModel::separatorVisibility()
{
    QFETCH(QString, rows);
    QFETCH(QString, separatorsShown);
    MenuModel model(nullptr, kAllContexts);
    const QList<MenuItem *> separators = fill(model, rows, this);
    // The pass runs on a later turn of the event loop, never inside a change.
    QCOMPARE(shown(separators), QString(separators.size(), '1'));
    // Polling runs the event loop, which lets the pending pass hide what is not needed.
    QTRY_COMPARE(shown(separators), separatorsShown);
}

void tst_MenuModel::separatorFollowsNeighbourVisibilityLater()
{
    MenuModel model(nullptr, kAllContexts);
    const QList<MenuItem *> separators = fill(model, QStringLiteral("A|b"), this);
    // Waits for the first pass to finish, so that the change below has to start a pass of its own.
    QTRY_COMPARE(shown(separators), QStringLiteral("0"));
    // Row 2 is the 'b', after 'A' at 0 and the separator at 1. The context is the one fill() used,
    // so this changes the vote that hid the row.
    model.getItemAt(2)->getCreateVoter(this)->setVisible(true);
    QCOMPARE(shown(separators), QStringLiteral("0"));
    QTRY_COMPARE(shown(separators), QStringLiteral("1"));
    // Another voter can hide a separator the model shows.
    separators.first()->getCreateVoter(this)->setVisible(false);
    // This vote counts at once, without waiting for a pass, and although the model itself wants
    // the separator shown.
    QVERIFY(!separators.first()->isVisible());
}

void tst_MenuModel::labelsAndSeparatorsMakeNoState()
{
    MenuModel model(nullptr, kAllContexts);
    fill(model, QStringLiteral("L|L"), this);
    QVERIFY(!model.getVoter()->isEnabled());
    QVERIFY(!model.getVoter()->isVisible());
    // The argument decides whether such rows count as content: with false a model of two labels
    // and a separator is empty, with true it is not.
    QVERIFY(model.isEmpty(false));
    QVERIFY(!model.isEmpty(true));
    MenuItem *label = model.getItemAt(0);
    QCOMPARE(label->getItemType(), 1);
    QCOMPARE(label->getText(), QStringLiteral("label"));
    QVERIFY(!label->isEnabled());
}

void tst_MenuModel::moveItem_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The destination row of rowsMoved, or -1 when no signal is expected. Qt counts it before the
    // row is taken out, so moving down from 0 to 2 announces 3, while moving up from 2 to 0
    // announces 0.
    QTest::addColumn<int>("announced");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("error");
    QTest::newRow("down") << 0 << 2 << 3 << QStringList({"B", "C", "A"}) << QString();
    QTest::newRow("up") << 2 << 0 << 0 << QStringList({"C", "A", "B"}) << QString();
    QTest::newRow("one down") << 0 << 1 << 2 << QStringList({"B", "A", "C"}) << QString();
    // Moving a row onto itself is neither a move nor an error: no signal and an empty log.
    QTest::newRow("in place") << 1 << 1 << -1 << QStringList({"A", "B", "C"}) << QString();
    QTest::newRow("source out of range")
        << -1 << 0 << -1 << QStringList({"A", "B", "C"})
        << "fromIndex >= 0 && fromIndex < rowCount() failed. Returning from failed assertion";
    QTest::newRow("target out of range")
        << 0 << 3 << -1 << QStringList({"A", "B", "C"})
        << "toIndex >= 0 && toIndex < rowCount() failed. Returning from failed assertion";
}

void tst_MenuModel::moveItem()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, announced);
    QFETCH(QStringList, expected);
    QFETCH(QString, error);
    MenuModel model(nullptr, kAllContexts);
    fill(model, QStringLiteral("ABC"), this);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy countChanged(&model, &MenuModel::countChanged);
    LogCapture log;
    model.moveItem(from, to);
    QCOMPARE(texts(model), expected);
    QCOMPARE(moved.count(), announced < 0 ? 0 : 1);
    // Argument 4 is the destination row, after source parent, first row, last row and destination
    // parent.
    if (announced >= 0)
        QCOMPARE(moved.at(0).at(4).toInt(), announced);
    QCOMPARE(countChanged.count(), 0);
    QCOMPARE(error.isEmpty(), log.messages().isEmpty());
    if (!error.isEmpty())
        QVERIFY(log.contains(error));
}

void tst_MenuModel::removingSharedRowKeepsIt()
{
    MenuModel model(nullptr, kAllContexts);
    MenuItem *shared = model.createMenuItem(QStringLiteral("S"));
    model.addMenuItem(shared);
    // The same item now fills two rows, so the model may delete it only with the second removal.
    model.addMenuItem(shared);
    QSignalSpy triggered(&model, &MenuModel::triggered);
    model.removeMenuItem(0);
    // A deferred deletion takes effect when its event is delivered. Delivering it by hand here
    // would expose an item deleted too early, before it is used below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(model.rowCount(), 1);
    shared->trigger();
    // One signal, not two or none: taking out one of the rows must neither cut the item off nor
    // leave it connected twice.
    QCOMPARE(triggered.count(), 1);
    QPointer<MenuItem> guard(shared);
    model.removeMenuItem(shared);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QCOMPARE(triggered.count(), 1);
}

void tst_MenuModel::clearResetsOnce()
{
    MenuModel model(nullptr, kAllContexts);
    fill(model, QStringLiteral("A|B"), this);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy countChanged(&model, &MenuModel::countChanged);
    model.clear();
    // Views see one reset instead of a removal per row, and the count is announced once with its
    // final value, 0.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(countChanged.at(0).at(0).toInt(), 0);
    QVERIFY(!model.getVoter()->isVisible());
}

void tst_MenuModel::roleAndItemAccess()
{
    MenuModel model(nullptr, kAllContexts);
    MenuItem *row = model.addMenuItem(model.createMenuItem(QStringLiteral("A")));
    // The map is compared as a whole, so Qt's default role names must not be in it.
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "menuItem"}}));
    const QVariant value = model.data(model.index(0), 257);
    QCOMPARE(QByteArray(value.typeName()), QByteArray("Utils::Menu::MenuItem*"));
    QCOMPARE(value.value<MenuItem *>(), row);
    QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    LogCapture log;
    // Asking for a row out of range is allowed: with one row, both -1 and 1 give null and log
    // nothing, unlike adding null below.
    QVERIFY(!model.getItemAt(-1));
    QVERIFY(!model.getItemAt(1));
    QVERIFY(log.messages().isEmpty());
    QVERIFY(!model.addMenuItem(nullptr));
    QVERIFY(log.contains("item failed. Returning from failed assertion with return value"));
}

void tst_MenuModel::triggersOfSubMenusAreForwarded()
{
    MenuModel model(nullptr, kAllContexts);
    MenuItem *parentRow = model.createMenuItem(QStringLiteral("Menu"));
    // The submenu and its leaf exist before the parent row is added, so adding that row has to
    // take in what is already below it.
    MenuModel *subMenu = parentRow->getCreateMenuModel(false);
    MenuItem *leaf = subMenu->addMenuItem(subMenu->createMenuItem(QStringLiteral("Leaf")));
    model.addMenuItem(parentRow);
    MenuItem *top = model.addMenuItem(model.createMenuItem(QStringLiteral("Top")));
    QSignalSpy triggered(&model, &MenuModel::triggered);
    leaf->trigger();
    top->trigger();
    // Triggering a separator is not passed on, hence two signals for three triggers.
    model.addSeparator()->trigger();
    QCOMPARE(triggered.count(), 2);
    QCOMPARE(triggered.at(0).at(0).value<MenuItem *>(), leaf);
    QCOMPARE(triggered.at(1).at(0).value<MenuItem *>(), top);
}

void tst_MenuModel::indexOfItemType()
{
    MenuModel model(nullptr, kAllContexts);
    const LayoutItem separator(kAllContexts, ItemType::ESeparator, LayoutItem::s_SeparatorId);
    model.addMenuItem(model.createMenuItem(QStringLiteral("A")));
    model.addMenuItem(MenuItem::fromLayoutItem(separator, &model));
    model.addMenuItem(model.createMenuItem(QStringLiteral("B")));
    model.addMenuItem(MenuItem::fromLayoutItem(separator, &model));
    // The third argument is the row the search starts at, while the result still counts from the
    // top. Separators stand at 1 and 3, so starting at 2 gives 3 and starting at 4 gives -1.
    QCOMPARE(model.indexOfItemType(ItemType::ESeparator, LayoutItem::s_SeparatorId, 0), 1);
    QCOMPARE(model.indexOfItemType(ItemType::ESeparator, LayoutItem::s_SeparatorId, 2), 3);
    QCOMPARE(model.indexOfItemType(ItemType::ESeparator, LayoutItem::s_SeparatorId, 4), -1);
    QCOMPARE(model.indexOfItemType(ItemType::EMenu, 70, 0), -1);
}

void tst_MenuModel::removingOutOfRangeIsRefused()
{
    MenuModel model(nullptr, kAllContexts);
    fill(model, QStringLiteral("A"), this);
    MenuItem foreign(nullptr, kAllContexts);
    LogCapture log;
    model.removeMenuItem(1);
    // An item that is in no row fails the same range check as index 1, so the message appears
    // twice.
    model.removeMenuItem(&foreign);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(log.count("index >= 0 && index < rowCount() failed. Returning from failed assertion"),
             2);
}

// The moc include has to follow because the Q_OBJECT class is declared in this source file and its
// generated code must be compiled here.
QTEST_MAIN(tst_MenuModel)
#include "tst_menu_model.moc"
