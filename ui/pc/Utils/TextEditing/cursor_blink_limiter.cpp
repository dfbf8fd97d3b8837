/*
 * Pauses cursor blinking for the whole application by setting the global flash time to 0 and
 * restoring the old value later. A single-shot timer runs from construction; each activity event
 * seen by the application-wide filter resumes blinking and restarts it, and its expiry pauses. The
 * saved flash time doubles as the state, with 0 meaning not paused.
 */
#include "cursor_blink_limiter.h"

#include "Utils/Core/checked_connect.h"

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>

namespace Utils {

CursorBlinkLimiter::CursorBlinkLimiter(QObject *parent, int idleMs)
    : QObject(parent)
{
    m_IdleTimer.setSingleShot(true);
    m_IdleTimer.setInterval(idleMs);
    CONNECT(&m_IdleTimer, &QTimer::timeout, this, &CursorBlinkLimiter::onIdle);
    qApp->installEventFilter(this);
    m_IdleTimer.start();
}

// Left to the end of the program, the application is gone by then.
CursorBlinkLimiter::~CursorBlinkLimiter()
{
    if (qobject_cast<QGuiApplication *>(qApp))
        resumeBlinking();
}

bool CursorBlinkLimiter::isBlinking() const
{
    return m_PausedFlashTime == 0;
}

bool CursorBlinkLimiter::eventFilter(QObject *watched, QEvent *event)
{
    if (isUserActivity(event)) {
        resumeBlinking();
        m_IdleTimer.start();
    }
    // The event is only observed; the base filter returns false, so it still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

bool CursorBlinkLimiter::isUserActivity(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        return true;
    default:
        return false;
    }
}

void CursorBlinkLimiter::onIdle()
{
    QStyleHints *hints = QGuiApplication::styleHints();
    // Pausing twice would save the 0 set below and lose the real value.
    if (!isBlinking() || hints->cursorFlashTime() <= 0)
        return;
    m_PausedFlashTime = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
}

void CursorBlinkLimiter::resumeBlinking()
{
    if (isBlinking())
        return;
    QGuiApplication::styleHints()->setCursorFlashTime(m_PausedFlashTime);
    m_PausedFlashTime = 0;
}

} // namespace Utils
