/*
 * Checks that text cursors stop blinking after a short idle time and start again on user input.
 * The tests watch two things together: the limiter's own isBlinking() and the cursor flash time in
 * the application's style hints, where 0 means a steady cursor. That flash time is shared by the
 * whole process, so init() sets it anew before each test. Most tests let the limiter fall idle
 * first, then send an event to a window or destroy the limiter, and read the flash time again.
 */
#include "Utils/TextEditing/cursor_blink_limiter.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QStyleHints>
#include <QtGui/QWheelEvent>
#include <QtGui/QWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(std::function<QEvent *()>)

namespace {

// Short enough to keep the waits brief, yet the checks made right after an event have to run
// within this time, before the limiter goes idle again.
constexpr int ShortIdleMs = 20;
constexpr int FlashTimeMs = 1000;

int flashTime()
{
    return QGuiApplication::styleHints()->cursorFlashTime();
}

} // namespace

class tst_CursorBlinkLimiter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cursorsStopBlinkingWhenLeftAlone();
    void userActivityLetsThemBlinkAgain_data();
    void userActivityLetsThemBlinkAgain();
    void steadyCursorsByChoiceStaySteady();
    void removingTheLimiterGivesTheBlinkingBack();

private:
    std::unique_ptr<Utils::CursorBlinkLimiter> pausedLimiter();
    QWindow m_Window;
};

void tst_CursorBlinkLimiter::init()
{
    // Qt Test calls init() before each test function and each data row. Without it, the 0 set by
    // the steady-cursor test would carry over into the next one.
    QGuiApplication::styleHints()->setCursorFlashTime(FlashTimeMs);
}

std::unique_ptr<Utils::CursorBlinkLimiter> tst_CursorBlinkLimiter::pausedLimiter()
{
    // Returns a limiter that has already stopped the blinking, or null if that did not happen in
    // time, which callers check.
    auto limiter = std::make_unique<Utils::CursorBlinkLimiter>(nullptr, ShortIdleMs);
    if (!QTest::qWaitFor([&limiter] { return !limiter->isBlinking(); }))
        return nullptr;
    return limiter;
}

void tst_CursorBlinkLimiter::cursorsStopBlinkingWhenLeftAlone()
{
    Utils::CursorBlinkLimiter limiter(nullptr, ShortIdleMs);
    QVERIFY(limiter.isBlinking());
    QCOMPARE(flashTime(), FlashTimeMs);
    QTRY_VERIFY(!limiter.isBlinking());
    QCOMPARE(flashTime(), 0);
}

void tst_CursorBlinkLimiter::userActivityLetsThemBlinkAgain_data()
{
    using Make = std::function<QEvent *()>;
    // The table holds functions that make the event, not events, so each row creates a fresh one
    // when it runs.
    QTest::addColumn<Make>("makeEvent");
    QTest::addColumn<bool>("blinksAgain");
    QTest::newRow("key press") << Make([] {
        return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    }) << true;
    QTest::newRow("mouse press") << Make([] {
        return new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
    }) << true;
    QTest::newRow("wheel") << Make([] {
        return new QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
    }) << true;
    QTest::newRow("focus in") << Make([] {
        return new QFocusEvent(QEvent::FocusIn, Qt::TabFocusReason);
    }) << true;
    QTest::newRow("window activated")
        << Make([] { return new QEvent(QEvent::WindowActivate); }) << true;
    QTest::newRow("mouse move") << Make([] {
        return new QMouseEvent(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
    }) << false;
    QTest::newRow("paint request")
        << Make([] { return new QEvent(QEvent::UpdateRequest); }) << false;
    // A release does not count as activity, although the press of the same key does.
    QTest::newRow("key release") << Make([] {
        return new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    }) << false;
}

// Input blinks the cursor again at once, and it stops again once the user
// rests; other events leave it steady.
void tst_CursorBlinkLimiter::userActivityLetsThemBlinkAgain()
{
    QFETCH(std::function<QEvent *()>, makeEvent);
    QFETCH(bool, blinksAgain);
    const auto limiter = pausedLimiter();
    QVERIFY(limiter);
    // sendEvent() does not take ownership of the event, so the test has to delete it.
    std::unique_ptr<QEvent> event(makeEvent());
    // The limiter was never told about this window, so it must notice events whichever object they
    // are sent to.
    QCoreApplication::sendEvent(&m_Window, event.get());
    QCOMPARE(limiter->isBlinking(), blinksAgain);
    QCOMPARE(flashTime(), blinksAgain ? FlashTimeMs : 0);
    // For events that count as activity this waits for the second pause. For the others it holds
    // at once.
    QTRY_VERIFY(!limiter->isBlinking());
    QCOMPARE(flashTime(), 0);
}

// A desktop set to steady cursors keeps them; activity does not make them blink.
void tst_CursorBlinkLimiter::steadyCursorsByChoiceStaySteady()
{
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    Utils::CursorBlinkLimiter limiter(nullptr, ShortIdleMs);
    // A timer as long as the limiter's idle time, started after it, times out
    // after it: the limiter has found the user idle by then.
    QTimer idleMarker;
    // A coarse timer may fire up to five percent early, which would spoil the order of the two
    // timers.
    idleMarker.setTimerType(Qt::PreciseTimer);
    idleMarker.setSingleShot(true);
    QSignalSpy idlePassed(&idleMarker, &QTimer::timeout);
    idleMarker.start(ShortIdleMs);
    QVERIFY(idlePassed.wait());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&m_Window, &press);
    QCOMPARE(flashTime(), 0);
}

void tst_CursorBlinkLimiter::removingTheLimiterGivesTheBlinkingBack()
{
    auto limiter = pausedLimiter();
    QVERIFY(limiter);
    // The flash time is 0 just before this, so the old value can only come back through the
    // destructor.
    limiter.reset();
    QCOMPARE(flashTime(), FlashTimeMs);
}

QTEST_MAIN(tst_CursorBlinkLimiter)
#include "tst_cursor_blink_limiter.moc"
