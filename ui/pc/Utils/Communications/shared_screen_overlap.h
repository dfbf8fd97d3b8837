#pragma once

#include <QtCore/QRect>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

// How the main window's screen meets the screen being shared: 0 when no
// screen is being shared in the session, 2 when the main window's screen area intersects
// the shared screen, 1 otherwise. Windows that pop up on their own use it to
// stay out of a shared picture.
int getSharedScreenOverlap(const Kelvo::Sessions::SessionManagerBase *session);

// Whether two rectangles overlap, with inclusive right and bottom edges and
// strict comparisons: rectangles that only share an edge do not.
bool screensOverlap(const QRect &a, const QRect &b);

} // namespace Utils
