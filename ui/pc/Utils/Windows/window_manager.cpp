/*
 * Places top-level windows and hides, closes or deletes the registered ones together. A new window
 * cascades from the centre of the main window's screen: the positions of windows of its kind there
 * are collected, then a candidate point moves on until none of them stands on it. centeredPosition
 * supplies the starting point, and also serves the centring functions and the fallback for saved
 * geometry that fits no screen. The main window is looked up at each use, and the primary screen
 * stands in when there is none.
 */
#include "window_manager.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Core/system_metrics.h"
#include "Utils/Services/client_services.h"

#include <quor/apache_logger.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace Utils {

namespace {

// Larger than the 10-pixel side of the robust area, so after one step the window just hit is
// outside the next area.
constexpr int kCascadeStep = 20;
// Half the side of the area around a candidate point in which another
// window counts as standing on it.
constexpr int kRobustMargin = 5;

QWindow *mainWindow()
{
    const ClientServices *services = ClientServices::forWindows();
    return services ? services->mainWindow() : nullptr;
}

QScreen *mainWindowScreen()
{
    QWindow *window = mainWindow();
    if (window && window->screen())
        return window->screen();
    return QGuiApplication::primaryScreen();
}

QString windowKind(const QObject *window)
{
    // metaObject() is virtual, so the kind is the most derived class that has Q_OBJECT, without
    // its QML:: prefix.
    return QString::fromLatin1(window->metaObject()->className()).remove(QStringLiteral("QML::"));
}

QSize frameExtraOf(const QWindow *window)
{
    return window->frameGeometry().size() - window->geometry().size();
}

QRect robustAreaAround(const QPoint &point)
{
    // Around (100, 100) this covers 95 to 104 in both directions, since a QRect's right and bottom
    // edges are its last pixels.
    return QRect(point - QPoint(kRobustMargin, kRobustMargin),
                 QSize(2 * kRobustMargin, 2 * kRobustMargin));
}

// Where the cascade starts again once the next step would leave the area.
class CascadeRestart
{
public:
    QPoint next(const QRect &candidate, const QRect &area)
    {
        int x = -1;
        int y = -1;
        // Touching the edge already counts as outside, to match the strict contains() of the
        // caller. With the area at (0, 0), a first overrun on the right gives (20, 20) and a
        // second (20, 40), so each new run starts lower; overruns at the bottom shift the start to
        // the right instead.
        if (candidate.right() >= area.right()) {
            LOG_TRACE << "Outside to the right.";
            y = area.y() + m_YStep;
            m_YStep += kCascadeStep;
            x = area.x() + m_XStep;
        }
        if (candidate.bottom() >= area.bottom()) {
            LOG_TRACE << "Outside to the bottom.";
            x = area.x() + m_XStep;
            m_XStep += kCascadeStep;
            y = area.y() + m_YStep;
        }
        LOG_TRACE << "Using x: " << x << ", y: " << y;
        return QPoint(x, y);
    }

private:
    int m_XStep = kCascadeStep;
    int m_YStep = kCascadeStep;
};

// The first entry of positions that stands inside area, or null.
const QPoint *firstInside(const QList<QPoint> &positions, const QRect &area)
{
    for (const QPoint &position : positions) {
        LOG_TRACE << "Point of Window: " << position.x() << ", " << position.y();
        LOG_TRACE << "Robust area: " << area.left() << ", " << area.top() << ", " << area.right()
                  << ", " << area.bottom();
        if (area.contains(position))
            return &position;
    }
    return nullptr;
}

QPoint centeredOn(const QRect &area, const QSize &frameSize)
{
    return centeredPosition(nullptr, area, frameSize, QRect());
}

} // namespace

WindowManager::WindowManager(QObject *parent)
    : QObject(parent)
{ }

void WindowManager::registerWindow(QWidget *window)
{
    if (window && !window->isWindow())
        return;
    // The window is the receiver, so its connections end when it is destroyed and it needs no
    // unregistering.
    CONNECT(this, &WindowManager::hideWindows, window, &QWidget::hide);
    CONNECT(this, &WindowManager::deleteWindows, window, &QObject::deleteLater);
    CONNECT(this, &WindowManager::closeWindows, window, &QWidget::close);
}

void WindowManager::cbSessionClosed(Kelvo::Sessions::SessionManagerBase &)
{
    // deleteLater waits for the event loop, so hiding first takes the windows off the screen at
    // once.
    emit hideWindows();
    emit deleteWindows();
}

void WindowManager::cbSigningOut()
{
    // close() runs each window's closeEvent, which may refuse, unlike the deletion after a closed
    // session.
    emit closeWindows();
}

void WindowManager::positionCascadingWindow(QWindow *window)
{
    if (!window)
        return;
    QScreen *screen = nullptr;
    const QRect area = availableScreenGeometry(&screen);
    QSize frameExtra;
    QList<QPoint> positions = windowPositions(window, screen, &frameExtra);

    QSize size;
    const QPoint centre = centeredPosition(&size, area, window->frameGeometry().size(), QRect());
    // Serves only to test the area's borders; the window itself is not resized. An unset
    // frameExtra does no harm, because then no window of the kind was found and the loop does not
    // run.
    QRect candidate(centre, size + frameExtra);
    QRect robustArea = robustAreaAround(centre);
    CascadeRestart restart;

    // Every hit removes at least one entry, so this ends.
    while (const QPoint *hit = firstInside(positions, robustArea)) {
        LOG_TRACE << "Window position inside ranges.";
        // The copy keeps the value apart from the list entry that hit points to while removeAll
        // changes the list. Windows at the same point go together, so a stack of them costs one
        // step.
        positions.removeAll(QPoint(*hit));
        candidate.translate(kCascadeStep, kCascadeStep);
        if (area.contains(candidate, true)) {
            LOG_TRACE << "Did not meet border, moving on...";
            robustArea.translate(kCascadeStep, kCascadeStep);
        } else {
            LOG_TRACE << "Desktop does not contain next expected.";
            const QPoint point = restart.next(candidate, area);
            robustArea = robustAreaAround(point);
            candidate.moveTopLeft(point);
        }
    }
    LOG_TRACE << "Found possible position: " << robustArea.center().x() << " and "
              << robustArea.center().y();
    window->setPosition(robustArea.center());
}

void WindowManager::forceRaiseAllWindowsInFront(QWindow *window)
{
    // handle() is null until the platform window has been created, and before that there is
    // nothing to raise.
    if (!window || !window->handle())
        return;
    // Brings back a minimised window, but also takes a maximised or full-screen one out of that
    // state.
    window->showNormal();
    window->raise();
    window->requestActivate();
}

QRect availableScreenGeometry(QScreen **screen)
{
    // The screen is handed out with its area so that callers compare windows on the very screen
    // the area belongs to.
    QScreen *found = mainWindowScreen();
    if (screen)
        *screen = found;
    return found ? found->availableGeometry() : QRect();
}

QList<QPoint> windowPositions(QWindow *window, QScreen *screen, QSize *frameExtra)
{
    QList<QPoint> positions;
    const QString kind = windowKind(window);
    if (kind.isEmpty())
        return positions;
    const QWindow *main = mainWindow();
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *other : windows) {
        // The window itself must not count, or it would stand in its own way.
        if (other == window || other == main || other->screen() != screen)
            continue;
        const QString otherKind = windowKind(other);
        LOG_TRACE << "Class: " << otherKind << ", Wnd: " << other->objectName();
        if (otherKind != kind)
            continue;
        positions.append(other->position());
        // isEmpty() holds until both sides are above zero, so a window without a full frame leaves
        // the choice to a later one.
        if (frameExtra && frameExtra->isEmpty())
            *frameExtra = frameExtraOf(other);
    }
    return positions;
}

QPoint centeredPosition(QSize *size, const QRect &availableArea, const QSize &frameSize,
                        const QRect &savedRect)
{
    // A saved size can only enlarge the frame. For an area of 1920x1080 at (0, 0) and a frame of
    // 400x500, the placed size is 640x500 and the result (959, 539) - (320, 250) = (639, 289). A
    // frame larger than the area gives a point outside it; nothing is clamped here.
    const QSize frame = savedRect.isNull() ? frameSize : frameSize.expandedTo(savedRect.size());
    const QSize placed(qMax(availableArea.width() / 3, frame.width()),
                       qMax(availableArea.height() / 3, frame.height()));
    if (size)
        *size = placed;
    return availableArea.center() - QPoint(placed.width() / 2, placed.height() / 2);
}

void centerOnMainWindowScreen(QWindow *window)
{
    if (!window)
        return;
    window->setPosition(centeredOn(availableScreenGeometry(), window->frameGeometry().size()));
}

void centerWidgetOnMainWindowScreen(QWidget *widget)
{
    if (!widget)
        return;
    // QWidget::move places the frame's corner, whereas QWindow::setPosition places the client
    // area's.
    widget->move(centeredOn(availableScreenGeometry(), widget->frameGeometry().size()));
}

void centerOnOwnScreen(QWindow *window)
{
    if (!window)
        return;
    QScreen *screen = window->screen();
    window->setPosition(
        screen ? centeredOn(screen->availableGeometry(), window->frameGeometry().size())
               : QPoint(0, 0));
}

void ensureWindowFitsScreen(QWindow *window, int width, int height)
{
    if (!window || !window->isVisible() || (window->windowStates() & Qt::WindowMaximized))
        return;
    const QRect area = window->screen() ? window->screen()->availableGeometry() : QRect();
    QRect frame = window->frameGeometry();
    // width and height are those of the client area, so the frame is added before comparing with
    // the screen.
    frame.setSize(QSize(width, height) + frameExtraOf(window));
    if (frame.size() == area.size() || area.contains(frame, true))
        return;

    // The window is only moved, not resized. In an area ending at 1919, a frame from 1700 to 2099
    // moves to 1700 + 1919 - 2099 = 1520. If it sticks out on both sides, the left or top edge
    // wins.
    QPoint topLeft = frame.topLeft();
    if (frame.left() < area.left())
        topLeft.setX(area.left());
    else if (frame.right() > area.right())
        topLeft.setX(frame.left() + area.right() - frame.right());
    if (frame.top() < area.top())
        topLeft.setY(area.top());
    else if (frame.bottom() > area.bottom())
        topLeft.setY(frame.top() + area.bottom() - frame.bottom());
    if (topLeft != frame.topLeft())
        window->setFramePosition(topLeft);
}

void restoreWindowGeometry(QWindow *window, const QRect &savedRect)
{
    if (!window)
        return;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        // A null rectangle is contained in no screen, so a window without saved geometry is
        // centred below.
        if (!screen->availableGeometry().contains(savedRect, true))
            continue;
        int heightLoss = 0;
        // A saved corner of (0, 0) counts as no position: only the size is restored.
        if (savedRect.x() != 0 || savedRect.y() != 0) {
            QPoint position = savedRect.topLeft();
            // The position is the client area's, so the title bar needs room above it. With a
            // caption of 30, a saved y of 10 becomes 30 and the height shrinks by 20, which keeps
            // the bottom edge in place. A negative y is left alone.
            if (position.y() >= 0 && position.y() < captionHeight()) {
                heightLoss = captionHeight() - position.y();
                position.setY(captionHeight());
            }
            window->setPosition(position);
        }
        if (!savedRect.isNull())
            window->resize(savedRect.size() - QSize(0, heightLoss));
        return;
    }

    const QScreen *primary = QGuiApplication::primaryScreen();
    const QRect area = primary ? primary->availableGeometry() : QRect();
    const int titleAndMenuHeight = captionHeight() + menuBarHeight();
    QPoint position = centeredPosition(nullptr, area, window->frameGeometry().size(), savedRect);
    if (position.y() >= 0)
        position.setY(qMax(position.y(), titleAndMenuHeight));
    window->setPosition(position);

    if (savedRect.isNull())
        return;
    if (area.contains(QRect(position, savedRect.size()), true)) {
        window->resize(savedRect.size());
        return;
    }
    if (screens.size() > 1 || area.contains(savedRect, true))
        return;
    // Only a side that is too large for the screen is set; the other keeps the window's present
    // size.
    if (savedRect.height() > area.height() - titleAndMenuHeight)
        window->setHeight(area.height() - titleAndMenuHeight);
    if (savedRect.width() > area.width() - frameWidth())
        window->setWidth(area.width() - frameWidth());
    // Must come first, because ensureWindowFitsScreen ignores a window that is not visible.
    window->show();
    ensureWindowFitsScreen(window, window->width(), window->height());
}

void requestActivate(QWindow *window)
{
    if (window)
        window->requestActivate();
}

bool setWindowTopmost(QWindow *window, bool topmost)
{
    if (!window)
        return false;
    window->setFlag(Qt::WindowStaysOnTopHint, topmost);
    return true;
}

int frameWidth()
{
    // Counts the left and right borders: 4 padded and 4 frame pixels give 16.
    return 2 * (SystemMetrics::paddedBorderWidth() + SystemMetrics::frameBorderWidth());
}

int captionHeight()
{
    // Only the top border counts here, unlike in frameWidth.
    return SystemMetrics::paddedBorderWidth() + SystemMetrics::frameBorderHeight()
        + SystemMetrics::captionBarHeight();
}

int menuBarHeight()
{
    return SystemMetrics::menuBarLineHeight();
}

} // namespace Utils
