#pragma once

#include <QtGui/qwindowdefs.h>

namespace BriskClient {

// Images of windows, applications and displays for screen sharing.
class ScrapingObjectManager
{
public:
    // The scale factor of the display that shows the native window; 1.0 when
    // the window is unknown.
    static double getScalingFactor(WId nativeWindow);
};

} // namespace BriskClient
