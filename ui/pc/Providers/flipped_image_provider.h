#pragma once

#include <QtCore/QPointer>
#include <QtQuick/QQuickImageProvider>

class QQuickItemGrabResult;

namespace Providers {

// Serves the latest grab of a QML item mirrored vertically under
// "image://flipped/<counter>", for the software renderer's video grabs. The
// engine it is added to owns it.
class FlippedImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT

public:
    FlippedImageProvider();

    // The live provider; a new one when none exists or the engine deleted it.
    static FlippedImageProvider *instance();

    // Keeps the grab mirrored and returns a new address for it.
    Q_INVOKABLE QString toImageSource(QQuickItemGrabResult *result);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    static QPointer<FlippedImageProvider> s_Instance;
    // Numbers the addresses of all providers of the process and is never
    // reset, so a provider made for a new session never hands out an address
    // that QML has cached with an older grab.
    static int s_Counter;
    QImage m_Image;
};

} // namespace Providers
