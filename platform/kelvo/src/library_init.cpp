#include "library_init.h"

#include <QtCore/QtGlobal>

// Outside any namespace: Q_INIT_RESOURCE declares a global function.
static void initKelvoResources()
{
    Q_INIT_RESOURCE(kelvo);
}

namespace Kelvo {

void initializeLibraryResources()
{
    static const bool initialized = (initKelvoResources(), true);
    Q_UNUSED(initialized)
}

} // namespace Kelvo
