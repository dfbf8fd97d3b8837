/*
 * Logs which renderer the settings select; it reads the setting and changes nothing.
 */
#include "kelvo/utils/gpu_settings.h"

#include "kelvo/setting/settings.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Utils {

void GPUSettings::initialize()
{
    LOG_INFO << "Renderer: "
             << (Setting::Settings::is2dRendererEnabled() ? "software (2D renderer)" : "OpenGL");
}

} // namespace Utils
} // namespace Kelvo
