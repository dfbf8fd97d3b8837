/*
 * Answers with fixed frame sizes and asks the system nothing, so a caller gets the same numbers
 * before and after a window is mapped, whatever the screen or its scale.
 */
#include "system_metrics.h"

namespace Utils {

namespace {

constexpr int kPaddedBorderWidth = 4;
constexpr int kFrameBorderWidth = 4;
constexpr int kFrameBorderHeight = 4;
constexpr int kCaptionBarHeight = 23;
constexpr int kMenuBarLineHeight = 20;

} // namespace

int SystemMetrics::paddedBorderWidth()
{
    return kPaddedBorderWidth;
}

int SystemMetrics::frameBorderWidth()
{
    return kFrameBorderWidth;
}

int SystemMetrics::frameBorderHeight()
{
    return kFrameBorderHeight;
}

int SystemMetrics::captionBarHeight()
{
    return kCaptionBarHeight;
}

int SystemMetrics::menuBarLineHeight()
{
    return kMenuBarLineHeight;
}

} // namespace Utils
