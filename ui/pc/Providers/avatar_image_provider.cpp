#include "avatar_image_provider.h"

namespace Providers {

AvatarImageProvider::AvatarImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{ }

QPixmap AvatarImageProvider::requestPixmap(const QString &id, QSize *size,
                                           const QSize &requestedSize)
{
    Q_UNUSED(id)
    Q_UNUSED(requestedSize)
    if (size)
        *size = QSize();
    return QPixmap();
}

} // namespace Providers
