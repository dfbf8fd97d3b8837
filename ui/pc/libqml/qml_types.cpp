#include "qml_types.h"

namespace QML {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
}

} // namespace QML
