#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class NotificationManager;
class QAction;

namespace Dialogs {
class MessageWindow;
}
namespace Kelvo {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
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

namespace Sounds {
class IncomingCallPlayer;
class TemporaryFilePlayer;
} // namespace Sounds

// The call side of the communications window manager: the call toast, the
// incoming ring (with the cadence the call's Alert-Info asks for, the
// call-waiting tone during a call), the outgoing ring-back, the caller's
// name and the "Confirm Call" question when answering would hold another
// call. One per session, a child of the manager.
class WindowManagerCallHelper : public QObject
{
    Q_OBJECT

public:
    explicit WindowManagerCallHelper(QObject *parent);

    bool Initialize(Kelvo::Sessions::SessionManagerBase *session, Providers::Factory *factory,
                    CommunicationsWindowManager *windowManager,
                    NotificationManager *notificationManager);
    // Prepares a call shown directly in a tab or a window.
    bool setCallInComWin(CommunicationSessionUiData *uiData);
    // The call toast and ring of the session; inShare: the shared screen
    // covers the main window, so no toast shows.
    void showCallNotification(CommunicationSessionUiData *uiData, bool inShare);
    // Gives the call of the session the name its toast, tab and history show.
    void setCallerName(Kelvo::Controllers::CommunicationSession *session);

    // The cadence file an Alert-Info value asks for: empty for an unknown
    // value, "silent" for the silent marker.
    static QString soundForAlertInfo(const QString &alertInfo);
    static bool isSilentAlertInfo(const QString &alertInfo);

public slots:
    // The per-call connections of a new session.
    void connectSignals(Kelvo::Controllers::CommunicationSession *session);
    void startIncomingRinger(Kelvo::MediaEngine::CallBasePtr *call);
    void onPreferencesChanged();
    void notificationAccepted();
    void confirmIncomingCall(Kelvo::MediaEngine::CallBasePtr *incoming,
                             Kelvo::MediaEngine::CallBasePtr *active);
    void cbCallOpened();
    void ringing(Kelvo::MediaEngine::CallBasePtr *call);
    void callStateChanged(Kelvo::MediaEngine::CallBasePtr *call);
    void videoStateChanged(Kelvo::MediaEngine::CallBasePtr *call);
    void addVideoRequest(Kelvo::MediaEngine::CallBasePtr *call);
    void callTransferredTo(Kelvo::Controllers::CommunicationSession *session);
    void handleCallAccepted();
    void stopIncomingRinger();
    void failedToStartVideo();
    void onTransferFailed(Kelvo::MediaEngine::CallBasePtr *call, int code);
    void emergencyCallNotification();
    void errorJoiningRoom(const Kelvo::Contacts::IContact *contact);
    void onAudioDeviceErrorWithAvailableDevices(int availableDevices = 0);
    void onAudioDeviceError();
    void onDebugMessage(const QString &msg);
    void onAudioOutputSampleRateNotSupported();
    void handleSipCallError(int errorCode, const QString &userdata);

signals:
    void preferencesChanged();
    void playingIncomingCallAlert();
    void stoppingIncomingCallAlert();
    // The conference-room variant shows the text of an audio-device error itself.
    void audioDeviceError(const QString &errorMessage);

private:
    void createPlayers();
    void connectControllers();
    void connectErrorWindows();
    bool alwaysOnTop() const;
    // A warning, or (information) an information window, with one Ok button.
    Dialogs::MessageWindow *showMessage(bool information, const QString &title,
                                        const QString &text) const;
    void connectCallNotificationSignals(CommunicationSessionUiData *uiData);
    void connectToast(QObject *toast, CommunicationSessionUiData *uiData,
                      Kelvo::MediaEngine::CallBasePtr *call);
    void askToConfirm(Kelvo::MediaEngine::CallBasePtr *incoming,
                      Kelvo::MediaEngine::CallBasePtr *active);
    void onConfirmationClosed();
    // Whether the accepted session opens its tab or window: always, but an
    // audio-only call of two as configuration item 109 says.
    bool opensUiWhenAccepted(const Kelvo::Controllers::CommunicationSession *session) const;
    static bool callOpened(const Kelvo::Controllers::CommunicationSession *session);
    Kelvo::Controllers::CommunicationSession *
    sessionOf(const Kelvo::MediaEngine::CallBasePtr *call) const;
    QString getDisplayName(const Kelvo::MediaEngine::CallBasePtr *call, bool *fallback) const;
    QString nameFromUris(const Kelvo::MediaEngine::CallBasePtr *call) const;
    Kelvo::Contacts::IContact *getContact(const Kelvo::MediaEngine::CallBasePtr *call) const;
    QString configText(int item) const;
    bool configBool(int item) const;

    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    Sounds::IncomingCallPlayer *m_IncomingSound = nullptr;
    QAction *m_PlayIncomingSound = nullptr;
    QAction *m_StopIncomingSound = nullptr;
    Sounds::TemporaryFilePlayer *m_OutgoingSound = nullptr;
    QAction *m_PlayOutgoingSound = nullptr;
    QAction *m_StopOutgoingSound = nullptr;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<CommunicationsWindowManager> m_WindowManager;
    QPointer<NotificationManager> m_NotificationManager;
    QPointer<Dialogs::MessageWindow> m_CallToBeAccepted;
    QPointer<Kelvo::MediaEngine::CallBasePtr> m_CallToConfirm;
    // Requests of other calls that wait until the open question is answered
    // or closed: the incoming call and the call it would hold.
    struct Confirmation
    {
        QPointer<Kelvo::MediaEngine::CallBasePtr> incoming;
        QPointer<Kelvo::MediaEngine::CallBasePtr> active;
    };
    QList<Confirmation> m_WaitingConfirmations;
    QPointer<Dialogs::MessageWindow> m_CallTransferFailed;
    // One open window per audio-device error kind: none, output, input.
    QPointer<Dialogs::MessageWindow> m_AudioDeviceWindows[3];
    QPointer<Dialogs::MessageWindow> m_DebugMessage;
};

} // namespace Utils
