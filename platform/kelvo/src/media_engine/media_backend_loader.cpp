/*
 * Asks the module loader for the media backend on first use and keeps the result, so a first
 * failure stays null until the process ends.
 */
#include "kelvo/media_engine/media_backend_loader.h"

#include "../utils/module_loader.h"
#include "kelvo/media_engine/media_backend.h"

namespace Kelvo {
namespace MediaEngine {

const char MediaBackendLoader::LibraryName[] = "kelvo_media";

MediaBackend *MediaBackendLoader::get()
{
    static MediaBackend *const backend
        = qobject_cast<MediaBackend *>(Utils::ModuleLoader::instance(LibraryName));
    return backend;
}

} // namespace MediaEngine
} // namespace Kelvo
