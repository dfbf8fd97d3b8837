#include "aes_gcm.h"

#include "crypto_backend.h"
#include "crypto_loader.h"

namespace Kelvo {
namespace Utils {
namespace Credentials {

// Without the crypto library nothing is sealed or opened.
QByteArray encrypt(const QByteArray &key, const QByteArray &plain, const QByteArray &associatedData)
{
    CryptoBackend *backend = CryptoLoader::get();
    return backend ? backend->encrypt(key, plain, associatedData) : QByteArray();
}

bool decrypt(const QByteArray &key, const QByteArray &sealed, const QByteArray &associatedData,
             QByteArray *plain)
{
    CryptoBackend *backend = CryptoLoader::get();
    return backend && backend->decrypt(key, sealed, associatedData, plain);
}

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
