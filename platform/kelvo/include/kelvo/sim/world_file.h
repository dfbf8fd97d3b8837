#pragma once

#include "kelvo/kelvo_export.h"

namespace Kelvo {
namespace Sim {

// Starts looking at the world file that KELVO_WORLD_FILE names on a thread of
// its own, before the client and its server are made, so that the start's
// first request finds the file's rules known; the first server made takes the
// reading over (the file is read on once its event loop runs). Does nothing
// without a world file named, or a second time.
KELVO_EXPORT void startReadingWorldFile();

} // namespace Sim
} // namespace Kelvo
