#pragma once

#include "brisk/future.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtGui/QImage>
#include <QtGui/qwindowdefs.h>

class QWindow;

namespace BriskClient {

using ImageFuture = Future<QImage>;
using ImageFuturePtr = QSharedPointer<ImageFuture>;

// Images of windows, applications and displays for screen sharing. Displays
// are the screens Qt knows (by index), windows the visible top-level windows
// of this program (by native id), applications this program's process (by
// process id). Grabbing runs on the GUI thread; the asynchronous forms scale
// and settle the image on a worker thread.
class ScrapingObjectManager
{
public:
    // The scale factor of the display that shows the native window; 1.0 when
    // the window is unknown.
    static double getScalingFactor(WId nativeWindow);

    // A null image (logged) when the target is gone or cannot be grabbed.
    static QImage getWindowImage(qint64 windowId);
    static QImage getApplicationImage(qint64 processId);
    static QImage getDisplayImage(qint64 displayId);

    // Futures that settle later on the event loop: failed when the target
    // is gone or gives no image. Never null.
    static ImageFuturePtr asyncGetWindowImage(qint64 windowId);
    static ImageFuturePtr asyncGetApplicationImage(qint64 processId);
    static ImageFuturePtr asyncGetDisplayImage(qint64 displayId);

    // The visible top-level windows that can be shared, in stacking order.
    static QList<QWindow *> shareableWindows();
    // The largest side of an image a future delivers; larger grabs are scaled
    // down, keeping the aspect ratio.
    static int maximumImageSide();
};

} // namespace BriskClient
