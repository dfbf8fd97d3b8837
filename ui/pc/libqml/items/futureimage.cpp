/*
 * Loads an image through a future, paints it scaled into the item and repeats the load on a timer.
 * The load methods store a source and call reload(), which asks for a future and hands it to
 * setImage(). Once the future settles, doUpdate() or onFailed() asks mayReload() whether to start
 * the single-shot timer, whose timeout leads back to reload(). Hiding the item stops the timer,
 * and showing it can start the cycle again.
 */
#include "futureimage.h"

#include "Utils/Core/checked_connect.h"

#include <brisk/scraping_object.h>
#include <quor/apache_logger.h>

#include <QtGui/QPainter>

namespace {

void logFailedAssertion(const char *expression)
{
    LOG_ERROR << expression << " "
              << "failed. Returning from failed assertion";
}

} // namespace

FutureImage::FutureImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_ReloadTimer(new QTimer(this))
{
    CONNECT(this, &FutureImage::loadingFailed, this, &FutureImage::imageLoadedChanged);
    CONNECT(this, &FutureImage::loadingSuccess, this, &FutureImage::imageLoadedChanged);
    m_ReloadTimer->setSingleShot(true);
    // With 0 each source is loaded once, since mayReload() wants an interval above 0.
    m_ReloadTimer->setInterval(0);
    CONNECT(m_ReloadTimer, &QTimer::timeout, this, &FutureImage::reload);
    CONNECT(this, &QQuickItem::visibleChanged, this, &FutureImage::doUpdate);
}

QColor FutureImage::backgroundColor() const
{
    return m_BackgroundColor;
}

void FutureImage::setBackgroundColor(const QColor &color)
{
    m_BackgroundColor = color;
    doUpdate();
}

bool FutureImage::isImageLoaded() const
{
    return m_Image && m_Image->getState() == BriskClient::FutureBase::Succeeded;
}

int FutureImage::reloadInterval() const
{
    return m_ReloadTimer->interval();
}

void FutureImage::setReloadInterval(int interval)
{
    if (m_ReloadTimer->interval() == interval)
        return;
    // A stopped timer is not started here; that is left to the next doUpdate() or failure.
    m_ReloadTimer->setInterval(interval);
    emit reloadIntervalChanged();
}

void FutureImage::setImage(const BriskClient::ImageFuturePtr &future)
{
    // A late result of the replaced future must not repaint the item or start the timer.
    if (m_Image)
        disconnect(m_Image.data(), nullptr, this, nullptr);
    // While the new future is pending, isImageLoaded() is false. No repaint is requested at that
    // point, so the previous picture can stay on screen until the result arrives.
    m_Image = future;
    if (future) {
        // A future may have settled before it got here. Its signals are then past, so the outcome
        // is handled at once instead of waited for.
        switch (future->getState()) {
        case BriskClient::FutureBase::Pending:
            CONNECT(future.data(), &BriskClient::FutureBase::success, this, &FutureImage::doUpdate);
            CONNECT(future.data(), &BriskClient::FutureBase::success, this,
                    &FutureImage::loadingSuccess);
            CONNECT(future.data(), &BriskClient::FutureBase::failure, this, &FutureImage::onFailed);
            break;
        case BriskClient::FutureBase::Succeeded:
            doUpdate();
            emit loadingSuccess();
            break;
        default:
            onFailed();
            break;
        }
    }
    // Swapping the future can change isImageLoaded() by itself, so this is sent for a pending or
    // null one too. A settled one has already announced it once through loadingSuccess or
    // loadingFailed.
    emit imageLoadedChanged();
}

// A failed capture tries again one interval later, so that a preview whose
// target comes back shows it, and "loading" never hangs.
void FutureImage::onFailed()
{
    // Listeners run before the check below, so one that clears the source or sets another future
    // also decides whether a retry follows.
    emit loadingFailed();
    if (mayReload())
        m_ReloadTimer->start();
}

void FutureImage::reload()
{
    using BriskClient::ScrapingObjectManager;
    switch (m_ImageSource.type) {
    case ImageSource::Unavailable:
        logFailedAssertion("m_ImageSource.type != ImageSource::Unavailable");
        return;
    case ImageSource::Window:
        setImage(ScrapingObjectManager::asyncGetWindowImage(m_ImageSource.target));
        return;
    case ImageSource::Application:
        setImage(ScrapingObjectManager::asyncGetApplicationImage(m_ImageSource.target));
        return;
    case ImageSource::Display:
        setImage(ScrapingObjectManager::asyncGetDisplayImage(m_ImageSource.target));
        return;
    case ImageSource::Scraper: {
        // The guarded pointer is null once the scraper is destroyed. The load then ends here
        // without starting the timer, which halts the cycle.
        auto *scraper = qobject_cast<BriskClient::ScrapingObject *>(m_ImageSource.scraper.data());
        if (!scraper) {
            logFailedAssertion("scraper");
            return;
        }
        setImage(scraper->getScrape());
        return;
    }
    }
}

void FutureImage::clear()
{
    m_ImageSource = ImageSource();
    setImage(nullptr);
    // setImage() does not repaint for a null future. With the source now unavailable, this call
    // also stops the timer.
    doUpdate();
}

void FutureImage::loadFromSource(const ImageSource &source)
{
    m_ImageSource = source;
    reload();
}

void FutureImage::loadWindowImage(qint64 windowId)
{
    loadFromSource({ImageSource::Window, windowId, nullptr});
}

void FutureImage::loadApplicationImage(qint64 processId)
{
    loadFromSource({ImageSource::Application, processId, nullptr});
}

void FutureImage::loadDisplayImage(qint64 displayId)
{
    loadFromSource({ImageSource::Display, displayId, nullptr});
}

void FutureImage::loadFromScraper(QObject *scraper)
{
    // The address serves only as an id; reload() goes through the guarded pointer.
    loadFromSource({ImageSource::Scraper, qint64(quintptr(scraper)), scraper});
}

// The timer runs only for a shown item with a source, and never beside a
// capture still in flight.
bool FutureImage::mayReload() const
{
    return m_ImageSource.type != ImageSource::Unavailable && m_ReloadTimer->interval() > 0
        && isVisible() && !(m_Image && m_Image->getState() == BriskClient::FutureBase::Pending);
}

void FutureImage::doUpdate()
{
    update();
    // Starting a running timer begins the interval anew: at 1000 ms, a colour change after 600 ms
    // moves the next load to 1600 ms.
    if (mayReload())
        m_ReloadTimer->start();
    else
        m_ReloadTimer->stop();
}

void FutureImage::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->fillRect(QRectF(0, 0, width(), height()), m_BackgroundColor);
    if (!isImageLoaded())
        return;
    const QImage image = m_Image->getResult();
    if (image.isNull())
        return;
    QSizeF size = image.size();
    // A 1920x1080 capture in a 400x400 item becomes 400x225 and, once centred, starts at y 87.5.
    // The background shows above and below it.
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(QPointF(width() / 2, height() / 2));
    painter->drawImage(target, image);
}
