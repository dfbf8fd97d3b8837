#pragma once

#include <QtQuick/QQuickItem>

namespace QML {

// The non-visual item of a video voice mail's player that switches its video
// to a full-screen window and back.
class FullScreenVideo : public QQuickItem
{
    Q_OBJECT

public:
    explicit FullScreenVideo(QQuickItem *parent = nullptr);
};

} // namespace QML
