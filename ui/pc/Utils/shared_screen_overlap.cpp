#include "shared_screen_overlap.h"

namespace Utils {

// This client shares no screen, so nothing ever overlaps a shared one.
int getSharedScreenOverlap()
{
    return 0;
}

} // namespace Utils
