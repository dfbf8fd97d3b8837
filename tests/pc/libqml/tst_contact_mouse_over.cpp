// The contact hover card: where it opens beside the pointer, and that it is
// created hidden and is never deleted by closing.
#include "libqml/components/contact_mouse_over.h"
#include "libqml/utils/style.h"

#include <QtTest/QTest>

using QML::ContactMouseOver;

// Placement is tested through a static function with plain numbers, so those rows need neither a
// card nor a real screen.
class tst_ContactMouseOver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placeAtPointer_data();
    void placeAtPointer();
    void createdHiddenAndKeptOnClose();
};

void tst_ContactMouseOver::initTestCase()
{
    new QML::Style(true, this);
}

// The card stands 5 beside the pointer, centred on it: 300 - 101 / 2 = 250 in whole numbers. At x
// = 900 the right side would need 900 + 5 + 240 = 1145, beyond 1000, so it goes to 900 - 5 - 240 =
// 655. If that falls off the left edge too, x is the edge plus 5. At y = 780 a centred card would
// end at 830, past 800, so its top is 780 - 100 = 680.
void tst_ContactMouseOver::placeAtPointer_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QSize>("card");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");

    const QRect screen(0, 0, 1000, 800);
    QTest::newRow("right of the pointer, centred")
        << QPoint(100, 300) << QSize(240, 101) << screen << QPoint(105, 250);
    QTest::newRow("near the right edge: left of the pointer")
        << QPoint(900, 300) << QSize(240, 100) << screen << QPoint(655, 250);
    QTest::newRow("narrow screen: 5 inside the left edge")
        << QPoint(150, 300) << QSize(240, 100) << QRect(0, 0, 200, 800) << QPoint(5, 250);
    QTest::newRow("second screen keeps its own left edge")
        << QPoint(1150, 300) << QSize(240, 100) << QRect(1000, 0, 200, 800) << QPoint(1005, 250);
    QTest::newRow("near the bottom: bottom edge at the pointer")
        << QPoint(100, 780) << QSize(240, 100) << screen << QPoint(105, 680);
    // 755 + 5 + 240 is exactly 1000, and touching the edge still counts as fitting.
    QTest::newRow("just fits on the right")
        << QPoint(755, 300) << QSize(240, 100) << screen << QPoint(760, 250);
}

void tst_ContactMouseOver::placeAtPointer()
{
    QFETCH(QPoint, pointer);
    QFETCH(QSize, card);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(ContactMouseOver::placeAtPointer(pointer, card, screen), expected);
}

// The card is built without a contact. A false handleClose() keeps it from being deleted on
// closing.
void tst_ContactMouseOver::createdHiddenAndKeptOnClose()
{
    ContactMouseOver card(nullptr, nullptr);
    QVERIFY(!card.isVisible());
    QVERIFY(card.flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(!card.handleClose());
    QVERIFY(!card.activate());
    QCOMPARE(card.getContact(), nullptr);
}

QTEST_MAIN(tst_ContactMouseOver)
#include "tst_contact_mouse_over.moc"
