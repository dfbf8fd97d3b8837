#include "outside_item_press_area.h"

#include "Utils/Core/checked_connect.h"

#include <quor/apache_logger.h>

#include <QtGui/QMouseEvent>
#include <QtQuick/QQuickWindow>

namespace QML {

OutsideItemPressArea::OutsideItemPressArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setZ(10001);
    CONNECT(this, &QQuickItem::windowChanged, this, &OutsideItemPressArea::onWindowChanged);
}

// The item's own destructor leaves the window and announces it; by then
// this part of the object is gone, so the slot must no longer be reached.
OutsideItemPressArea::~OutsideItemPressArea()
{
    disconnect(this, &QQuickItem::windowChanged, this, &OutsideItemPressArea::onWindowChanged);
}

QQuickItem *OutsideItemPressArea::item() const
{
    return m_Item;
}

void OutsideItemPressArea::setItem(QQuickItem *item)
{
    if (m_Item == item)
        return;
    m_Item = item;
    emit itemChanged(item);
}

void OutsideItemPressArea::onWindowChanged(QQuickWindow *win)
{
    if (!win)
        return;
    UNIQUE_CONNECT(win, &QWindow::activeChanged, this,
                   &OutsideItemPressArea::onWindowActiveChanged);
}

void OutsideItemPressArea::onWindowActiveChanged()
{
    // A window the area has left stays connected; only the one holding the
    // area counts.
    auto *win = qobject_cast<QQuickWindow *>(sender());
    if (win && win == window() && !win->isActive())
        emit windowDeactivated();
}

void OutsideItemPressArea::mousePressEvent(QMouseEvent *event)
{
    if (m_Item) {
        const QPointF inItem = mapToItem(m_Item, event->localPos());
        if (!m_Item->contains(inItem))
            emit pressOutsideItem(event->pos());
    }
    QQuickItem::mousePressEvent(event);
}

} // namespace QML
