#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QByteArray;
class QPixmap;
class QWindow;
namespace QML {
class About;
class LoginWindow;
class MainWindow;
class SessionDebugWindow;
} // namespace QML
namespace Utils {
class ClientServices;
class CommunicationsWindowManager;
class ShortcutHandler;
} // namespace Utils

// The application's own windows (About, session debug, the plain first
// window of the variants without one), help, drags out of the main window,
// and bringing up the window and controls of a call that starts.
class ApplicationWindows : public QObject
{
    Q_OBJECT

public:
    ApplicationWindows(const Utils::ClientServices *services, QObject *parent);

    void showAbout(Utils::ShortcutHandler *shortcuts);
    // The open session's model in the debug window; nothing without a session.
    void showSessionDebugWindow();
    // The focused QML window names the help first, then the active widget window.
    static void openHelp();
    // Only one drag runs at a time: QDrag::exec blocks in an event loop of
    // its own, in which another request may arrive.
    void startDrag(QML::MainWindow *source, const QString &mimeType, const QByteArray &data,
                   const QPixmap &pixmap);
    // Null when its QML does not load.
    QWindow *createPlainWindow() const;

    // The login window, else the main window, shown and active.
    static void showAndActivate(QML::LoginWindow *login, QML::MainWindow *main);
    // A call starting brings the client up when its UI is hidden and, when
    // the bring-to-front policy allows it, its dialpad (the call's own, else
    // the main window's, which keeps its minimise request).
    void showCallControls(int callId, Utils::CommunicationsWindowManager *manager,
                          QML::LoginWindow *login, QML::MainWindow *main) const;
    // An answered call whose UI the manager neither shows nor brings up has
    // its controls in the main window.
    static void showAnsweredCallControls(int callId, bool accepted,
                                         Utils::CommunicationsWindowManager *manager,
                                         QML::MainWindow *main);

private:
    const Utils::ClientServices *m_Services = nullptr;
    QPointer<QML::SessionDebugWindow> m_SessionDebugWindow;
    QPointer<QML::About> m_AboutWindow;
    bool m_Dragging = false;
};
