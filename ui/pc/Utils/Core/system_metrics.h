#pragma once

namespace Utils {

// The window-frame metrics that placement rules rely on. Linux window managers
// do not report them before a window is mapped, so the values of a standard
// desktop at 100 % scale are used everywhere, from this one place.
class SystemMetrics
{
public:
    SystemMetrics() = delete;

    // Extra border around a padded window frame.
    static int paddedBorderWidth();
    // Sizing border of a resizable frame.
    static int frameBorderWidth();
    static int frameBorderHeight();
    // Height of a window caption.
    static int captionBarHeight();
    // Height of a single menu bar line.
    static int menuBarLineHeight();
};

} // namespace Utils
