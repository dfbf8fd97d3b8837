/*
 * Remembers the latest invitation's inviter and join address, and emits invitationReceived() for
 * each one, even a repeated one.
 */
#include "kelvo/webcollab/webcollab_external.h"

namespace Kelvo {
namespace Webcollab {

WebcollabExternal::WebcollabExternal(QObject *parent)
    : QObject(parent)
{ }

void WebcollabExternal::setInvitation(const QString &inviter, const QString &joinUrl)
{
    m_Inviter = inviter;
    m_JoinUrl = joinUrl;
    emit invitationReceived(inviter, joinUrl);
}

} // namespace Webcollab
} // namespace Kelvo
