#pragma once

namespace Utils {

// How the main window's screen meets the screen being shared: 0 when no
// screen is being shared, 2 when the main window's screen area intersects
// the shared screen, 1 otherwise. Windows that pop up on their own use it to
// stay out of a shared picture.
int getSharedScreenOverlap();

} // namespace Utils
