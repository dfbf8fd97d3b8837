/*
 * Serves images to QML by turning a slash-separated id into a capture, an icon or a share preview.
 * A request is split and its number parsed first, then the first part selects the source, and the
 * result is scaled last. Failures travel back as a null QImage, which passes through the scaling
 * step untouched.
 */
#include "scrape_preview_provider.h"

#include <brisk/scraping_object_manager.h>
#include <kelvo/webcollab/application_icons.h>
#include <kelvo/webcollab/webcollab_controller_new.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/apache_logger.h>

#include <QtCore/QUrl>

namespace Providers {

namespace {

QImage failedAssertion(const char *expression)
{
    LOG_ERROR << expression << " "
              << "failed. Returning from failed assertion with return value";
    return QImage();
}

} // namespace

ScrapePreviewProvider::ScrapePreviewProvider(Kelvo::Webcollab::WebcollabControllerNew *controller)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_Controller(controller)
{ }

QImage ScrapePreviewProvider::requestImage(const QString &id, QSize *size,
                                           const QSize &requestedSize)
{
    QImage image = imageForId(id);
    // The aspect ratio wins over the requested box: a 1600x900 capture requested at 400x400 comes
    // back as 400x225.
    if (requestedSize.isValid() && !image.isNull())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (size)
        *size = image.size();
    return image;
}

QImage ScrapePreviewProvider::imageForId(const QString &id) const
{
    const QStringList parts = id.split(QLatin1Char('/'));
    if (parts.size() < 2)
        return failedAssertion("s.size() >= 2");
    // The number is normally the second part, as in "windows/42", which gives 42. In
    // "sharepreview/a%2Fb/7" the second part is the share id, so 7 is read from the third.
    const bool sharePreview = parts.first() == QLatin1String("sharepreview") && parts.size() > 2;
    bool ok = false;
    const quint32 target = parts.at(sharePreview ? 2 : 1).toUInt(&ok);
    if (!ok)
        return failedAssertion("ok");
    return imageFor(parts, target);
}

QImage ScrapePreviewProvider::imageFor(const QStringList &parts, quint32 target) const
{
    using BriskClient::ScrapingObjectManager;
    const QString &kind = parts.first();
    if (kind == QLatin1String("windows"))
        return target == 0 ? failedAssertion("targetId != 0")
                           : ScrapingObjectManager::getWindowImage(target);
    if (kind == QLatin1String("applications"))
        return target == 0 ? failedAssertion("targetId != 0")
                           : ScrapingObjectManager::getApplicationImage(target);
    if (kind == QLatin1String("appicons") && m_Controller && m_Controller->getApplicationIcons())
        return m_Controller->getApplicationIcons()->getApplicationIcon(target);
    // Unlike window and application ids, 0 is accepted here, since displays are addressed by
    // index.
    if (kind == QLatin1String("displays"))
        return ScrapingObjectManager::getDisplayImage(target);
    if (kind == QLatin1String("sharepreview") && parts.size() > 2 && m_Controller) {
        // The share id has to arrive percent-encoded, because a raw slash in it would have been
        // split: "a%2Fb" becomes "a/b" only here. The trailing number must parse but does not
        // affect the lookup.
        const QString shareId = QUrl::fromPercentEncoding(parts.at(1).toUtf8());
        const Kelvo::Webcollab::WebcollabNew *webcollab = m_Controller->getWebcollab(shareId);
        return webcollab ? webcollab->getSharePreview() : QImage();
    }
    return QImage();
}

} // namespace Providers
