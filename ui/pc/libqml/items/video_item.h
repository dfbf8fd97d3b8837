#pragma once

#include <QtQuick/QQuickItem>

namespace QML {

// Shows the local preview or the remote picture of a video call, drawn from
// the renderer that the call part attaches to the item.
class VideoItem : public QQuickItem
{
    Q_OBJECT
    // Width over height of the picture; 0 while there is none, and QML hides
    // the video area then.
    Q_PROPERTY(float videoAspectRatio READ videoAspectRatio NOTIFY videoAspectRatioChanged)

public:
    explicit VideoItem(QQuickItem *parent = nullptr);

    float videoAspectRatio() const;

signals:
    void videoAspectRatioChanged(float aspectRatio);
    // Declared for QML; the item does not emit it.
    void updatePainting();
};

} // namespace QML
