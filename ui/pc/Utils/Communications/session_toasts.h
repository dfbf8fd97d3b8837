#pragma once

#include <kelvo/controllers/communication_session.h>

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class QWindow;

namespace Kelvo {
namespace Webcollab {
class WebcollabControllerNew;
}
} // namespace Kelvo
namespace QML {
class MainWindow;
}

namespace Utils {

class CommunicationSessionUiData;
class WindowManagerCallHelper;
class WindowManagerChatHelper;

namespace Communications {

// The toasts of incoming communications: shown at once, or queued while the
// desktop is hidden (a call's toast is dropped once the call is connected or
// over); the window that asks for attention alerts now, or once the user's
// screen share is over.
class SessionToasts : public QObject
{
    Q_OBJECT

public:
    using SessionSubStates = Kelvo::Controllers::CommunicationSession::SessionSubStates;
    using UiDataOf
        = std::function<CommunicationSessionUiData *(Kelvo::Controllers::CommunicationSession *)>;

    SessionToasts(WindowManagerCallHelper *callHelper, WindowManagerChatHelper *chatHelper,
                  UiDataOf uiDataOf, std::function<QML::MainWindow *()> mainWindow,
                  QObject *parent);

    void setWebcollabController(Kelvo::Webcollab::WebcollabControllerNew *controller);
    // The incoming session's toast now, or queued until the desktop shows
    // (a queued call rings at once).
    void notifyIncoming(CommunicationSessionUiData *uiData, SessionSubStates medias);
    // The toast now, or queued until the desktop shows.
    void notifyOrQueue(CommunicationSessionUiData *uiData, SessionSubStates medias);
    void showNotification(CommunicationSessionUiData *uiData, SessionSubStates mediasToNotify);
    // Whether the user sees the session's UI now, so that no toast is due.
    bool isUiSeen(const CommunicationSessionUiData *uiData) const;
    // Whether the window that shows the session (its own, or the main window
    // with the session's tab current) is the active one.
    bool isUiActive(const CommunicationSessionUiData *uiData) const;
    void clear();

public slots:
    void onDesktopVisibleChanged(bool desktopVisible);

private slots:
    void onCallOpenedOrClosed();
    void onShareOngoingChanged();
    void onWindowPendingActivationActivated();

private:
    struct PendingNotification
    {
        QPointer<Kelvo::Controllers::CommunicationSession> session;
        SessionSubStates medias;
    };

    void queueNotification(Kelvo::Controllers::CommunicationSession *session,
                           SessionSubStates medias);
    void activateWindowAfterShare();

    WindowManagerCallHelper *const m_CallHelper;
    WindowManagerChatHelper *const m_ChatHelper;
    const UiDataOf m_UiDataOf;
    const std::function<QML::MainWindow *()> m_MainWindow;
    QList<PendingNotification> m_PendingNotifications;
    bool m_DesktopVisible = true;
    QPointer<Kelvo::Webcollab::WebcollabControllerNew> m_WebcollabController;
    QPointer<QWindow> m_WindowPendingActivation;
};

} // namespace Communications
} // namespace Utils
