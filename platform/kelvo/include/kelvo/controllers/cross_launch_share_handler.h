#pragma once

#include "kelvo/controllers/share_handler.h"

namespace Kelvo {
namespace Controllers {

// The share handler of a meeting held on an external meeting platform: its
// shares are the platform's, participants' shares are not the client's to allow.
class KELVO_EXPORT CrossLaunchShareHandler : public ShareHandler
{
    Q_OBJECT

public:
    using ShareHandler::ShareHandler;
};

} // namespace Controllers
} // namespace Kelvo
