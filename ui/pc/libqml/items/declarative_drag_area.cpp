#include "declarative_drag_area.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QStyleHints>

DeclarativeDragArea::DeclarativeDragArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    setAcceptedMouseButtons(Qt::LeftButton);
}

QQuickItem *DeclarativeDragArea::source() const
{
    return m_Source;
}

void DeclarativeDragArea::setSource(QQuickItem *source)
{
    if (m_Source == source)
        return;
    m_Source = source;
    emit sourceChanged();
}

void DeclarativeDragArea::resetSource()
{
    setSource(nullptr);
}

QQuickItem *DeclarativeDragArea::target() const
{
    return nullptr;
}

QString DeclarativeDragArea::mimeType() const
{
    return m_MimeType;
}

void DeclarativeDragArea::setMimeType(const QString &mimeType)
{
    m_MimeType = mimeType;
}

QByteArray DeclarativeDragArea::dragData() const
{
    return m_Data;
}

void DeclarativeDragArea::setDragData(const QByteArray &data)
{
    m_Data = data;
}

bool DeclarativeDragArea::isDragEnabled() const
{
    return m_Enabled;
}

void DeclarativeDragArea::setDragEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    emit enabledChanged();
}

Qt::DropActions DeclarativeDragArea::supportedActions() const
{
    return m_SupportedActions;
}

void DeclarativeDragArea::setSupportedActions(Qt::DropActions actions)
{
    if (m_SupportedActions == actions)
        return;
    m_SupportedActions = actions;
    emit supportedActionsChanged();
}

Qt::DropAction DeclarativeDragArea::defaultAction() const
{
    return m_DefaultAction;
}

void DeclarativeDragArea::setDefaultAction(Qt::DropAction action)
{
    if (m_DefaultAction == action)
        return;
    m_DefaultAction = action;
    emit defaultActionChanged();
}

void DeclarativeDragArea::setHoverEnabled(bool enabled)
{
    if (acceptHoverEvents() == enabled)
        return;
    setAcceptHoverEvents(enabled);
    emit hoverEnabledChanged(enabled);
}

bool DeclarativeDragArea::containsMouse() const
{
    return m_ContainsMouse;
}

void DeclarativeDragArea::mousePressEvent(QMouseEvent *event)
{
    grabMouse();
    setKeepMouseGrab(true);
    m_DragStarted = false;
    m_PressScreenPos = event->screenPos();
    emit pressed(event->button(), event->modifiers(), event->pos());
}

void DeclarativeDragArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_Enabled || m_DragStarted)
        return;
    const qreal distance = (event->screenPos() - m_PressScreenPos).manhattanLength();
    if (distance < QGuiApplication::styleHints()->startDragDistance())
        return;
    m_DragStarted = true;
    // The picture of the dragged contacts comes with the contact list; the
    // receiver reads mimeType and data after the QML handlers have run.
    emit startDrag(m_MimeType, m_Data, QPixmap());
}

void DeclarativeDragArea::mouseReleaseEvent(QMouseEvent *event)
{
    ungrabMouse();
    if (!m_DragStarted)
        emit clicked(event->button(), event->modifiers(), event->pos());
}

void DeclarativeDragArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClicked(event->button(), event->modifiers(), event->pos());
}

void DeclarativeDragArea::hoverEnterEvent(QHoverEvent *event)
{
    setContainsMouse(true);
    event->accept();
}

void DeclarativeDragArea::hoverLeaveEvent(QHoverEvent *event)
{
    setContainsMouse(false);
    event->accept();
}

void DeclarativeDragArea::setContainsMouse(bool contains)
{
    m_ContainsMouse = contains;
    emit containsMouseChanged();
}
