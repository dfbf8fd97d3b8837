/*
 * Checks where windows are placed and how they follow the session, against exact pixel values on
 * one 800x600 screen. Data tables feed the cascading, centring and restoring tests, while plain
 * tests cover a window growing near an edge, the topmost flag and the registry's hide, close and
 * delete requests. initTestCase() has to pass first, because the expected positions are worked out
 * from that screen size. The restored geometries also rest on the caption and menu bar heights
 * checked in metrics(). Windows belong to the test that makes them, so no positions carry over.
 */
#include "Utils/Windows/window_manager.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

// Two kinds of window: the cascade only avoids windows of its own kind.
class CascadeWindow : public QWindow
{
    Q_OBJECT
};

class OtherWindow : public QWindow
{
    Q_OBJECT
};

// Counts the close events it receives, which tells one close request from two; isVisible() could
// not.
class CountingWidget : public QWidget
{
    Q_OBJECT

public:
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeRequests;
        event->accept();
    }
};

class tst_WindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cascade_data();
    void cascade();
    void cascadeIgnoresOtherKinds();
    void centeredPositionTakesAThirdAtLeast_data();
    void centeredPositionTakesAThirdAtLeast();
    void childWidgetsAreNotRegistered();
    void windowRegisteredTwiceIsClosedTwice();
    void sessionSignalsHideAndDelete();
    void growingWindowMovesLeftByTheOverhang();
    void maximisedWindowDoesNotMove();
    void savedRectangleOnMissingScreenIsCentred_data();
    void savedRectangleOnMissingScreenIsCentred();
    void savedRectangleTallerThanThePrimaryScreenIsShortened();
    void savedTopUnderTheCaptionMovesDown();
    void topmostFollowsTheFlag();
    void metrics();
};

void tst_WindowManager::initTestCase()
{
    // The tables below are laid out for the offscreen platform's one screen.
    QCOMPARE(Utils::availableScreenGeometry(), QRect(0, 0, 800, 600));
}

void tst_WindowManager::cascade_data()
{
    QTest::addColumn<QSize>("size");
    // How many windows were placed before the checked one: index 0 is the first window of the
    // cascade.
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("position");

    // Centred placement of 100x100: a third of the area, top-left (266, 199).
    QTest::newRow("first: centred minus one") << QSize(100, 100) << 0 << QPoint(265, 198);
    QTest::newRow("second: 20 further") << QSize(100, 100) << 1 << QPoint(285, 218);
    QTest::newRow("third: 20 further again") << QSize(100, 100) << 2 << QPoint(305, 238);
    // 500 wide: centred at (149, 199); the ninth step would cross the right edge.
    QTest::newRow("wide: last before the edge") << QSize(500, 100) << 7 << QPoint(288, 338);
    // The ninth window would stand at x 148 + 8 * 20 = 308 and reach 808, past the 800 pixels. The
    // restart is one less than left+20, top+20, as with the centred start, hence 19.
    QTest::newRow("wide: restart at left+20, top+20") << QSize(500, 100) << 8 << QPoint(19, 19);
    QTest::newRow("wide: cascade from the restart") << QSize(500, 100) << 9 << QPoint(39, 39);
    // The run restarted at index 8 would put index 22 at x 19 + 14 * 20 = 299, and 299 + 500 = 799
    // already counts as reaching the edge. The second restart is 20 lower, so it does not cover
    // the first.
    QTest::newRow("wide: next restart at left+20, top+40")
        << QSize(500, 100) << 22 << QPoint(19, 39);
    // 400 high: centred at (266, 99); the seventh step would cross the bottom edge.
    QTest::newRow("tall: restart at left+20, top+20") << QSize(100, 400) << 6 << QPoint(19, 19);
    // Index 5 still fits at y 98 + 100 = 198, reaching 598. Index 15 would stand at 19 + 9 * 20 =
    // 199 and reach 599, so it restarts: one pixel decides. After a bottom overflow the new start
    // moves right, not down.
    QTest::newRow("tall: next restart at left+40, top+20")
        << QSize(100, 400) << 15 << QPoint(39, 19);
}

void tst_WindowManager::cascade()
{
    QFETCH(QSize, size);
    QFETCH(int, index);
    QFETCH(QPoint, position);

    // The earlier windows must stay alive, since the next one is placed relative to them. They go
    // at the end of the row, so the next row starts with an empty cascade.
    std::vector<std::unique_ptr<CascadeWindow>> windows;
    for (int i = 0; i <= index; ++i) {
        windows.push_back(std::make_unique<CascadeWindow>());
        windows.back()->resize(size);
        Utils::WindowManager::positionCascadingWindow(windows.back().get());
    }
    QCOMPARE(windows.back()->position(), position);
}

void tst_WindowManager::cascadeIgnoresOtherKinds()
{
    OtherWindow other;
    other.resize(100, 100);
    // Exactly the first cascade position for 100x100. If this window counted, the new one would be
    // pushed on to (285, 218).
    other.setPosition(265, 198);
    CascadeWindow window;
    window.resize(100, 100);
    Utils::WindowManager::positionCascadingWindow(&window);
    QCOMPARE(window.position(), QPoint(265, 198));
}

void tst_WindowManager::centeredPositionTakesAThirdAtLeast_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position");

    // The size is at least a third of the area: 800 / 3 = 266 and 600 / 3 = 200. QRect's centre is
    // (399, 299), so the corner is 399 - 133 = 266 and 299 - 100 = 199.
    QTest::newRow("small window") << QSize(10, 10) << QRect() << QSize(266, 200)
                                  << QPoint(266, 199);
    QTest::newRow("large window") << QSize(600, 500) << QRect() << QSize(600, 500)
                                  << QPoint(99, 49);
    // Each dimension takes the largest of frame, saved size and a third: the width comes from the
    // saved 400, the height from the minimum of 200. The saved position (5, 5) plays no part.
    QTest::newRow("saved rectangle raises the size")
        << QSize(10, 10) << QRect(5, 5, 400, 100) << QSize(400, 200) << QPoint(199, 199);
}

void tst_WindowManager::centeredPositionTakesAThirdAtLeast()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, saved);
    QFETCH(QSize, size);
    QFETCH(QPoint, position);
    QSize placed;
    QCOMPARE(Utils::centeredPosition(&placed, QRect(0, 0, 800, 600), frame, saved), position);
    QCOMPARE(placed, size);
}

void tst_WindowManager::childWidgetsAreNotRegistered()
{
    Utils::WindowManager manager;
    QWidget parent;
    auto *child = new QWidget(&parent);
    // A child is visible only while its parent is shown; without this the final check could not
    // pass.
    parent.show();
    manager.registerWindow(child);
    emit manager.hideWindows();
    QVERIFY(child->isVisible());
}

void tst_WindowManager::windowRegisteredTwiceIsClosedTwice()
{
    Utils::WindowManager manager;
    CountingWidget window;
    manager.registerWindow(&window);
    manager.registerWindow(&window);
    // The window was never shown, so the count also proves that a hidden window gets its close
    // requests.
    manager.cbSigningOut();
    QCOMPARE(window.closeRequests, 2);
}

void tst_WindowManager::sessionSignalsHideAndDelete()
{
    Utils::WindowManager manager;
    // On the heap because deleteWindows() ends in its deletion; the QPointer turns null when that
    // happens.
    auto *window = new CountingWidget;
    QPointer<CountingWidget> guard(window);
    window->show();
    manager.registerWindow(window);

    emit manager.hideWindows();
    QVERIFY(!window->isVisible());
    emit manager.deleteWindows();
    // Deletion is deferred: the window outlives the signal itself and goes once the event loop
    // runs.
    QVERIFY(guard);
    QTRY_VERIFY(!guard);
}

void tst_WindowManager::growingWindowMovesLeftByTheOverhang()
{
    QWindow window;
    window.setGeometry(700, 100, 50, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Read after the window is exposed, when the window system has settled its frame.
    const QPoint before = window.framePosition();

    Utils::ensureWindowFitsScreen(&window, 200, 100);

    const QSize frameExtra = window.frameGeometry().size() - window.geometry().size();
    // Last column the grown frame would cover, less the screen's last column 799. Without a frame,
    // x 700 gives 700 + 200 - 1 - 799 = 100, so the window would move to 600.
    const int overhang = before.x() + 200 + frameExtra.width() - 1 - 799;
    QVERIFY(overhang > 0);
    QCOMPARE(window.framePosition(), before - QPoint(overhang, 0));
}

void tst_WindowManager::maximisedWindowDoesNotMove()
{
    QWindow window;
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint before = window.framePosition();
    // Far larger than the screen, so a normal window would have to move; the maximised state alone
    // keeps it in place.
    Utils::ensureWindowFitsScreen(&window, 2000, 2000);
    QCOMPARE(window.framePosition(), before);
}

void tst_WindowManager::savedRectangleOnMissingScreenIsCentred_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("fits the primary screen")
        << QRect(2000, 2000, 300, 200) << QRect(249, 199, 300, 200);
    // Centred top would be 39: kept below caption (31) and menu bar (20).
    QTest::newRow("top below caption and menu bar")
        << QRect(2000, 2000, 300, 520) << QRect(249, 51, 300, 520);
}

void tst_WindowManager::savedRectangleOnMissingScreenIsCentred()
{
    QFETCH(QRect, saved);
    QFETCH(QRect, geometry);
    QWindow window;
    window.resize(100, 100);
    Utils::restoreWindowGeometry(&window, saved);
    QCOMPARE(window.geometry(), geometry);
}

void tst_WindowManager::savedRectangleTallerThanThePrimaryScreenIsShortened()
{
    QWindow window;
    window.resize(100, 100);
    // One of the heights has to give: 560 is more than the 600 - 31 - 20 = 549 left under caption
    // and menu bar.
    Utils::restoreWindowGeometry(&window, QRect(2000, 2000, 300, 560));
    // The area's height less caption (31) and menu bar (20); shown, and on the screen.
    QCOMPARE(window.height(), 549);
    QVERIFY(window.isVisible());
    QVERIFY(QRect(0, 0, 800, 600).contains(window.frameGeometry()));
}

void tst_WindowManager::savedTopUnderTheCaptionMovesDown()
{
    QWindow window;
    Utils::restoreWindowGeometry(&window, QRect(100, 10, 300, 200));
    // Moved down to the caption height and shortened by as much.
    QCOMPARE(window.geometry(), QRect(100, 31, 300, 179));
}

void tst_WindowManager::topmostFollowsTheFlag()
{
    // A null window is refused with false rather than dereferenced.
    QVERIFY(!Utils::setWindowTopmost(nullptr, true));
    QWindow window;
    QVERIFY(Utils::setWindowTopmost(&window, true));
    QVERIFY(window.flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(Utils::setWindowTopmost(&window, false));
    QVERIFY(!window.flags().testFlag(Qt::WindowStaysOnTopHint));
}

void tst_WindowManager::metrics()
{
    // The restore tests use the 31 and 20 below as plain numbers, so a change to these metrics has
    // to be carried over to their expected rectangles.
    QCOMPARE(Utils::frameWidth(), 16);
    QCOMPARE(Utils::captionHeight(), 31);
    QCOMPARE(Utils::menuBarHeight(), 20);
}

// The widgets above need a QApplication, which this macro creates when the test is built with Qt
// Widgets.
QTEST_MAIN(tst_WindowManager)
#include "tst_window_manager.moc"
