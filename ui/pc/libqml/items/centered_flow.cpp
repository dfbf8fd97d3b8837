/*
 * Places the children in one pass, collecting a row until the next child would overflow it, then
 * centring that row and starting another.
 */
#include "centered_flow.h"

#include "Utils/Core/checked_connect.h"

#include <cmath>

CenteredFlow::CenteredFlow(QQuickItem *parent)
    : DeclarativeBasePositioner(parent)
{
    CONNECT(this, &QQuickItem::widthChanged, this, &CenteredFlow::graphicsWidgetGeometryChanged);
    CONNECT(this, &QQuickItem::heightChanged, this, &CenteredFlow::graphicsWidgetGeometryChanged);
}

void CenteredFlow::layoutItems(QSizeF &contentSize)
{
    const qreal flowWidth = width();
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    QVector<RowEntry> row;
    for (const PositionedItem &entry : positionedItems()) {
        if (!entry.takesPart)
            continue;
        QQuickItem *child = entry.item;
        // The test for x != 0 lets a child wider than the flow stay in the row it opens instead of
        // leaving an empty row above it. Without an explicit width nothing wraps.
        if (widthValid() && x != 0 && x + child->width() > flowWidth) {
            closeRow(row, x);
            x = 0;
            y += spacing() + rowHeight;
            rowHeight = 0;
        }
        row.append({child, x});
        if (child->y() != y)
            child->setY(y);
        contentSize.setHeight(qMax(contentSize.height(), y + child->height()));
        x = static_cast<int>(child->width() + x) + spacing();
        // Rounded up, so that a child 20.4 high makes the next row start at least 21 lower and not
        // overlap it.
        rowHeight = qMax(rowHeight, static_cast<int>(std::ceil(child->height())));
    }
    closeRow(row, x);
    contentSize.setWidth(flowWidth);
}

// x still holds the spacing after the row's last child, so adding the
// spacing to the free width centres the row between its outer children.
void CenteredFlow::closeRow(QVector<RowEntry> &row, int x) const
{
    // Two children 100 wide with spacing 10 in a width of 300 have offsets 0 and 110 and leave x
    // at 220. The shift is (10 + 80) / 2 = 45, so they land at 45 and 155 with 45 free on both
    // sides. A row wider than the flow gets a negative shift, and the qMax below stops its
    // children at 0.
    const int shift = static_cast<int>((spacing() + (width() - x)) * 0.5);
    for (const RowEntry &entry : qAsConst(row))
        entry.item->setX(qMax(0, entry.offset + shift));
    row.clear();
}
