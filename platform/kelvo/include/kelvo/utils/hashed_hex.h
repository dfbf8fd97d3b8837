#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

namespace Kelvo {
namespace Utils {

// The form in which a text that must not reach the log in clear (a web
// address that may carry a token) is logged: the hexadecimal SHA-256 of its
// UTF-8 bytes. Equal texts give equal forms, so log lines can be matched.
KELVO_EXPORT QString toHashedHex(const QString &text);

} // namespace Utils
} // namespace Kelvo
