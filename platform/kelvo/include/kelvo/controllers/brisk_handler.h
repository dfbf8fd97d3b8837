#pragma once

#include "kelvo/controllers/share_handler.h"

namespace Kelvo {
namespace Controllers {

// The share handler of the screen-share service: the owner may let the other
// participants share too.
class KELVO_EXPORT BriskHandler : public ShareHandler
{
    Q_OBJECT

public:
    using ShareHandler::ShareHandler;

public slots:
    // Asks the server to allow (true) or forbid the participants' shares; the
    // flag follows once the server took it.
    void setEnabled(bool enabled);
};

} // namespace Controllers
} // namespace Kelvo
