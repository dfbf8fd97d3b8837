#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

class QScreen;
class QWidget;
class QWindow;

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

// Keeps the registered top-level widget windows in step with the session:
// hidden and deleted when it closes, closed at sign-out and quit. The windows
// are known only through the signal connections.
class WindowManager : public QObject
{
    Q_OBJECT

public:
    explicit WindowManager(QObject *parent = nullptr);

    // Top-level windows only; child widgets are ignored.
    void registerWindow(QWidget *window);

    // Opens a window away from the other windows of its kind on the screen.
    static void positionCascadingWindow(QWindow *window);
    static void forceRaiseAllWindowsInFront(QWindow *window);

signals:
    void hideWindows();
    void closeWindows();
    void deleteWindows();

public slots:
    void cbSessionClosed(Kelvo::Sessions::SessionManagerBase &session);
    void cbSigningOut();
};

// Available area of the main window's screen (the primary screen without a
// main window); a null rectangle when there is no screen at all.
QRect availableScreenGeometry(QScreen **screen = nullptr);
// Positions of the other windows of the same class on the screen; fills an
// invalid or empty frameExtra with the frame of the first one found.
QList<QPoint> windowPositions(QWindow *window, QScreen *screen, QSize *frameExtra);
// A window of frameSize (raised to savedRect's size when that is not null)
// centred on availableArea, taking at least a third of it per dimension.
QPoint centeredPosition(QSize *size, const QRect &availableArea, const QSize &frameSize,
                        const QRect &savedRect);
void centerOnMainWindowScreen(QWindow *window);
void centerWidgetOnMainWindowScreen(QWidget *widget);
void centerOnOwnScreen(QWindow *window);
// Moves a window that is about to grow to width x height so that it stays on its screen.
void ensureWindowFitsScreen(QWindow *window, int width, int height);
// Applies a saved frame rectangle, falling back to the primary screen when
// no screen holds it any more.
void restoreWindowGeometry(QWindow *window, const QRect &savedRect);
void requestActivate(QWindow *window);
// Keeps a window above all others, or lets it go; false for a null window.
bool setWindowTopmost(QWindow *window, bool topmost);

int frameWidth();
int captionHeight();
int menuBarHeight();

} // namespace Utils
