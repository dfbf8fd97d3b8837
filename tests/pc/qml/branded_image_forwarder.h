#pragma once

#include "Providers/branded_image_provider.h"

#include <QtQuick/QQuickImageProvider>

// Each test engine owns its image providers; this one hands the requests of
// one engine to the program's branded images, which live on.
class BrandedImageForwarder : public QQuickImageProvider
{
public:
    BrandedImageForwarder()
        : QQuickImageProvider(QQuickImageProvider::Image)
    { }

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        return Providers::BrandedImageProvider::instance()->requestImage(id, size, requestedSize);
    }
};
