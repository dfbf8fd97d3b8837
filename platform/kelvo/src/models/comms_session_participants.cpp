#include "kelvo/models/comms_session_participants.h"

namespace Kelvo {
namespace Models {

namespace {
Utils::StringProvider *s_StringProvider = nullptr;
}

void CommsSessionParticipants::setStringProvider(Utils::StringProvider *provider)
{
    s_StringProvider = provider;
}

Utils::StringProvider *CommsSessionParticipants::stringProvider()
{
    return s_StringProvider;
}

} // namespace Models
} // namespace Kelvo
