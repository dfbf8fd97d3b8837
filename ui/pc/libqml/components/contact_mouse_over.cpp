#include "contact_mouse_over.h"

#include "Providers/factory.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Presence/presence_helper.h"

#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/data/comms_session_participant.h>
#include <quor/checks.h>

#include <QtCore/QTimer>
#include <QtCore/QtMath>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>

namespace QML {

using Kelvo::Actions::Action;

ContactMouseOver::ContactMouseOver(Providers::Factory *factory, QWindow *transientParent)
    // A window given as QWindow parent would embed the card inside it, clipped
    // to it and placed in its coordinates; the card is a top-level window
    // that only stays with (above) the window it serves.
    : Window(false, false, false, nullptr)
    , m_Factory(factory)
    , m_HideTimer(new QTimer(this))
    , m_ActionsProvider(factory ? factory->createActionsProvider(this, true, nullptr) : nullptr)
{
    // The QML reads the presence texts through the typed window property.
    qRegisterMetaType<Utils::PresenceHelper *>();
    setTransientParent(transientParent);
    setResizeMode(QQuickView::SizeViewToRootObject);
    setFlags(flags() | Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
    m_HideTimer->setSingleShot(true);
    CONNECT(m_HideTimer, &QTimer::timeout, this, &ContactMouseOver::hideMouseOver);
    if (m_ActionsProvider)
        m_ActionsProvider->setAcceptedActions({Action::Chat, Action::Call, Action::JaskCall,
                                               Action::VideoCall, Action::JoinRoom,
                                               Action::VCardContact},
                                              true);
}

bool ContactMouseOver::activate()
{
    CHECK_RETURN_VAL(m_Factory, false);
    loadQML(QStringLiteral("qrc:/windows/MainWindow/ContactMouseOver.qml"), true);
    if (QQuickItem *root = rootObject()) {
        CONNECT(root, &QQuickItem::widthChanged, this, [this] { placeAtPointer(); });
        CONNECT(root, &QQuickItem::heightChanged, this, [this] { placeAtPointer(); });
    }
    return true;
}

Utils::PresenceHelper *ContactMouseOver::presenceHelper() const
{
    return m_Factory ? m_Factory->getPresenceHelper() : nullptr;
}

QObject *ContactMouseOver::getContact() const
{
    return m_Contact;
}

void ContactMouseOver::setContact(QObject *contact)
{
    showForContact(contact, false);
}

bool ContactMouseOver::isExtended() const
{
    return m_Extended;
}

QObject *ContactMouseOver::getActionsProvider() const
{
    return m_ActionsProvider;
}

QObject *ContactMouseOver::actionById(int id) const
{
    return m_ActionsProvider ? m_ActionsProvider->getActionById(Action::Id(id)) : nullptr;
}

void ContactMouseOver::showForContact(QObject *object, bool isParticipant)
{
    if (isParticipant || object != m_Shown) {
        m_Shown = object;
        auto *participant = qobject_cast<Kelvo::Data::CommsSessionParticipant *>(object);
        setSource(isParticipant ? (participant ? participant->getContact() : nullptr)
                                : qobject_cast<Kelvo::Contacts::IContact *>(object));
        emit contactChanged();
    }
    setExtended(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier));
    show();
    raise();
    m_Pointer = QCursor::pos();
    placeAtPointer();
    m_HideTimer->start(s_HideDelayMs);
}

// The card's content lays itself out after it is shown, and grows or shrinks
// with the contact's details: it is placed again at the same pointer.
void ContactMouseOver::placeAtPointer()
{
    if (!isVisible())
        return;
    const QQuickItem *root = rootObject();
    const QSize card = root ? QSize(qCeil(root->width()), qCeil(root->height())) : size();
    QScreen *screen = QGuiApplication::screenAt(m_Pointer);
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), card);
    setGeometry(QRect(placeAtPointer(m_Pointer, card, area), card));
}

QPoint ContactMouseOver::placeAtPointer(const QPoint &pointer, const QSize &card,
                                        const QRect &screen)
{
    int x = pointer.x() + s_PointerGap;
    if (x + card.width() > screen.right() + 1) {
        x = pointer.x() - s_PointerGap - card.width();
        if (x < screen.left() + s_PointerGap)
            x = screen.left() + s_PointerGap;
    }
    int y = pointer.y() - card.height() / 2;
    if (y + card.height() > screen.bottom() + 1)
        y = pointer.y() - card.height();
    return QPoint(x, y);
}

bool ContactMouseOver::handleClose()
{
    return false;
}

void ContactMouseOver::hideMouseOver()
{
    // Under the pointer the card stays; it looks again later, so that a leave
    // the card never saw (a view switch, a pointer that left in one jump)
    // does not keep it on screen.
    if (frameGeometry().contains(QCursor::pos())) {
        m_HideTimer->start(s_HideDelayMs);
        return;
    }
    m_HideTimer->stop();
    hide();
}

void ContactMouseOver::setSource(Kelvo::Contacts::IContact *contact)
{
    m_Contact = contact;
    if (!m_ActionsProvider)
        return;
    auto *previous = m_Source;
    m_Source = contact ? new Kelvo::Actions::ContactSourceComposite({contact}, this) : nullptr;
    m_ActionsProvider->setActionSource(m_Source);
    delete previous;
}

void ContactMouseOver::setExtended(bool extended)
{
    if (m_Extended == extended)
        return;
    m_Extended = extended;
    emit extendedChanged();
}

} // namespace QML
