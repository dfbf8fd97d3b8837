#include "kelvo/webcollab/webcollab_controller_new.h"

#include "kelvo/sessions/session_manager_base.h"

namespace Kelvo {
namespace Webcollab {

WebcollabControllerNew::WebcollabControllerNew(Sessions::SessionManagerBase *session)
    : QObject(session)
{
    connect(session, &Sessions::SessionManagerBase::shareStateChanged, this,
            &WebcollabControllerNew::setShareOngoing);
}

void WebcollabControllerNew::setShareOngoing(bool ongoing)
{
    if (m_ShareOngoing == ongoing)
        return;
    m_ShareOngoing = ongoing;
    emit shareOngoingChanged(ongoing);
}

} // namespace Webcollab
} // namespace Kelvo
