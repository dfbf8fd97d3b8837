#pragma once

#include <QtCore/QUrl>

namespace Utils {

// The product's forgot-password page in the user's interface language
// (query item "lang"); empty when the product has none.
QUrl getForgotPasswordUrl();

} // namespace Utils
