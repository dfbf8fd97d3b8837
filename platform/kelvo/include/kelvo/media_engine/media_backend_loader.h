#pragma once

#include "kelvo/kelvo_export.h"

namespace Kelvo {
namespace MediaEngine {

class MediaBackend;

// Loads the media library on its first use.
class KELVO_EXPORT MediaBackendLoader
{
public:
    // The library's name (Utils::ModuleLoader finds it).
    static const char LibraryName[];

    // The media backend, loaded on the first call; null, logged, when the
    // library cannot be loaded.
    static MediaBackend *get();
};

} // namespace MediaEngine
} // namespace Kelvo
