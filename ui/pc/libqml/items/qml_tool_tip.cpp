/*
 * Drives one shared tooltip window with two single-shot timers per item. showToolTip() puts the
 * text into the window and starts the show timer; its timeout places the window by the cursor,
 * shows it and starts the hide timer, whose timeout ends in hideToolTip(). Since window and text
 * are shared, a call from one item replaces the text another item has set.
 */
#include "qml_tool_tip.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"
#include "tool_tip_view.h"

#include <kelvo/setting/setting_key.h>
#include <kelvo/utils/settings_value_bool.h>

#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <algorithm>

namespace QML {

namespace {

const QPoint KParkedPosition(-10000, -10000);
const int KRightOffset = 2;
const int KBelowOffset = 21;

QTimer *singleShotTimer(QObject *parent, const QString &name)
{
    auto *timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setObjectName(name);
    return timer;
}

} // namespace

QmlToolTip::QmlToolTip(QQuickItem *parent)
    : QQuickItem(parent)
    , m_ShowTimer(singleShotTimer(this, QStringLiteral("showTimer")))
    , m_HideTimer(singleShotTimer(this, QStringLiteral("hideTimer")))
{
    CONNECT(m_ShowTimer, &QTimer::timeout, this, &QmlToolTip::showTimerTimeout);
    CONNECT(m_HideTimer, &QTimer::timeout, this, &QmlToolTip::hideTimerTimeout);
    const Utils::ClientServices *services = Utils::ClientServices::forWindows();
    if (services && services->sessionManager())
        m_ToolTipSetting = new Kelvo::Utils::SettingsValueBool(
            Kelvo::Setting::SettingKey::ShowToolTips, true, services->sessionManager(), this);
}

void QmlToolTip::showToolTip(const QString &text, int showAfterMsec, int msecDisplayTime)
{
    if (m_ToolTipSetting && !m_ToolTipSetting->value())
        return;
    ToolTipView *view = ToolTipView::instance();
    view->setText(text);
    m_DisplayTime = msecDisplayTime;
    if (view->text().isEmpty()) {
        hideToolTip();
        return;
    }
    // Even a delay of 0 goes through the event loop, so showing is done in showTimerTimeout()
    // alone. A restart drops the earlier delay, so quick moves over several rows show just the
    // last text.
    m_ShowTimer->start(view->isVisible() ? 0 : showAfterMsec);
}

void QmlToolTip::hideToolTip()
{
    m_ShowTimer->stop();
    m_HideTimer->stop();
    // Uses existing() and not instance(), so that hiding never builds the window.
    ToolTipView *view = ToolTipView::existing();
    if (!view)
        return;
    view->hide();
    view->setPosition(KParkedPosition);
}

void QmlToolTip::showTimerTimeout()
{
    ToolTipView *view = ToolTipView::existing();
    // The window may have been destroyed while the delay ran.
    if (!view)
        return;
    const QPoint cursor = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(cursor);
    // screenAt() returns null for a point that lies on no screen.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    view->setPosition(positionNextToCursor(cursor, available, view->size()));
    view->show();
    view->raise();
    // Negative times fall back to the computed one, just as 0 does.
    m_HideTimer->start(m_DisplayTime > 0 ? m_DisplayTime : displayTimeFor(view->text()));
}

void QmlToolTip::hideTimerTimeout()
{
    hideToolTip();
}

QPoint QmlToolTip::positionNextToCursor(const QPoint &cursorPos, const QRect &available,
                                        const QSize &size)
{
    const int x
        = cursorPos.x() > available.left() ? cursorPos.x() - available.left() : cursorPos.x();
    const int y = cursorPos.y() > available.top() ? cursorPos.y() - available.top() : cursorPos.y();
    // With a free area of 1920x1040 at the origin, a 100x30 tooltip and the cursor at (1900, 500),
    // 1900 + 2 + 100 exceeds 1920, so dx is -102. Below there is room, so dy stays 21 and the
    // tooltip goes to (1798, 521).
    const int dx = x + KRightOffset + size.width() > available.width()
        ? -(size.width() + KRightOffset)
        : KRightOffset;
    const int dy = y + KBelowOffset + size.height() > available.height()
        ? -(size.height() + KBelowOffset)
        : KBelowOffset;
    // Where neither side has room, the tooltip is kept inside the area
    // rather than cut at its edge.
    const QPoint position = cursorPos + QPoint(dx, dy);
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. The outer max wins,
    // so a tooltip larger than the area keeps its left and top edges visible and runs over at the
    // right or bottom.
    return {
        std::max(available.left(), std::min(position.x(), available.right() + 1 - size.width())),
        std::max(available.top(), std::min(position.y(), available.bottom() + 1 - size.height()))};
}

int QmlToolTip::displayTimeFor(const QString &text)
{
    // A text of 150 characters gives (250 + 50) * 40, which is 12000 ms.
    return (250 + std::max(0, int(text.size()) - 100)) * 40;
}

} // namespace QML
