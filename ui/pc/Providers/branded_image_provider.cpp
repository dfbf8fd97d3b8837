#include "branded_image_provider.h"

#include <quor/apache_logger.h>

namespace Providers {

const QString BrandedImageProvider::providerId = QStringLiteral("branded_imgs");
BrandedImageProvider *BrandedImageProvider::s_Instance = nullptr;

BrandedImageProvider::BrandedImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{ }

BrandedImageProvider::~BrandedImageProvider()
{
    if (s_Instance == this)
        s_Instance = nullptr;
}

BrandedImageProvider *BrandedImageProvider::instance()
{
    if (!s_Instance)
        s_Instance = new BrandedImageProvider;
    return s_Instance;
}

// The id is an update counter, "/" and the image path, so that a changed
// brand makes QML ask again.
QImage BrandedImageProvider::requestImage(const QString &id, QSize *size,
                                          const QSize &requestedSize)
{
    const int slash = id.indexOf(QLatin1Char('/'));
    const QString path = slash >= 0 ? id.mid(slash + 1) : id;
    QImage image(path.startsWith(QLatin1Char(':')) ? path : QLatin1Char(':') + path);
    if (image.isNull()) {
        LOG_WARNING << "No image at " << path;
        return image;
    }
    if (requestedSize.isValid())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}

} // namespace Providers
