#include "kelvo/utils/string_provider.h"

namespace Kelvo {
namespace Utils {

StringProvider::~StringProvider() = default;

} // namespace Utils
} // namespace Kelvo
