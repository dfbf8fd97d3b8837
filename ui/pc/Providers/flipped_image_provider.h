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
    QImage m_Image;
    int m_Counter = 0;
};

} // namespace Providers
