/*
 * Keeps the list of known shares and tells which screen the local user is sharing from. Shares are
 * added by addWebcollab(), found again by id, and searched for one that is running or paused,
 * whose target screenOf() turns into a screen rectangle. The list holds guarded pointers: it
 * doesn't own the shares, and lookups skip those deleted since. The ongoing flag follows the
 * session's signal.
 */
#include "kelvo/webcollab/webcollab_controller_new.h"

#include "kelvo/sessions/session_manager_base.h"
#include "kelvo/webcollab/application_icons.h"
#include "kelvo/webcollab/webcollab_new.h"

#include <brisk/scraping_object.h>
#include <brisk/scraping_object_manager.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

namespace Kelvo {
namespace Webcollab {

namespace {

QRect screenOf(const BriskClient::ScrapingObject *target)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (target->getType() == BriskClient::ScrapingObject::Display) {
        // A display's target id is its index in the screen list, as WebcollabNew::updateScrapers()
        // assigns it. The range check covers a screen that has gone since; the result is then an
        // empty rectangle.
        const qint64 index = target->getTargetId();
        return index >= 0 && index < screens.size() ? screens.at(int(index))->geometry() : QRect();
    }
    const QList<QWindow *> windows = BriskClient::ScrapingObjectManager::shareableWindows();
    for (const QWindow *window : windows) {
        // An application target takes the first shareable window that has a screen, while a window
        // target must match by its native id.
        const bool match = target->getType() == BriskClient::ScrapingObject::Application
            || qint64(window->winId()) == target->getTargetId();
        if (match && window->screen())
            return window->screen()->geometry();
    }
    return QRect();
}

} // namespace

WebcollabControllerNew::WebcollabControllerNew(Sessions::SessionManagerBase *session)
    : QObject(session)
    , m_ApplicationIcons(new ApplicationIcons(this))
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

void WebcollabControllerNew::addWebcollab(WebcollabNew *webcollab)
{
    // Entries of deleted shares are dropped here, so they don't pile up in the list.
    m_Webcollabs.removeAll(nullptr);
    if (webcollab && !m_Webcollabs.contains(webcollab))
        m_Webcollabs.append(webcollab);
}

WebcollabNew *WebcollabControllerNew::getWebcollab(const QString &shareId) const
{
    for (const QPointer<WebcollabNew> &webcollab : m_Webcollabs) {
        if (webcollab && webcollab->getShareId() == shareId)
            return webcollab;
    }
    return nullptr;
}

QRect WebcollabControllerNew::getSharedScreen() const
{
    for (const QPointer<WebcollabNew> &webcollab : m_Webcollabs) {
        if (!webcollab || !webcollab->currentScrapingObject())
            continue;
        const WebcollabNew::State state = webcollab->getState();
        if (state == WebcollabNew::Sharing || state == WebcollabNew::SharePaused)
            return screenOf(webcollab->currentScrapingObject());
    }
    return QRect();
}

} // namespace Webcollab
} // namespace Kelvo
