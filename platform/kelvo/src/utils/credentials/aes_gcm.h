#pragma once

#include <QtCore/QByteArray>

namespace Kelvo {
namespace Utils {
namespace Credentials {

// AES-256-GCM with a random 12-byte nonce: nonce + tag (16 bytes) + ciphertext.
// associatedData is authenticated but not stored. Empty on failure.
QByteArray encrypt(const QByteArray &key, const QByteArray &plain,
                   const QByteArray &associatedData);
// False when the bytes were not made with this key and associated data.
bool decrypt(const QByteArray &key, const QByteArray &sealed, const QByteArray &associatedData,
             QByteArray *plain);

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
