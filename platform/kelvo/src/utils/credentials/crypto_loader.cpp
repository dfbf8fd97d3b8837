/*
 * Fetches the backend from its module library on the first call and keeps the result: a failed
 * load or a wrong interface stays null for the whole run.
 */
#include "crypto_loader.h"

#include "../module_loader.h"
#include "crypto_backend.h"

namespace Kelvo {
namespace Utils {
namespace Credentials {

const char CryptoLoader::LibraryName[] = "kelvo_crypto";

CryptoBackend *CryptoLoader::get()
{
    static CryptoBackend *const backend
        = qobject_cast<CryptoBackend *>(ModuleLoader::instance(LibraryName));
    return backend;
}

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
