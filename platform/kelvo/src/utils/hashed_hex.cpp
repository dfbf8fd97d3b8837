/*
 * Hashes the UTF-8 bytes of a text with SHA-256 into 64 lowercase hex digits.
 */
#include "kelvo/utils/hashed_hex.h"

#include <QtCore/QCryptographicHash>

namespace Kelvo {
namespace Utils {

QString toHashedHex(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace Utils
} // namespace Kelvo
