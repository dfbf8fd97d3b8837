#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Providers {
class Factory;
}
namespace QML {
class CallDebugWindowBase;
}

namespace Utils {
namespace Communications {

// The call of one communication as its view needs it: the button that
// completes an attended transfer, the tab's call icon, the video renderers,
// the bridge check, muting oneself at a bridge, and the call's debug windows.
class SessionCall : public QObject
{
    Q_OBJECT

public:
    SessionCall(Kelvo::Controllers::CommunicationSession *session,
                Kelvo::Sessions::SessionManagerBase *sessionManager, Providers::Factory *factory,
                QObject *parent);

    bool isTransferButtonVisible() const { return m_TransferButtonVisible; }
    // Visible for a call connected or held while the first call of an
    // attended transfer waits.
    void updateTransferButton();
    // Audio or video, behind the branded prefix; empty without a call.
    QString iconPath() const;
    // Detaches the video items of the call from its renderers.
    void resetVideoRenderers();
    // "*1" on the call mutes or unmutes the user at the conference bridge.
    void toggleMuteSelf();
    // The call goes to one of the account's conference bridges.
    bool isBridgeSession() const;
    // Opens the media statistics of the call (not for calls of type 2 or 5),
    // or raises the window that shows them.
    void showDebugInfoWindow();
    QObject *debugWindow() const;
    void showMeetingDebugWindow();

signals:
    void transferButtonVisibleChanged();

private:
    QString sessionId() const;

    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Providers::Factory> m_Factory;
    bool m_TransferButtonVisible = false;
    // The call's "Call Debug Info" window while it exists.
    QPointer<QML::CallDebugWindowBase> m_DebugWindow;
};

} // namespace Communications
} // namespace Utils
