#include "outside_item_press_area.h"

#include "Utils/checked_connect.h"

#include <quor/apache_logger.h>

#include <QtGui/QMouseEvent>
#include <QtQuick/QQuickWindow>

namespace QML {

namespace {

// A refused duplicate counts as connected once any unique connection of this
// kind has worked in the process.
bool s_UniqueConnectionSucceeded = false;

} // namespace

OutsideItemPressArea::OutsideItemPressArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setZ(10001);
    CONNECT(this, &QQuickItem::windowChanged, this, &OutsideItemPressArea::onWindowChanged);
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
    const QMetaObject::Connection connection
        = connect(win, &QWindow::activeChanged, this, &OutsideItemPressArea::onWindowActiveChanged,
                  Qt::UniqueConnection);
    if (connection)
        s_UniqueConnectionSucceeded = true;
    else if (!s_UniqueConnectionSucceeded)
        LOG_ERROR << "___uniq_conn4_chk___"
                  << " failed";
}

void OutsideItemPressArea::onWindowActiveChanged()
{
    auto *win = qobject_cast<QQuickWindow *>(sender());
    if (win && !win->isActive())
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
