#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class NotificationManager;

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
}
namespace MediaEngine {
class CallBasePtr;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Providers {
class Factory;
}

namespace Utils {

class CommunicationSessionUiData;
class CommunicationsWindowManager;

// The call side of the communications window manager: call toasts, the
// incoming ringer and the call dialogs of the signed-in session. One per
// session, a child of the manager. The toast and the ringer are not built
// yet: each request logs, naming the session, that nothing is shown or rung.
class WindowManagerCallHelper : public QObject
{
    Q_OBJECT

public:
    explicit WindowManagerCallHelper(QObject *parent);

    bool Initialize(Kelvo::Sessions::SessionManagerBase *session, Providers::Factory *factory,
                    CommunicationsWindowManager *windowManager,
                    NotificationManager *notificationManager);
    // The per-call connections of a new session.
    void connectSignals(Kelvo::Controllers::CommunicationSession *session);
    // Prepares a call shown directly in a tab or a window.
    bool setCallInComWin(CommunicationSessionUiData *uiData);
    // The call toast of the session; inShare: the shared screen covers the
    // main window, so the toast waits.
    void showCallNotification(CommunicationSessionUiData *uiData, bool inShare);
    void startIncomingRinger(Kelvo::MediaEngine::CallBasePtr *call);

public slots:
    void onPreferencesChanged();

signals:
    void preferencesChanged();

private:
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<CommunicationsWindowManager> m_WindowManager;
    QPointer<NotificationManager> m_NotificationManager;
};

} // namespace Utils
