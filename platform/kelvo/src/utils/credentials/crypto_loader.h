#pragma once

namespace Kelvo {
namespace Utils {
namespace Credentials {

class CryptoBackend;

// Loads the crypto library on its first use.
class CryptoLoader
{
public:
    // The library's name (Utils::ModuleLoader finds it).
    static const char LibraryName[];

    // The backend, loaded on the first call; null, logged, when the library
    // cannot be loaded.
    static CryptoBackend *get();
};

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
