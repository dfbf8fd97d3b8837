#include "Utils/cursor_blink_limiter.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QStyleHints>
#include <QtGui/QWheelEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(std::function<QEvent *()>)

namespace {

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
    void otherEventsLeaveThemSteady_data();
    void otherEventsLeaveThemSteady();
    void steadyCursorsByChoiceStaySteady();
    void removingTheLimiterGivesTheBlinkingBack();

private:
    std::unique_ptr<Utils::CursorBlinkLimiter> pausedLimiter();
    QWindow m_Window;
};

void tst_CursorBlinkLimiter::init()
{
    QGuiApplication::styleHints()->setCursorFlashTime(FlashTimeMs);
}

std::unique_ptr<Utils::CursorBlinkLimiter> tst_CursorBlinkLimiter::pausedLimiter()
{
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
    QTest::addColumn<std::function<QEvent *()>>("makeEvent");
    QTest::newRow("key press") << std::function<QEvent *()>(
        [] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); });
    QTest::newRow("mouse press") << std::function<QEvent *()>([] {
        return new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
    });
    QTest::newRow("wheel") << std::function<QEvent *()>([] {
        return new QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
    });
    QTest::newRow("focus in") << std::function<QEvent *()>(
        [] { return new QFocusEvent(QEvent::FocusIn, Qt::TabFocusReason); });
    QTest::newRow("window activated")
        << std::function<QEvent *()>([] { return new QEvent(QEvent::WindowActivate); });
}

// The cursor blinks again at once, and stops again once the user rests.
void tst_CursorBlinkLimiter::userActivityLetsThemBlinkAgain()
{
    QFETCH(std::function<QEvent *()>, makeEvent);
    const auto limiter = pausedLimiter();
    QVERIFY(limiter);
    std::unique_ptr<QEvent> event(makeEvent());
    QCoreApplication::sendEvent(&m_Window, event.get());
    QVERIFY(limiter->isBlinking());
    QCOMPARE(flashTime(), FlashTimeMs);
    QTRY_VERIFY(!limiter->isBlinking());
    QCOMPARE(flashTime(), 0);
}

void tst_CursorBlinkLimiter::otherEventsLeaveThemSteady_data()
{
    QTest::addColumn<std::function<QEvent *()>>("makeEvent");
    QTest::newRow("mouse move") << std::function<QEvent *()>([] {
        return new QMouseEvent(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
    });
    QTest::newRow("paint request")
        << std::function<QEvent *()>([] { return new QEvent(QEvent::UpdateRequest); });
    QTest::newRow("key release") << std::function<QEvent *()>(
        [] { return new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"); });
}

void tst_CursorBlinkLimiter::otherEventsLeaveThemSteady()
{
    QFETCH(std::function<QEvent *()>, makeEvent);
    const auto limiter = pausedLimiter();
    QVERIFY(limiter);
    std::unique_ptr<QEvent> event(makeEvent());
    QCoreApplication::sendEvent(&m_Window, event.get());
    QVERIFY(!limiter->isBlinking());
    QCOMPARE(flashTime(), 0);
}

// A desktop set to steady cursors keeps them; activity does not make them blink.
void tst_CursorBlinkLimiter::steadyCursorsByChoiceStaySteady()
{
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    Utils::CursorBlinkLimiter limiter(nullptr, ShortIdleMs);
    QTest::qWait(3 * ShortIdleMs);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&m_Window, &press);
    QCOMPARE(flashTime(), 0);
}

void tst_CursorBlinkLimiter::removingTheLimiterGivesTheBlinkingBack()
{
    auto limiter = pausedLimiter();
    QVERIFY(limiter);
    limiter.reset();
    QCOMPARE(flashTime(), FlashTimeMs);
}

QTEST_MAIN(tst_CursorBlinkLimiter)
#include "tst_cursor_blink_limiter.moc"
