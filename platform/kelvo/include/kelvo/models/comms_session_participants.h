#pragma once

#include "kelvo/kelvo_export.h"

namespace Kelvo {
namespace Utils {
class StringProvider;
}

namespace Models {

// Participants of a communication session.
class KELVO_EXPORT CommsSessionParticipants
{
public:
    // The provider of participant texts for every session; not owned, may be null.
    static void setStringProvider(Utils::StringProvider *provider);
    static Utils::StringProvider *stringProvider();
};

} // namespace Models
} // namespace Kelvo
