/*
 * Checks four small QML helper items straight from C++, without loading any QML. The validator,
 * the selection item and the focus helper are called directly and judged by their results and
 * signals. The press area needs real windows: mouse presses go through a shown window to see which
 * of them it reports and whether they still reach an item underneath. It is also followed across
 * the deletion of its guarded item and a move from one window to another. Each test builds its own
 * objects, so nothing is shared between tests.
 */
#include "libqml/items/focus_helper.h"
#include "libqml/items/outside_item_press_area.h"
#include "libqml/items/space_remover_reg_exp_validator.h"
#include "libqml/items/text_selection_focus_item.h"

#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// An item that takes every press it gets, as a button under a pop-up does.
class PressCounter : public QQuickItem
{
    Q_OBJECT

public:
    explicit PressCounter(QQuickItem *parent)
        : QQuickItem(parent)
    {
        // An item gets presses only for the buttons it accepts, and pressArea() sends both of
        // these.
        setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        // An accepted press stops here and is not offered to items further down.
        event->accept();
    }
};

class tst_SmallItems : public QObject
{
    Q_OBJECT

private slots:
    void validator_data();
    void validator();
    void selectionQuery();
    void focusHelper();
    void pressArea_data();
    void pressArea();
    void pressAreaWithoutItem();
    void destroyedItemReadsNull();
    void windowDeactivation();
};

// Blanks are removed before the pattern is applied, and they go even when the rest is refused: "12
// a" becomes "12a" and is still invalid.
void tst_SmallItems::validator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("cleaned");
    QTest::addColumn<int>("state");
    QTest::newRow("blank between digits") << "12 34"
                                          << "1234" << int(QValidator::Acceptable);
    // Nothing is left after cleaning, and the pattern of any number of digits accepts an empty
    // text.
    QTest::newRow("blanks only") << "   "
                                 << "" << int(QValidator::Acceptable);
    // Only the blank character is removed; a tab stays and fails the pattern.
    QTest::newRow("tab stays") << "12\t34"
                               << "12\t34" << int(QValidator::Invalid);
    QTest::newRow("letter") << "12 a"
                            << "12a" << int(QValidator::Invalid);
}

void tst_SmallItems::validator()
{
    QFETCH(QString, input);
    QFETCH(QString, cleaned);
    QFETCH(int, state);
    QML::SpaceRemoverRegExpValidator validator;
    validator.setRegExp(QRegExp(QStringLiteral("\\d*")));
    int pos = 3;
    // validate() takes the text by reference and cleans it in place. The cursor stays as passed:
    // in the "blanks only" row it is still 3 although the text is now empty.
    QCOMPARE(int(validator.validate(input, pos)), state);
    QCOMPARE(input, cleaned);
    if (state == QValidator::Acceptable)
        QCOMPARE(pos, 3);
}

void tst_SmallItems::selectionQuery()
{
    QML::TextSelectionFocusItem item;
    QSignalSpy changed(&item, &QML::TextSelectionFocusItem::selectedTextChanged);
    item.setSelectedText(QStringLiteral("picked words"));
    // Setting the same text again must not signal.
    item.setSelectedText(QStringLiteral("picked words"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(item.inputMethodQuery(Qt::ImCurrentSelection).toString(),
             QStringLiteral("picked words"));
    // Queries other than the selection get the answer of a plain item.
    QCOMPARE(item.inputMethodQuery(Qt::ImEnabled), QQuickItem().inputMethodQuery(Qt::ImEnabled));
}

void tst_SmallItems::focusHelper()
{
    QML::FocusHelper helper;
    QSignalSpy changed(&helper, &QML::FocusHelper::focusItemChanged);
    // Called by name, as QML would do, so this fails if the method is no longer known to the
    // meta-object system.
    QVERIFY(QMetaObject::invokeMethod(&helper, "activeCommsItemSelected"));
    QCOMPARE(changed.size(), 1);
}

void tst_SmallItems::pressArea_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("outsidePresses");
    // The guarded item covers 10 to 60 in both directions, so (20, 20) lies within it and (150,
    // 150) does not.
    QTest::newRow("inside") << QPoint(20, 20) << int(Qt::LeftButton) << 0;
    QTest::newRow("outside, left") << QPoint(150, 150) << int(Qt::LeftButton) << 1;
    QTest::newRow("outside, right") << QPoint(150, 150) << int(Qt::RightButton) << 1;
}

// The area lies over everything; the guarded item is at (10, 10) 50 by 50,
// and an item that takes presses lies below the area.
void tst_SmallItems::pressArea()
{
    QFETCH(QPoint, pos);
    QFETCH(int, button);
    QFETCH(int, outsidePresses);
    QQuickWindow window;
    window.resize(200, 200);
    PressCounter below(window.contentItem());
    below.setSize(QSizeF(200, 200));
    QQuickItem guarded(window.contentItem());
    guarded.setPosition(QPointF(10, 10));
    guarded.setSize(QSizeF(50, 50));
    QML::OutsideItemPressArea area(window.contentItem());
    area.setSize(QSizeF(200, 200));
    QSignalSpy itemChanged(&area, &QML::OutsideItemPressArea::itemChanged);
    area.setItem(&guarded);
    // The second call with the same item must not signal again.
    area.setItem(&guarded);
    QCOMPARE(itemChanged.size(), 1);
    // The area sets this height itself, which keeps it above siblings with a lower z.
    QCOMPARE(area.z(), 10001.0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy outside(&area, &QML::OutsideItemPressArea::pressOutsideItem);
    QTest::mousePress(&window, Qt::MouseButton(button), Qt::NoModifier, pos);
    QTest::mouseRelease(&window, Qt::MouseButton(button), Qt::NoModifier, pos);
    QCOMPARE(outside.size(), outsidePresses);
    // Without a signal there is no first entry to read. The area starts at the window's corner, so
    // its coordinates equal the window's.
    if (outsidePresses)
        QCOMPARE(outside.first().first().toPoint(), pos);
    // In each row the item below gets the press: the area only reports it and lets it through.
    QCOMPARE(below.presses, 1);
}

// With no item to guard there is no outside, so even a press within the area stays unreported.
void tst_SmallItems::pressAreaWithoutItem()
{
    QQuickWindow window;
    window.resize(100, 100);
    QML::OutsideItemPressArea area(window.contentItem());
    area.setSize(QSizeF(100, 100));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy outside(&area, &QML::OutsideItemPressArea::pressOutsideItem);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(outside.size(), 0);
}

void tst_SmallItems::destroyedItemReadsNull()
{
    QML::OutsideItemPressArea area;
    auto guarded = std::make_unique<QQuickItem>();
    area.setItem(guarded.get());
    // The area does not own the item; once the item is deleted elsewhere, item() has to give null
    // and not a dangling pointer.
    guarded.reset();
    QCOMPARE(area.item(), nullptr);
}

void tst_SmallItems::windowDeactivation()
{
    QQuickWindow first;
    QQuickWindow second;
    first.resize(100, 100);
    second.resize(100, 100);
    QML::OutsideItemPressArea area;
    QSignalSpy deactivated(&area, &QML::OutsideItemPressArea::windowDeactivated);
    // The area is placed in one window and then moved to another, so it has to follow the new
    // window and let go of the old one.
    area.setParentItem(second.contentItem());
    area.setParentItem(first.contentItem());
    first.show();
    first.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&first));
    QCOMPARE(deactivated.size(), 0);
    second.show();
    second.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    // Activating the second window takes the focus from the first, where the area now is, which
    // gives the one signal.
    QTRY_COMPARE(deactivated.size(), 1);
    first.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&first));
    // This time the second window is deactivated. A connection left over from the area's short
    // stay there would raise the count to 2.
    QCOMPARE(deactivated.size(), 1);
}

QTEST_MAIN(tst_SmallItems)

#include "tst_small_items.moc"
