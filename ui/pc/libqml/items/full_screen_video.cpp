#include "full_screen_video.h"

namespace QML {

FullScreenVideo::FullScreenVideo(QQuickItem *parent)
    : QQuickItem(parent)
{ }

} // namespace QML
