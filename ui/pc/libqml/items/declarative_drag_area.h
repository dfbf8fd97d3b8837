/*
 * Declares a Quick item that QML sets up through properties and that answers through signals. A
 * drag's payload is made of contacts, a MIME type and bytes, and startDrag carries the type, the
 * bytes and a pixmap to whoever is connected. The mouse and hover handlers are overridden, so this
 * class decides what becomes of that input instead of QQuickItem. Until QML says otherwise,
 * dragging is on and move is both the one supported action and the default one.
 */
#pragma once

#include <QtCore/QVariantList>
#include <QtGui/QPixmap>
#include <QtQuick/QQuickItem>

// Turns a press-and-move over a list row into a drag and reports presses,
// clicks and double clicks with button, modifiers and position.
class DeclarativeDragArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QVariantList contacts READ contacts WRITE setContacts NOTIFY contactsChanged)
    Q_PROPERTY(
        QQuickItem *source READ source WRITE setSource NOTIFY sourceChanged RESET resetSource)
    Q_PROPERTY(QQuickItem *target READ target NOTIFY targetChanged)
    Q_PROPERTY(QString mimeType READ mimeType WRITE setMimeType)
    Q_PROPERTY(QByteArray data READ dragData WRITE setDragData)
    Q_PROPERTY(bool enabled READ isDragEnabled WRITE setDragEnabled NOTIFY enabledChanged)
    Q_PROPERTY(Qt::DropActions supportedActions READ supportedActions WRITE setSupportedActions
                   NOTIFY supportedActionsChanged)
    Q_PROPERTY(Qt::DropAction defaultAction READ defaultAction WRITE setDefaultAction NOTIFY
                   defaultActionChanged)
    Q_PROPERTY(Qt::MouseButtons acceptedMouseButtons READ acceptedMouseButtons WRITE
                   setAcceptedMouseButtons)
    Q_PROPERTY(
        bool hoverEnabled READ acceptHoverEvents WRITE setHoverEnabled NOTIFY hoverEnabledChanged)
    Q_PROPERTY(bool containsMouse READ containsMouse NOTIFY containsMouseChanged)

public:
    explicit DeclarativeDragArea(QQuickItem *parent = nullptr);

    // The contacts being dragged (core-library contacts), in ascending order
    // of their sorting names.
    QVariantList contacts() const;
    // The list may read back in another order than it was written, because the getter promises the
    // order of the sorting names.
    void setContacts(const QVariantList &contacts);
    // One line per contact with avatar and name; empty without contacts.
    QPixmap dragImage() const;

    QQuickItem *source() const;
    void setSource(QQuickItem *source);
    // QML reaches this by assigning undefined to source, which is how a RESET accessor is called.
    void resetSource();
    // The property has no WRITE accessor, so QML can read the target but not assign it.
    QQuickItem *target() const;
    QString mimeType() const;
    // Neither mimeType nor data names a NOTIFY signal, so a QML binding that reads them is not run
    // again when they change.
    void setMimeType(const QString &mimeType);
    QByteArray dragData() const;
    void setDragData(const QByteArray &data);
    bool isDragEnabled() const;
    // The enabled property declared here hides QQuickItem's property of the same name from QML.
    // Writing enabled there reaches this setter and not QQuickItem::setEnabled().
    void setDragEnabled(bool enabled);
    Qt::DropActions supportedActions() const;
    void setSupportedActions(Qt::DropActions actions);
    Qt::DropAction defaultAction() const;
    void setDefaultAction(Qt::DropAction action);
    // The property is read through QQuickItem's own acceptHoverEvents(), so the base class holds
    // this state and no member mirrors it.
    void setHoverEnabled(bool enabled);
    bool containsMouse() const;

signals:
    // The payload travels by value, so a receiver can keep it after the item has changed or gone.
    void startDrag(QString mimeType, QByteArray d, QPixmap pixmap);
    void pressed(int button, int modifiers, QPoint position);
    void clicked(int button, int modifiers, QPoint position);
    void doubleClicked(int button, int modifiers, QPoint position);
    void containsMouseChanged();
    void contactsChanged();
    void sourceChanged();
    void enabledChanged();
    void supportedActionsChanged();
    void defaultActionChanged();
    void hoverEnabledChanged(bool enabled);
    // Declared for the QML that receives drops; the item never emits them.
    void delegateChanged();
    void targetChanged();
    void dataChanged();
    void drop(int action);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    void setContainsMouse(bool contains);

    QVariantList m_Contacts;
    QQuickItem *m_Source = nullptr;
    QString m_MimeType;
    QByteArray m_Data;
    bool m_Enabled = true;
    Qt::DropActions m_SupportedActions = Qt::MoveAction;
    Qt::DropAction m_DefaultAction = Qt::MoveAction;
    bool m_DragStarted = false;
    QPointF m_PressScreenPos;
    bool m_ContainsMouse = false;
};
