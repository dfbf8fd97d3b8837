#include "kelvo/webcollab/webcollab_new.h"

#include "../sim/server.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Webcollab {

WebcollabNew::WebcollabNew(const QString &shareId, const QString &ownJid, bool owner,
                           QObject *parent)
    : QObject(parent)
    , m_ShareId(shareId)
    , m_OwnJid(ownJid)
    , m_Owner(owner)
{ }

void WebcollabNew::setState(State state)
{
    if (m_State == state)
        return;
    LOG_INFO << "Share " << m_ShareId << " state: " << state;
    m_State = state;
    emit stateChanged(state);
}

bool WebcollabNew::isFloorHolder() const
{
    return !m_FloorHolder.isEmpty() && m_FloorHolder == m_OwnJid;
}

bool WebcollabNew::isOtherShareOngoing() const
{
    return !m_FloorHolder.isEmpty() && !isFloorHolder();
}

void WebcollabNew::setFloorHolder(const QString &jid)
{
    if (m_FloorHolder == jid)
        return;
    const QString old = m_FloorHolder;
    const bool wasHolder = isFloorHolder();
    m_FloorHolder = jid;
    emit currentSharerChanged(old, jid);
    if (wasHolder != isFloorHolder())
        emit isFloorHolderChanged();
}

void WebcollabNew::pauseShare()
{
    changeShare(Sharing, SharePaused, QStringLiteral("pauseShare"));
}

void WebcollabNew::resumeShare()
{
    changeShare(SharePaused, Sharing, QStringLiteral("resumeShare"));
}

void WebcollabNew::changeShare(State from, State to, const QString &request)
{
    if (m_State != from) {
        LOG_WARNING << "Share " << m_ShareId << ": " << request << " ignored in state " << m_State;
        return;
    }
    Sim::Server *server = Sim::Server::of(this);
    if (!server) {
        LOG_ERROR << "Share " << m_ShareId << ": " << request << " not sent, no server";
        return;
    }
    server->send(this, request, {{QStringLiteral("shareId"), m_ShareId}},
                 [this, from, to, request](const Sim::Server::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "Share " << m_ShareId << ": " << request
                                     << " refused: " << reply.text;
                     else if (m_State == from)
                         setState(to);
                 });
}

} // namespace Webcollab
} // namespace Kelvo
