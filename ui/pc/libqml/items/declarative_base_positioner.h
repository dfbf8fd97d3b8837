#pragma once

#include <QtCore/QVector>
#include <QtQuick/QQuickItem>

// Keeps the list of positioned children, watches their geometry and lays them
// out again whenever something that matters changes; subclasses supply the
// layout.
class DeclarativeBasePositioner : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit DeclarativeBasePositioner(QQuickItem *parent = nullptr);
    ~DeclarativeBasePositioner() override;

    int spacing() const;
    void setSpacing(int spacing);

signals:
    void spacingChanged();

public slots:
    void prePositioning();
    void graphicsWidgetGeometryChanged();

protected:
    struct PositionedItem
    {
        QQuickItem *item = nullptr;
        // False while the child has no opacity or no area: it takes no place.
        bool takesPart = false;
    };

    // Fills contentSize with the space the children need.
    virtual void layoutItems(QSizeF &contentSize) = 0;

    const QVector<PositionedItem> &positionedItems() const { return m_PositionedItems; }

    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    static bool takesPart(const QQuickItem *item);
    static int reservedEntries(int count);
    void watchChanges(QQuickItem *other);
    void stopWatchingChanges(QQuickItem *other);

    QVector<PositionedItem> m_PositionedItems;
    int m_Spacing = 0;
};
