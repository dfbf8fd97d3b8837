#pragma once

#include "kelvo/kelvo_export.h"

namespace Kelvo {
namespace Utils {

// Graphics set-up of the process, done once before the first window.
class KELVO_EXPORT GPUSettings
{
public:
    // Logs which renderer the process uses (software when the 2D renderer is on).
    static void initialize();
};

} // namespace Utils
} // namespace Kelvo
