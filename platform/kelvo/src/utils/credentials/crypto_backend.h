#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtPlugin>

namespace Kelvo {
namespace Utils {
namespace Credentials {

// The OpenSSL work of the credential files: random keys and AES-256-GCM.
// The crypto library holding it is loaded on the first use (CryptoLoader),
// so that a start with nothing saved maps no OpenSSL.
class CryptoBackend
{
public:
    virtual ~CryptoBackend() = default;

    // Fills bytes with random bytes from the system's generator; false when
    // it has none.
    virtual bool randomBytes(QByteArray &bytes) = 0;
    // AES-256-GCM with a random 12-byte nonce: nonce + tag (16 bytes) +
    // ciphertext; associatedData is authenticated but not stored. Empty on
    // failure.
    virtual QByteArray encrypt(const QByteArray &key, const QByteArray &plain,
                               const QByteArray &associatedData)
        = 0;
    // False when the bytes were not made with this key and associated data.
    virtual bool decrypt(const QByteArray &key, const QByteArray &sealed,
                         const QByteArray &associatedData, QByteArray *plain)
        = 0;
};

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo

#define KELVO_CRYPTO_BACKEND_IID "com.orvik.Kelvo.CryptoBackend/1.0"
Q_DECLARE_INTERFACE(Kelvo::Utils::Credentials::CryptoBackend, KELVO_CRYPTO_BACKEND_IID)
