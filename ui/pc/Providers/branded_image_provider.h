#pragma once

#include <QtCore/QObject>
#include <QtQuick/QQuickImageProvider>

namespace Providers {

// Serves the program's icons, stored once in black on transparency, in the
// style's colours: "image://branded_imgs/<number>/<path>", where the path's
// ending picks the state (normal, hover, active, active hover) and the number
// changes with every colour change, so QML never shows a cached old colour.
// The engine it is added to owns it.
class BrandedImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT

public:
    static BrandedImageProvider *instance();
    // "branded_imgs".
    static const QString providerId;

    // "image://branded_imgs/<number>/".
    Q_INVOKABLE QString pathPrefix() const;

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // Every pure black pixel becomes the colour with the pixel's own alpha.
    static void colorizeImage(QImage &image, const QColor &color);

public slots:
    void updateNumber();

private:
    BrandedImageProvider();

    int m_UpdateNumber = 0;
};

} // namespace Providers
