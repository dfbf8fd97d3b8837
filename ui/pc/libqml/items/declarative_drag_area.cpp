/*
 * Turns mouse input on an item into signals for presses, clicks, double clicks and drags. A press
 * records its screen position; once the pointer has moved far enough, startDrag goes out a single
 * time with a picture of the contacts, and the release then no longer counts as a click. The drag
 * itself is not run here: a queued connection passes the type, data and picture on to the client
 * services. The contacts are kept sorted by name, and the picture lists them in that order.
 */
#include "declarative_drag_area.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"

#include <brisk/scraping_object_manager.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/presence/presence_data.h>

#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QStyleHints>
#include <QtQuick/QQuickWindow>

#include <algorithm>

namespace {

// Null when the variant holds no QObject or the object is no contact; callers have to check.
Kelvo::Contacts::IContact *contactOf(const QVariant &value)
{
    return qobject_cast<Kelvo::Contacts::IContact *>(value.value<QObject *>());
}

} // namespace

DeclarativeDragArea::DeclarativeDragArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    setAcceptedMouseButtons(Qt::LeftButton);
    // The drag runs from the event loop, after the move handling has returned,
    // with the type and data as the QML handlers of startDrag left them.
    Utils::ClientServices *services = Utils::ClientServices::forWindows();
    // The unnamed parameters hold the type and data from before the handlers ran, which is why the
    // members are read instead. The picture is used as it was drawn at the time of the signal.
    CONNECT(
        this, &DeclarativeDragArea::startDrag, services,
        [this, services](const QString &, const QByteArray &, const QPixmap &pixmap) {
            emit services->dragRequested(m_MimeType, m_Data, pixmap);
        },
        Qt::QueuedConnection);
}

QVariantList DeclarativeDragArea::contacts() const
{
    return m_Contacts;
}

void DeclarativeDragArea::setContacts(const QVariantList &contacts)
{
    // Compares storage, not content: a list handed back from contacts() is recognised, while an
    // equal list built separately is sorted and announced again.
    if (m_Contacts.isSharedWith(contacts))
        return;
    m_Contacts = contacts;
    // Sorting detaches m_Contacts, so the caller's list keeps its own order. Among contacts, equal
    // sorting names stay in the order given.
    std::stable_sort(
        m_Contacts.begin(), m_Contacts.end(), [](const QVariant &first, const QVariant &second) {
            const Kelvo::Contacts::IContact *a = contactOf(first);
            const Kelvo::Contacts::IContact *b = contactOf(second);
            return a && b
                && QString::localeAwareCompare(a->getSortingName(), b->getSortingName()) < 0;
        });
    emit contactsChanged();
}

// Draws one line per contact, with the avatar on the left and the name beside it. Entries that are
// no contacts are left out, and with none remaining the result is a null pixmap.
QPixmap DeclarativeDragArea::dragImage() const
{
    QList<const Kelvo::Contacts::IContact *> contacts;
    for (const QVariant &value : m_Contacts) {
        if (const Kelvo::Contacts::IContact *contact = contactOf(value))
            contacts.append(contact);
    }
    if (contacts.isEmpty())
        return QPixmap();
    // Sizes below are for scale 1 and multiplied by this factor. At 1.5 a line is 27 high, an
    // avatar 24 wide, and the name starts at 39 with its baseline 21 below the top of the line.
    const double scale
        = BriskClient::ScrapingObjectManager::getScalingFactor(window() ? window()->winId() : 0);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(qRound(9 * scale));
    const int lineHeight = int(18 * scale);
    const QFontMetrics metrics(font);
    int textWidth = 0;
    for (const Kelvo::Contacts::IContact *contact : contacts)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(contact->getDisplayName()));
    // The 26 is the column left of the names. At scale 1, a widest name of 100 gives 126 and so
    // the minimum of 200; one of 250 gives 276.
    QPixmap image(int(std::max(textWidth + 26 * scale, 200 * scale)), contacts.size() * lineHeight);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setFont(font);
    const int avatarSize = int(16 * scale);
    int y = 0;
    for (const Kelvo::Contacts::IContact *contact : contacts) {
        // A contact without presence gets no avatar, but its name keeps the same indent, so the
        // names stay aligned.
        if (const Kelvo::Presence::PresenceData *presence = contact->getPresence()) {
            QPixmap avatar = presence->getAvatar();
            if (avatar.isNull())
                avatar.load(QStringLiteral(":/presence/avatar.png"));
            painter.drawPixmap(3, y + 1,
                               avatar.scaled(avatarSize, avatarSize, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
        }
        painter.drawText(int(26 * scale), int(14 * scale + y), contact->getDisplayName());
        y += lineHeight;
    }
    return image;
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

// The queued drag reads this member when it runs, so a startDrag handler can still set the type;
// the same holds for setDragData().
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

// Affects only the start of a drag, tested on each move; presses and clicks are reported either
// way.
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

// The item's own accept flag is the only record of this setting, so there is no member to keep in
// step.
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
    // Keeps an enclosing item that filters mouse events, such as a Flickable, from taking over the
    // grab in mid-drag.
    setKeepMouseGrab(true);
    m_DragStarted = false;
    // Screen coordinates keep the measured distance right even if the item itself moves under the
    // pointer.
    m_PressScreenPos = event->screenPos();
    emit pressed(event->button(), event->modifiers(), event->pos());
}

void DeclarativeDragArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_Enabled || m_DragStarted)
        return;
    // The distance is the sum of both axes: with a platform threshold of 10, a move of 6 across
    // and 4 down is enough, as reaching the threshold counts.
    const qreal distance = (event->screenPos() - m_PressScreenPos).manhattanLength();
    if (distance < QGuiApplication::styleHints()->startDragDistance())
        return;
    // Set before the signal, so that a move delivered while its handlers run cannot start a second
    // drag.
    m_DragStarted = true;
    emit startDrag(m_MimeType, m_Data, dragImage());
}

void DeclarativeDragArea::mouseReleaseEvent(QMouseEvent *event)
{
    ungrabMouse();
    // While dragging is disabled the flag stays false, so a release still clicks however far the
    // pointer went.
    if (!m_DragStarted)
        emit clicked(event->button(), event->modifiers(), event->pos());
}

void DeclarativeDragArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    // m_DragStarted is left alone, so the release that ends a double click emits clicked as well
    // unless a drag began.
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
    // Emitted without comparing, once for each enter and each leave.
    emit containsMouseChanged();
}
