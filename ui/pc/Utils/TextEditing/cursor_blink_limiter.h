#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

namespace Utils {

// Stops the text cursors' blinking once the user has left the program alone
// for a while, as desktop toolkits do: a blinking cursor in a focused field
// is the only thing an idle window would otherwise still draw, twice a
// second. The cursor then stays shown; a key press, a click, a wheel turn, a
// focus change or a window taking the focus lets it blink again.
class CursorBlinkLimiter : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultIdleMs = 10000;

    // Watches the application's input events through an event filter.
    explicit CursorBlinkLimiter(QObject *parent, int idleMs = DefaultIdleMs);
    ~CursorBlinkLimiter() override;

    bool isBlinking() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isUserActivity(const QEvent *event);
    void onIdle();
    void resumeBlinking();

    QTimer m_IdleTimer;
    // The flash time to give back; 0 while the cursors blink.
    int m_PausedFlashTime = 0;
};

} // namespace Utils
