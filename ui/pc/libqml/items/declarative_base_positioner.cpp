/*
 * Drives the layout for its subclasses. Adding or removing a child, a new spacing or a change in a
 * child's geometry or opacity leads to prePositioning(), which rebuilds the list of children,
 * calls the subclass's layoutItems() and takes the reported size as the implicit size. Nothing is
 * laid out before the component is complete; componentComplete() does the first pass. Each listed
 * child is watched by one set of connections, made when it enters the list and cut when it leaves.
 */
#include "declarative_base_positioner.h"

#include "Utils/Core/checked_connect.h"

namespace {

const int KEntryStep = 8;

} // namespace

DeclarativeBasePositioner::DeclarativeBasePositioner(QQuickItem *parent)
    : QQuickItem(parent)
{ }

DeclarativeBasePositioner::~DeclarativeBasePositioner()
{
    // The base destructor detaches the children, which can change their visibility. A connection
    // still in place would then call into a positioner that is already gone.
    for (const PositionedItem &entry : qAsConst(m_PositionedItems))
        stopWatchingChanges(entry.item);
}

int DeclarativeBasePositioner::spacing() const
{
    return m_Spacing;
}

void DeclarativeBasePositioner::setSpacing(int spacing)
{
    if (m_Spacing == spacing)
        return;
    m_Spacing = spacing;
    // The layout runs before the signal, so its handlers see the new positions.
    prePositioning();
    emit spacingChanged();
}

void DeclarativeBasePositioner::graphicsWidgetGeometryChanged()
{
    prePositioning();
}

void DeclarativeBasePositioner::prePositioning()
{
    if (!isComponentComplete())
        return;

    const QVector<PositionedItem> previous = m_PositionedItems;
    QVector<PositionedItem> entries;
    entries.reserve(reservedEntries(childItems().size()));
    const QList<QQuickItem *> children = childItems();
    for (QQuickItem *child : children) {
        if (!child)
            continue;
        const auto known
            = std::find_if(previous.cbegin(), previous.cend(),
                           [child](const PositionedItem &e) { return e.item == child; });
        // Only a child not listed before is connected; connecting a known one again would lay out
        // several times for one change.
        if (known == previous.cend())
            watchChanges(child);
        // Children that take no place are listed too, and so stay watched and can return when
        // their size or opacity changes.
        entries.append({child, takesPart(child)});
    }
    // Must precede layoutItems(), which reads the list through positionedItems().
    m_PositionedItems = entries;

    QSizeF contentSize(-1, -1);
    layoutItems(contentSize);
    setImplicitHeight(contentSize.height());
    setImplicitWidth(contentSize.width());
}

void DeclarativeBasePositioner::componentComplete()
{
    // The base call comes first because it sets the state that prePositioning() tests; before it,
    // the first layout would be skipped.
    QQuickItem::componentComplete();
    m_PositionedItems.reserve(reservedEntries(childItems().size()));
    prePositioning();
}

void DeclarativeBasePositioner::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemChildAddedChange) {
        prePositioning();
    } else if (change == ItemChildRemovedChange) {
        // The child has already left childItems(), so the next layout would drop its entry without
        // disconnecting it. Cutting the connections here also lets a child that comes back be
        // watched afresh.
        const auto entry
            = std::find_if(m_PositionedItems.begin(), m_PositionedItems.end(),
                           [&value](const PositionedItem &e) { return e.item == value.item; });
        if (entry != m_PositionedItems.end()) {
            stopWatchingChanges(value.item);
            m_PositionedItems.erase(entry);
        }
        prePositioning();
    }
    QQuickItem::itemChange(change, value);
}

bool DeclarativeBasePositioner::takesPart(const QQuickItem *item)
{
    return item->opacity() > 0 && item->width() != 0 && item->height() != 0;
}

// Rounds up to a multiple of KEntryStep: 0 stays 0, 8 stays 8, and 9 gives 16 / 8 * 8 = 16.
int DeclarativeBasePositioner::reservedEntries(int count)
{
    return (count + KEntryStep - 1) / KEntryStep * KEntryStep;
}

void DeclarativeBasePositioner::watchChanges(QQuickItem *other)
{
    CONNECT(other, &QQuickItem::widthChanged, this,
            &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
    CONNECT(other, &QQuickItem::heightChanged, this,
            &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
    CONNECT(other, &QQuickItem::opacityChanged, this,
            &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
    CONNECT(other, &QQuickItem::visibleChanged, this,
            &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
}

// Must mirror watchChanges() signal by signal. Naming each one leaves other connections between
// the two items alone.
void DeclarativeBasePositioner::stopWatchingChanges(QQuickItem *other)
{
    disconnect(other, &QQuickItem::widthChanged, this,
               &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
    disconnect(other, &QQuickItem::heightChanged, this,
               &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
    disconnect(other, &QQuickItem::opacityChanged, this,
               &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
    disconnect(other, &QQuickItem::visibleChanged, this,
               &DeclarativeBasePositioner::graphicsWidgetGeometryChanged);
}
