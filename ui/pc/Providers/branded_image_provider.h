#pragma once

#include <QtQuick/QQuickImageProvider>

namespace Providers {

// Serves the program's images under "image://branded_imgs/...". The engine it
// is added to owns it.
class BrandedImageProvider : public QQuickImageProvider
{
public:
    static const QString providerId;
    static BrandedImageProvider *instance();

    ~BrandedImageProvider() override;

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    BrandedImageProvider();

    static BrandedImageProvider *s_Instance;
};

} // namespace Providers
