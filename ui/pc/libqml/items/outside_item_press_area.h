#pragma once

#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

namespace QML {

// Reports presses outside a given item and the deactivation of its window, so
// that pop-ups close when the user clicks elsewhere or switches applications.
// Presses still reach what lies below the area.
class OutsideItemPressArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)

public:
    explicit OutsideItemPressArea(QQuickItem *parent = nullptr);
    ~OutsideItemPressArea() override;

    QQuickItem *item() const;
    void setItem(QQuickItem *item);

signals:
    void itemChanged(QQuickItem *item);
    void pressOutsideItem(QPoint pos);
    void windowDeactivated();

public slots:
    void onWindowChanged(QQuickWindow *win);
    void onWindowActiveChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<QQuickItem> m_Item;
};

} // namespace QML
