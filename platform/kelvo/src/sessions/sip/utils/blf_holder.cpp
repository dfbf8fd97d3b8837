#include "kelvo/sessions/sip/utils/blf_holder.h"

#include "../../../sim/server_link.h"
#include "kelvo/contacts/blf_controller.h"
#include "kelvo/sessions/session_manager_base.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sessions {
namespace Sip {
namespace Utils {

BlfHolder::BlfHolder(SessionManagerBase *session)
    : QObject(session)
{
    if (const Sim::ServerLink *server = Sim::ServerLink::of(this))
        connect(server, &Sim::ServerLink::blfAvailable, this, &BlfHolder::onBlfAvailable);
}

Contacts::BlfController *BlfHolder::blfController() const
{
    return m_Controller.data();
}

void BlfHolder::onBlfAvailable(bool available)
{
    LOG_INFO << "Busy lamp field " << (available ? "available" : "not available");
    m_Available = available;
    if (!m_Controller)
        m_Controller = new Contacts::BlfController(this);
    m_Controller->setControllerReady(available);
    emit blfControllerAvailable(available);
}

} // namespace Utils
} // namespace Sip
} // namespace Sessions
} // namespace Kelvo
