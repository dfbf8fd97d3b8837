#include "kelvo/webcollab/webcollab_new.h"

#include "../sim/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Webcollab {

namespace {

// The zoom range of a viewed share and the step of one zoom.
const int KMinScalePercentage = 25;
const int KMaxScalePercentage = 400;
const int KScaleStepPercentage = 25;

} // namespace

WebcollabNew::WebcollabNew(const QString &shareId, const QString &ownJid, bool owner,
                           QObject *parent, bool useMss)
    : QObject(parent)
    , m_ShareId(shareId)
    , m_OwnJid(ownJid)
    , m_Owner(owner)
    , m_UseMss(useMss)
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

int WebcollabNew::getMinScalePercentage() const
{
    return KMinScalePercentage;
}

int WebcollabNew::getMaxScalePercentage() const
{
    return KMaxScalePercentage;
}

void WebcollabNew::startShare()
{
    changeShare({Ready, Joined, ViewingShare}, Sharing, QStringLiteral("start"));
}

void WebcollabNew::pauseShare()
{
    changeShare({Sharing}, SharePaused, QStringLiteral("pause"));
}

void WebcollabNew::resumeShare()
{
    changeShare({SharePaused}, Sharing, QStringLiteral("resume"));
}

void WebcollabNew::stopShare()
{
    changeShare({Sharing, SharePaused}, Joined, QStringLiteral("stop"));
}

void WebcollabNew::stop()
{
    changeShare({ViewingShare, Joined}, Joined, QStringLiteral("stopParticipant"));
}

void WebcollabNew::setShareOlvane(bool shareOlvane)
{
    if (m_ShareOlvane == shareOlvane)
        return;
    m_ShareOlvane = shareOlvane;
    emit shareOlvaneChanged(shareOlvane);
}

void WebcollabNew::setFitToScreenMode()
{
    if (m_FitToScreen)
        return;
    m_FitToScreen = true;
    emit viewChanged();
}

void WebcollabNew::scale(double factor)
{
    setScalePercentage(qRound(factor * 100));
}

void WebcollabNew::incrementScaleStep()
{
    setScalePercentage(m_ScalePercentage + KScaleStepPercentage);
}

void WebcollabNew::decrementScaleStep()
{
    setScalePercentage(m_ScalePercentage - KScaleStepPercentage);
}

void WebcollabNew::setScalePercentage(int percentage)
{
    const int bounded = qBound(KMinScalePercentage, percentage, KMaxScalePercentage);
    if (!m_FitToScreen && m_ScalePercentage == bounded)
        return;
    m_FitToScreen = false;
    m_ScalePercentage = bounded;
    emit viewChanged();
}

void WebcollabNew::changeShare(const QVector<State> &from, State to, const QString &op)
{
    if (!from.contains(m_State)) {
        LOG_WARNING << "Share " << m_ShareId << ": " << op << " ignored in state " << m_State;
        return;
    }
    Sim::ServerLink *server = Sim::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "Share " << m_ShareId << ": " << op << " not sent, no server";
        return;
    }
    server->send(this, QStringLiteral("share"),
                 {{QStringLiteral("shareId"), m_ShareId}, {QStringLiteral("op"), op}},
                 [this, from, to, op](const Sim::ServerLink::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "Share " << m_ShareId << ": " << op
                                     << " refused: " << reply.text;
                     else if (from.contains(m_State))
                         onShareChanged(to);
                 });
}

// A share that ends gives the floor back.
void WebcollabNew::onShareChanged(State to)
{
    const bool ended = to == Joined;
    setState(to);
    if (ended) {
        setFloorHolder(QString());
        emit shareStopped();
    }
}

} // namespace Webcollab
} // namespace Kelvo
