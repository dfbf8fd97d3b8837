/*
 * Keeps the open toasts in one list, lowest first, and derives their screen positions from that
 * order. A toast enters through addNotification(), which lays out the stack and makes it visible,
 * and leaves when its destroyed signal reaches closed(). That starts the time line, whose frames
 * drive moveNotifications() and whose end calls repositionNotifications() for the exact places.
 * The close methods merely ask a window to close; the list changes by way of the destroyed signal.
 * Lookups by session, type and contact decide whether a new toast may open.
 */
#include "notificationmanager.h"

#include "Providers/factory.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/communication_session_ui_helper.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Windows/window_manager.h"

#include <kelvo/controllers/communication_session.h>

#include <QtCore/QEasingCurve>
#include <QtCore/QTimeLine>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

namespace {

constexpr int kSlideDurationMs = 350;
// In pixels. The gap is taken below the lowest toast too, so that one ends 5 + 2 = 7 pixels above
// the bottom of the free area.
constexpr int kScreenMargin = 5;
constexpr int kToastGap = 2;

} // namespace

NotificationManager::NotificationManager(QObject *parent)
    : QObject(parent)
    , m_TimeLine(new QTimeLine(kSlideDurationMs, this))
{
    // The ease-in curve shape of the time line.
    m_TimeLine->setEasingCurve(QEasingCurve::InCurve);
    // Frames are used as pixels: closed() sets the range to the height of the toast that went, so
    // frame 40 means 40 pixels slid.
    CONNECT(m_TimeLine, &QTimeLine::frameChanged, this, &NotificationManager::moveNotifications);
    CONNECT(m_TimeLine, &QTimeLine::finished, this, &NotificationManager::repositionNotifications);
    watchScreens();
}

NotificationManager::~NotificationManager()
{
    // The toasts outlive the list only until their own close; none may call back.
    for (const Toast &toast : qAsConst(m_Toasts))
        disconnect(toast.window, nullptr, this, nullptr);
}

void NotificationManager::setProvidersFactory(Providers::Factory *factory)
{
    // Held in a QPointer, so a destroyed factory reads as null. Toasts that are already open keep
    // the helper they were built with.
    m_ProvidersFactory = factory;
}

QML::CommunicationNotification *
NotificationManager::showNotification(Utils::CommunicationSessionUiData *uiData,
                                      NotificationType type)
{
    QObject *session = uiData ? uiData->getSession() : nullptr;
    if (!canShowNotification(session, type))
        return nullptr;
    auto *toast = new QML::CommunicationNotification(uiData, type, sessionUiHelper());
    // The content is loaded before addNotification(), which reads the toast's height and shows it.
    toast->loadTypeQml();
    if (uiData)
        closeWhenTakenUpOrDismissed(uiData, toast);
    // The toast must not outlast the session it announces, even when the user never answers it.
    if (session)
        CONNECT(session, &QObject::destroyed, toast, &QWindow::close);
    addNotification(toast);
    return toast;
}

QML::CommunicationNotification *
NotificationManager::showUCaaSMyRoomNotification(const ContactPtr &contact)
{
    if (hasUCaaSMyRoomNotification(contact))
        return nullptr;
    // Without uiData there is no session or helper, and none of the closing signals used in
    // showNotification() are connected; the contact identifies this toast.
    auto *toast = new QML::CommunicationNotification(
        nullptr, QML::CommunicationNotification::UCaaSMyRoomNotification, nullptr, contact);
    toast->loadTypeQml();
    addNotification(toast);
    return toast;
}

// A toast goes once the user took up or dismissed what it announces.
void NotificationManager::closeWhenTakenUpOrDismissed(Utils::CommunicationSessionUiData *uiData,
                                                      QML::CommunicationNotification *toast)
{
    using Utils::CommunicationSessionUiData;
    // The braced list deduces a single pointer type, so a signal added here needs the same
    // signature as the others.
    for (auto signal : {&CommunicationSessionUiData::chatNotificationAccepted,
                        &CommunicationSessionUiData::callNotificationAccepted,
                        &CommunicationSessionUiData::chatNotificationIgnored,
                        &CommunicationSessionUiData::callNotificationIgnored})
        CONNECT(uiData, signal, toast, &QWindow::close);
}

bool NotificationManager::canShowNotification(const QObject *session, NotificationType type) const
{
    // Guest toasts skip the lookup, so several guests of one session can each have one. For other
    // types a null session is compared like any other address.
    return type == QML::CommunicationNotification::GuestNotification
        || !findNotification(session, type);
}

QML::CommunicationNotification *NotificationManager::findNotification(const QObject *session,
                                                                      NotificationType type) const
{
    for (QML::CommunicationNotification *toast : toasts()) {
        if (toast->getSession() == session && toast->getType() == type)
            return toast;
    }
    return nullptr;
}

QML::CommunicationNotification *
NotificationManager::findNotification(const QObject *session, NotificationType type,
                                      const ContactPtr &contact) const
{
    // The contact is compared as well because one session can have several guest toasts, which
    // session and type alone cannot tell apart.
    for (QML::CommunicationNotification *toast : toasts()) {
        if (toast->getSession() == session && toast->getType() == type
            && toast->guestContact() == contact)
            return toast;
    }
    return nullptr;
}

void NotificationManager::closeCallNotification(const QObject *session)
{
    if (QML::CommunicationNotification *toast
        = findNotification(session, QML::CommunicationNotification::CallNotification))
        toast->close();
}

void NotificationManager::closeGuestNotification(const QObject *session, const ContactPtr &contact)
{
    if (QML::CommunicationNotification *toast
        = findNotification(session, QML::CommunicationNotification::GuestNotification, contact))
        toast->close();
}

void NotificationManager::removeNotifications()
{
    // Closing removes the toast from the list, so walk a copy.
    const QList<Toast> toasts = m_Toasts;
    for (const Toast &toast : toasts)
        toast.window->close();
}

void NotificationManager::closed(QObject *toast)
{
    // The toast is being destroyed: only its address is used.
    m_RemovedIndex = indexOf(toast);
    // Reset before the time line starts again from 0: a leftover 100 would make the first step 1 -
    // 100 = -99, a jump upwards.
    m_LastFrame = 0;
    if (m_RemovedIndex < 0)
        return;
    // After the removal this index belongs to the toast that was directly above the closed one,
    // the first that has to slide.
    const int height = m_Toasts.takeAt(m_RemovedIndex).height;
    // Stopping emits no finished signal, so an interrupted slide is not laid out at once. If a
    // slide of 100 is cut off at 40, the remaining 60 pixels are made up by
    // repositionNotifications() when the next slide finishes.
    m_TimeLine->stop();
    m_TimeLine->setFrameRange(0, height);
    m_TimeLine->start();
}

void NotificationManager::moveNotifications(int frame)
{
    if (m_RemovedIndex < 0)
        return;
    // Frames count from the start of the slide, so only the difference is added: frames 10 and
    // then 25 move a toast by 10 and then 15 pixels. Frames may be skipped without losing
    // distance.
    const int step = frame - m_LastFrame;
    // Toasts below the gap have smaller indexes and stay where they are. y grows downwards, so a
    // positive step lowers a toast.
    for (int i = m_RemovedIndex; i < m_Toasts.size(); ++i) {
        QWindow *toast = m_Toasts.at(i).window;
        toast->setY(toast->y() + step);
    }
    m_LastFrame = frame;
}

void NotificationManager::repositionNotifications()
{
    QRect area = Utils::availableScreenGeometry();
    // The primary screen stands in when the helper yields no valid area.
    if (!area.isValid() && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->availableGeometry();
    const int right = area.right() - kScreenMargin;
    int bottom = area.bottom() - kScreenMargin;
    QWindow *focused = QGuiApplication::focusWindow();
    // Walks from the bottom up. With a free area of 1920 x 1040 at the origin, right is 1914 and
    // bottom 1034; a toast of 300 x 100 goes to (1614, 932), and one 80 high above it gets y = 932
    // - 82 = 850.
    for (Toast &toast : m_Toasts) {
        // Refreshed at each layout, because closed() needs the height when the window can no
        // longer be asked.
        toast.height = toast.window->height();
        bottom -= toast.height + kToastGap;
        toast.window->setPosition(right - toast.window->width(), bottom);
        toast.window->show();
    }
    // Showing a toast can take the focus, so the window that had it is activated again and the
    // user's typing is not interrupted.
    if (focused)
        focused->requestActivate();
}

void NotificationManager::addNotification(QML::CommunicationNotification *toast)
{
    // A call toast goes to the front of the list, the bottom of the stack.
    const Toast entry{toast, toast, toast->height()};
    if (toast->getType() == QML::CommunicationNotification::CallNotification)
        m_Toasts.prepend(entry);
    else
        m_Toasts.append(entry);
    // Tied to destruction rather than to close(): until the object is gone, the toast keeps its
    // place in the list.
    CONNECT(toast, &QObject::destroyed, this, &NotificationManager::closed);
    CONNECT(toast, &QWindow::heightChanged, this, &NotificationManager::repositionNotifications);
    // Also makes the new toast visible; the list has to contain it by now.
    repositionNotifications();
}

QObject *NotificationManager::sessionUiHelper() const
{
    return m_ProvidersFactory ? m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
}

bool NotificationManager::hasUCaaSMyRoomNotification(const ContactPtr &contact) const
{
    for (QML::CommunicationNotification *toast : toasts()) {
        // The first test keeps toasts without a room contact from matching a null contact, so a
        // null contact never counts as already open.
        if (toast->uCaaSMyRoomContact() && toast->uCaaSMyRoomContact() == contact)
            return true;
    }
    return false;
}

QList<QML::CommunicationNotification *> NotificationManager::toasts() const
{
    QList<QML::CommunicationNotification *> found;
    for (const Toast &toast : m_Toasts) {
        // Entries are stored as plain windows; one that is not a CommunicationNotification is left
        // out, so positions here need not equal indexes in m_Toasts.
        if (auto *notification = qobject_cast<QML::CommunicationNotification *>(toast.window))
            found.append(notification);
    }
    return found;
}

int NotificationManager::indexOf(const QObject *toast) const
{
    for (int i = 0; i < m_Toasts.size(); ++i) {
        // Compares the stored QObject address, so a window under destruction is not touched. An
        // unknown object gives -1, which closed() and moveNotifications() take as nothing to
        // slide.
        if (m_Toasts.at(i).object == toast)
            return i;
    }
    return -1;
}

// Screens coming, going or changing their free area move the stack to its new place.
void NotificationManager::watchScreens()
{
    auto *app = qGuiApp;
    // Without a GUI application there are no screens to watch, so the manager has to be created
    // after it.
    if (!app)
        return;
    auto watch = [this](QScreen *screen) {
        CONNECT(screen, &QScreen::availableGeometryChanged, this,
                &NotificationManager::repositionNotifications);
    };
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        watch(screen);
    // A screen added later needs its own connection, as the loop above covers just those present
    // now.
    CONNECT(app, &QGuiApplication::screenAdded, this, [this, watch](QScreen *screen) {
        watch(screen);
        repositionNotifications();
    });
    CONNECT(app, &QGuiApplication::screenRemoved, this,
            &NotificationManager::repositionNotifications);
}
