/*
 * Runs one screen share in either direction: sharing a local target or viewing a peer's share.
 * Commands such as startShare() go through changeShare(), which checks the state, asks the server
 * and, once the reply is ok, lets onShareChanged() move state and floor holder. setViewedShare()
 * begins or ends viewing; meanwhile a timer feeds frames to the viewport, which handles zoom and
 * position. setState() starts or stops both timers to suit the new state. The list models own the
 * capture targets, and the share only points at the chosen one.
 */
#include "kelvo/webcollab/webcollab_new.h"

#include "../sim/peer_share_card.h"
#include "kelvo/webcollab/application_icons.h"
#include "kelvo/webcollab/scraper_model.h"
#include "kelvo/webcollab/share_viewport.h"
#include "kelvo/webcollab/window_model.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <brisk/scraping_object.h>
#include <brisk/scraping_object_manager.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

namespace Kelvo {
namespace Webcollab {

namespace {

const int KPreviewIntervalMs = 1000;
const int KFrameIntervalMs = 1000;

// Gives the kind that changeShare() puts into its request; a type outside these three gives an
// empty string.
QString kindName(const BriskClient::ScrapingObject *target)
{
    switch (target ? target->getType() : 0) {
    case BriskClient::ScrapingObject::Display:
        return QStringLiteral("display");
    case BriskClient::ScrapingObject::Window:
        return QStringLiteral("window");
    case BriskClient::ScrapingObject::Application:
        return QStringLiteral("application");
    default:
        return QString();
    }
}

// What the user sees of the target: a display by its number.
QString targetName(const BriskClient::ScrapingObject *target)
{
    return target->useStaticName() ? QStringLiteral("Display ") + target->getName()
                                   : target->getName();
}

} // namespace

WebcollabNew::WebcollabNew(const QString &shareId, const QString &ownJid, bool owner,
                           QObject *parent, bool useMss)
    : QObject(parent)
    , m_ShareId(shareId)
    , m_OwnJid(ownJid)
    , m_Owner(owner)
    , m_UseMss(useMss)
    , m_Displays(new ScraperModel(this))
    , m_Applications(new ScraperModel(this))
    , m_Windows(new WindowModel(this))
    , m_ApplicationIcons(new ApplicationIcons(this))
    , m_Viewport(new ShareViewport(this))
    , m_PreviewTimer(new QTimer(this))
    , m_FrameTimer(new QTimer(this))
{
    m_PreviewTimer->setInterval(KPreviewIntervalMs);
    m_FrameTimer->setInterval(KFrameIntervalMs);
    // The timer grabs no picture itself. It only announces a new preview id, and getSharePreview()
    // takes the picture when asked.
    connect(m_PreviewTimer, &QTimer::timeout, this, [this] {
        ++m_SharePreviewId;
        emit sharePreviewIdChanged();
    });
    connect(m_FrameTimer, &QTimer::timeout, this, &WebcollabNew::onFrameDue);
    // Zoom, position and size changes all arrive through this one signal, so the forwarding
    // methods below emit nothing themselves.
    connect(m_Viewport, &ShareViewport::changed, this, [this] {
        emit viewChanged();
        emit viewUpdated();
    });
}

WebcollabNew::~WebcollabNew() = default;

void WebcollabNew::setState(State state)
{
    if (m_State == state)
        return;
    LOG_INFO << "Share " << m_ShareId << " state: " << state;
    // Worked out before stateChanged() goes out, because a listener may call unsetPreparingShare()
    // and the join would then go unreported.
    const bool joinedWhilePreparing = m_PreparingShare && state == ViewingShare;
    m_State = state;
    emit stateChanged(state);
    updatePreviewTimer();
    updateFrameTimer();
    if (joinedWhilePreparing)
        emit joinedShareWhilePreparing();
}

// These are the states from which startShare() is accepted; keep the two lists the same.
bool WebcollabNew::canStart() const
{
    return m_State == None || m_State == Ready || m_State == Joined || m_State == ViewingShare;
}

bool WebcollabNew::isFloorHolder() const
{
    // With an empty floor nobody holds it, even if the own jid is empty too.
    return !m_FloorHolder.isEmpty() && m_FloorHolder == m_OwnJid;
}

bool WebcollabNew::isOtherShareOngoing() const
{
    return !m_FloorHolder.isEmpty() && !isFloorHolder();
}

void WebcollabNew::setFloorHolder(const QString &jid, const QString &name)
{
    if (m_FloorHolder == jid)
        return;
    const QString old = m_FloorHolder;
    // isFloorHolder() compares against m_FloorHolder, so the old answer has to be taken before the
    // assignment. The signal then fires only when the local user gains or loses the floor, not
    // when it passes between two peers.
    const bool wasHolder = isFloorHolder();
    m_FloorHolder = jid;
    // Without a name the jid serves as one; clearing the floor with an empty jid therefore clears
    // the name too.
    m_FloorHolderName = name.isEmpty() ? jid : name;
    emit currentSharerChanged(old, jid);
    if (wasHolder != isFloorHolder())
        emit isFloorHolderChanged();
}

QObject *WebcollabNew::getCurrentScraper() const
{
    return m_CurrentScraper;
}

BriskClient::ScrapingObject *WebcollabNew::currentScrapingObject() const
{
    return m_CurrentScraper;
}

void WebcollabNew::setCurrentScraper(QObject *scraper)
{
    auto *target = qobject_cast<BriskClient::ScrapingObject *>(scraper);
    // A null scraper is valid and clears the choice. An object of another type is refused, and the
    // current target stays.
    if (scraper && !target) {
        LOG_WARNING << "Share " << m_ShareId << ": not a capture target, ignored";
        return;
    }
    if (m_CurrentScraper == target)
        return;
    m_CurrentScraper = target;
    // The deletion of a target is signalled as a change too. The unique connection keeps a target
    // that is chosen, left and chosen again from signalling twice.
    if (target)
        connect(target, &QObject::destroyed, this, &WebcollabNew::currentScraperChanged,
                Qt::UniqueConnection);
    emit currentScraperChanged();
}

// Never replaces a target already chosen. The lists are filled only if no display is known yet;
// with no screens at all, the choice stays empty.
void WebcollabNew::setDefaultScraper()
{
    if (m_CurrentScraper)
        return;
    if (!m_Displays->first())
        updateScrapers();
    setCurrentScraper(m_Displays->first());
}

// A refresh keeps the chosen target when it is still there (the same kind and id).
void WebcollabNew::updateScrapers()
{
    using BriskClient::ScrapingObject;
    // The refresh builds new objects even for unchanged targets, so the old choice can only be
    // recognised by kind and id, not by pointer. With nothing chosen the id is -1, which no screen
    // index or process id equals, so nothing is kept.
    const ScrapingObject *chosen = m_CurrentScraper;
    const int chosenType = chosen ? chosen->getType() : 0;
    const qint64 chosenId = chosen ? chosen->getTargetId() : -1;
    m_Applications->setUpdating(true);

    QList<ScrapingObject *> displays;
    const QList<QScreen *> screens = QGuiApplication::screens();
    // The id is the screen's index, but the name counts from 1: index 0 is named "1".
    for (int i = 0; i < screens.size(); ++i)
        displays.append(
            new ScrapingObject(ScrapingObject::Display, i, QString::number(i + 1), nullptr, true));
    QList<ScrapingObject *> applications;
    const QList<QWindow *> windows = BriskClient::ScrapingObjectManager::shareableWindows();
    // The only application offered is this process, and only while it has a window to share.
    if (!windows.isEmpty())
        applications.append(new ScrapingObject(ScrapingObject::Application,
                                               QCoreApplication::applicationPid(),
                                               QGuiApplication::applicationDisplayName()));
    // From here the models own the new targets and the old ones await deletion, so the choice must
    // move to a new object before this method ends.
    m_Displays->setTargets(displays);
    m_Applications->setTargets(applications);
    m_Windows->setWindowScraper(nullptr);
    m_Applications->setUpdating(false);

    ScrapingObject *kept = nullptr;
    for (ScrapingObject *target : displays + applications) {
        if (target->getType() == chosenType && target->getTargetId() == chosenId)
            kept = target;
    }
    LOG_INFO << "Share " << m_ShareId << ": " << displays.size() << " display(s), "
             << applications.size() << " application(s)";
    // Without a target still there, the first display is offered.
    setCurrentScraper(kept ? kept : m_Displays->first());
}

void WebcollabNew::setAero(bool enabled)
{
    LOG_INFO << "Desktop effects " << (enabled ? "on" : "off") << " (not changed here)";
    m_Aero = enabled;
}

void WebcollabNew::setPreparingShare()
{
    if (m_PreparingShare)
        return;
    m_PreparingShare = true;
    emit preparingShareChanged();
}

void WebcollabNew::unsetPreparingShare()
{
    if (!m_PreparingShare)
        return;
    m_PreparingShare = false;
    emit preparingShareChanged();
}

void WebcollabNew::setPreviewEnabled(bool enabled)
{
    if (m_PreviewEnabled == enabled)
        return;
    m_PreviewEnabled = enabled;
    emit previewEnabledChanged();
    updatePreviewTimer();
}

// A paused share still gives a picture on request, although the preview timer runs only while
// sharing. Other states, or a missing target, give a null image.
QImage WebcollabNew::getSharePreview() const
{
    if (m_State != Sharing && m_State != SharePaused)
        return QImage();
    return m_CurrentScraper ? m_CurrentScraper->grabImage() : QImage();
}

// The preview only changes while it shows a running share.
void WebcollabNew::updatePreviewTimer()
{
    if (m_PreviewEnabled && m_State == Sharing)
        m_PreviewTimer->start();
    else
        m_PreviewTimer->stop();
}

void WebcollabNew::setViewedShare(const QString &jid, const QString &name)
{
    // An empty jid ends the viewing. The last frame is dropped before the state changes, so a
    // listener that asks for it again gets nothing stale.
    if (jid.isEmpty()) {
        setFloorHolder(QString());
        m_LastFrame = QImage();
        setState(None);
        return;
    }
    // The floor holder comes first: listeners of the state change can then read who shares, and
    // the first frame needs the name.
    setFloorHolder(jid, name);
    setState(ViewingShare);
    // The first frame is made at once instead of a timer interval later, and even when the view
    // has no size yet.
    onFrameDue();
}

void WebcollabNew::receiveFrame(const QImage &frame)
{
    m_LastFrame = frame;
    // The viewport learns the size before the frame goes out, so whoever draws it finds scale and
    // position already matching.
    m_Viewport->setFrameSize(frame.size());
    emit frameChanged(frame);
}

// Frames come only while a view of some size shows the share.
void WebcollabNew::updateFrameTimer()
{
    if (m_State == ViewingShare && !m_Viewport->viewSize().isEmpty())
        m_FrameTimer->start();
    else
        m_FrameTimer->stop();
}

void WebcollabNew::onFrameDue()
{
    // The picture is made locally from the sharer's name and the current time. The state check
    // matters because a listener may have ended the viewing before this is called.
    if (m_State == ViewingShare)
        receiveFrame(Sim::peerShareCard(m_FloorHolderName, QDateTime::currentDateTime()));
}

// Lets a view that appeared after the last frame get it without waiting for the next; before any
// frame has come, nothing is sent.
void WebcollabNew::requestLastShareFrameUpdate()
{
    if (!m_LastFrame.isNull())
        emit frameChanged(m_LastFrame);
}

bool WebcollabNew::getFitToScreenMode() const
{
    return m_Viewport->isFitToScreen();
}

int WebcollabNew::getScalePercentage() const
{
    return m_Viewport->scalePercentage();
}

int WebcollabNew::getMinScalePercentage() const
{
    return ShareViewport::s_MinScalePercentage;
}

int WebcollabNew::getMaxScalePercentage() const
{
    return ShareViewport::s_MaxScalePercentage;
}

double WebcollabNew::getScale() const
{
    return m_Viewport->scale();
}

double WebcollabNew::getTranslationX() const
{
    return m_Viewport->translationX();
}

double WebcollabNew::getTranslationY() const
{
    return m_Viewport->translationY();
}

QSizeF WebcollabNew::getFitToScreenSize() const
{
    return m_Viewport->fitToScreenSize();
}

double WebcollabNew::contentWidth() const
{
    return m_Viewport->contentSize().width();
}

double WebcollabNew::contentHeight() const
{
    return m_Viewport->contentSize().height();
}

void WebcollabNew::setFitToScreenMode()
{
    m_Viewport->setFitToScreen();
}

void WebcollabNew::setOneToOneScale()
{
    // 100 percent is the frame's own size, whatever the view's size; this also leaves fit mode.
    m_Viewport->setScalePercentage(100);
}

void WebcollabNew::scale(double factor)
{
    // The factor refers to the frame's own size, so 1.5 means 150 percent, kept within the
    // viewport's limits. It isn't the inverse of getScale(), which is relative to the fitted size.
    m_Viewport->setScalePercentage(qRound(factor * 100));
}

void WebcollabNew::addScale(double delta)
{
    m_Viewport->addScale(delta);
}

void WebcollabNew::incrementScaleStep()
{
    // Steps from the percentage in effect: in fit mode that is the fitted one, so a frame fitted
    // at 50 steps on from 50.
    m_Viewport->setScalePercentage(getScalePercentage() + ShareViewport::s_ScaleStepPercentage);
}

void WebcollabNew::decrementScaleStep()
{
    m_Viewport->setScalePercentage(getScalePercentage() - ShareViewport::s_ScaleStepPercentage);
}

void WebcollabNew::startPinch()
{
    m_Viewport->startPinch();
}

void WebcollabNew::updatePinchScale(double pinchScale)
{
    m_Viewport->updatePinchScale(pinchScale);
}

void WebcollabNew::setTranslationX(double x)
{
    m_Viewport->setTranslation(x, m_Viewport->translationY());
}

void WebcollabNew::setTranslationY(double y)
{
    m_Viewport->setTranslation(m_Viewport->translationX(), y);
}

void WebcollabNew::scroll(double dx, double dy)
{
    m_Viewport->scroll(dx, dy);
}

void WebcollabNew::moveRight()
{
    // Moving the view right shifts the content left, hence the negative step; the vertical moves
    // follow the same rule.
    m_Viewport->scroll(-ShareViewport::s_MoveStep, 0);
}

void WebcollabNew::moveLeft()
{
    m_Viewport->scroll(ShareViewport::s_MoveStep, 0);
}

void WebcollabNew::moveUp()
{
    m_Viewport->scroll(0, ShareViewport::s_MoveStep);
}

void WebcollabNew::moveDown()
{
    m_Viewport->scroll(0, -ShareViewport::s_MoveStep);
}

void WebcollabNew::setViewWidth(int width)
{
    m_Viewport->setViewWidth(width);
    // A view that gains or loses its size decides whether frames are wanted, so the timer is
    // checked after the viewport has the new width.
    updateFrameTimer();
}

void WebcollabNew::setViewHeight(int height)
{
    m_Viewport->setViewHeight(height);
    updateFrameTimer();
}

void WebcollabNew::startShare()
{
    changeShare({None, Ready, Joined, ViewingShare}, Sharing, QStringLiteral("start"));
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
    // This is the viewer's way out, as opposed to stopShare() for the sharer. From Joined the
    // state stays the same, but an ok reply still clears the floor and emits shareStopped().
    changeShare({ViewingShare, Joined}, Joined, QStringLiteral("stopParticipant"));
}

void WebcollabNew::setShareOlvane(bool shareOlvane)
{
    if (m_ShareOlvane == shareOlvane)
        return;
    m_ShareOlvane = shareOlvane;
    emit shareOlvaneChanged(shareOlvane);
}

// Sends a command if the current state is in the given list. Nothing changes locally until the
// server agrees: a wrong state, a missing server or a refusal is logged and leaves state and floor
// as they were.
void WebcollabNew::changeShare(const QVector<State> &from, State to, const QString &op)
{
    if (!from.contains(m_State)) {
        LOG_WARNING << "Share " << m_ShareId << ": " << op << " ignored in state " << m_State;
        return;
    }
    Link::ServerLink *server = Link::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "Share " << m_ShareId << ": " << op << " not sent, no server";
        return;
    }
    Link::Requests::Share share;
    share.shareId = m_ShareId;
    share.op = op;
    // The capture target describes what the local user shares, so a viewer who leaves sends none.
    if (m_CurrentScraper && op != QLatin1String("stopParticipant")) {
        share.kind = kindName(m_CurrentScraper);
        share.target = targetName(m_CurrentScraper);
        // A double holds whole numbers exactly up to 2^53, so ids within that range arrive
        // unaltered.
        share.targetId = double(m_CurrentScraper->getTargetId());
    }
    // The list, new state and command are captured by value because the handler may run after this
    // call has returned. For the same reason the state is checked again: if it has left the list
    // meanwhile, an ok reply is dropped rather than overriding the newer state.
    server->send(this, share, [this, from, to, op](const Link::Requests::Share::Reply &reply) {
        if (!reply.ok())
            LOG_WARNING << "Share " << m_ShareId << ": " << op << " refused: " << reply.errorText();
        else if (from.contains(m_State))
            onShareChanged(to);
    });
}

// A share that ends gives the floor back and leaves the room idle.
void WebcollabNew::onShareChanged(State to)
{
    const bool ended = to == None || to == Joined;
    // The floor is taken before the state changes, so listeners that see Sharing also see the
    // local user as its holder. On resume the holder is the same and no floor signal is sent.
    if (to == Sharing)
        setFloorHolder(m_OwnJid);
    setState(to);
    // At the end the order is reversed: listeners of the state change can still read who was
    // sharing, and shareStopped() comes last, when state and floor are both settled.
    if (ended) {
        setFloorHolder(QString());
        emit shareStopped();
    }
}

} // namespace Webcollab
} // namespace Kelvo
