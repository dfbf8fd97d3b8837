/*
 * Stores one vertically mirrored grab and hands QML a new image address for it, so that QML
 * requests the image again instead of reusing a cached one.
 */
#include "flipped_image_provider.h"

#include <QtQuick/QQuickItemGrabResult>

namespace Providers {

QPointer<FlippedImageProvider> FlippedImageProvider::s_Instance;
int FlippedImageProvider::s_Counter = 0;

FlippedImageProvider::FlippedImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{ }

FlippedImageProvider *FlippedImageProvider::instance()
{
    if (!s_Instance)
        s_Instance = new FlippedImageProvider();
    return s_Instance;
}

QString FlippedImageProvider::toImageSource(QQuickItemGrabResult *result)
{
    // A null result keeps the previous image, yet the counter still advances.
    if (result)
        m_Image = result->image().mirrored(false, true);
    return QStringLiteral("image://flipped/") + QString::number(s_Counter++);
}

// Only the latest grab can be requested, whatever the id.
QImage FlippedImageProvider::requestImage(const QString &id, QSize *size,
                                          const QSize &requestedSize)
{
    Q_UNUSED(id)
    QImage image = m_Image;
    // Without a valid requested size the grab is returned at full resolution.
    if (requestedSize.isValid())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (size)
        *size = image.size();
    return image;
}

} // namespace Providers
