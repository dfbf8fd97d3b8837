#pragma once

namespace Kelvo {

// Registers the library's resources (the built-in world); safe to call repeatedly.
void initializeLibraryResources();

} // namespace Kelvo
