#include "video_item.h"

namespace QML {

VideoItem::VideoItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

// No renderer delivers frames to the item yet, so there is no picture.
float VideoItem::videoAspectRatio() const
{
    return 0;
}

} // namespace QML
