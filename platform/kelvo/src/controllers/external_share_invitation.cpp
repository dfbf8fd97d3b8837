/*
 * Keeps the one external share object of a session and joins it on request. An invitation creates
 * the object or refreshes the existing one with a new peer and address. Accepting sends that
 * address to the server, and the share emits joined only after a positive reply.
 */
#include "controllers/external_share_invitation.h"

#include "controllers/session_request.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/webcollab/webcollab_external.h"
#include "link/requests.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

ExternalShareInvitation::ExternalShareInvitation(CommunicationSession *session)
    : QObject(session)
    , m_Session(session)
{ }

Webcollab::WebcollabExternal *ExternalShareInvitation::share() const
{
    return m_Share;
}

void ExternalShareInvitation::receive(const QString &peer, const QString &url)
{
    // Later invitations reuse the object, so pointers handed out by share() stay valid and the
    // change signal fires just on creation.
    if (!m_Share) {
        m_Share = new Webcollab::WebcollabExternal(m_Session);
        emit m_Session->externalWebcollabChanged();
    }
    m_Share->setInvitation(peer, url);
}

void ExternalShareInvitation::accept()
{
    // The handler holds a QPointer and a copied id, since the share may be deleted before the
    // reply arrives.
    const QPointer<Webcollab::WebcollabExternal> share = m_Share;
    const QString sessionId = m_Session->getSessionId();
    if (!share || share->joinUrl().isEmpty()) {
        LOG_WARNING << "Session " << sessionId << ": no share invitation to accept";
        return;
    }
    sendSessionRequest(m_Session, Link::Requests::AcceptExternalShare{QString(), share->joinUrl()},
                       [sessionId, share](bool ok) {
                           if (!ok)
                               LOG_WARNING << "Session " << sessionId
                                           << ": external share not joined";
                           else if (share)
                               emit share->joined(share->inviter(), share->joinUrl());
                       });
}

} // namespace Controllers
} // namespace Kelvo
