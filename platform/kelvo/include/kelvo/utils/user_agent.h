#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

namespace Kelvo {
namespace Utils {

// "<application>/<version> (<kernel type>; Qt <major.minor>)", e.g. "Pellam/22.7.3.269 (Linux;
// Qt 5.15)".
KELVO_EXPORT QString userAgent();

} // namespace Utils
} // namespace Kelvo
