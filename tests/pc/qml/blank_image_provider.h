#pragma once

#include <QtGui/QImage>
#include <QtQuick/QQuickImageProvider>

// Avatar and badge pictures come from providers of the main window; in the
// tests of the QML modules a blank picture stands in for them.
class BlankImageProvider : public QQuickImageProvider
{
public:
    BlankImageProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    { }

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override
    {
        Q_UNUSED(id)
        QImage image(requestedSize.isValid() ? requestedSize : QSize(40, 40),
                     QImage::Format_ARGB32);
        image.fill(Qt::lightGray);
        *size = image.size();
        return image;
    }
};
