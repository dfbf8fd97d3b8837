#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtGui/QWindow>

#include <functional>

namespace Kelvo {
class Client;
namespace Configuration {
class Config;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Utils {
class NativeEventObserver;
}
} // namespace Kelvo

namespace Providers {
class DefaultCallActionProvider;
class MenuActionProvider;
} // namespace Providers

namespace Utils {

class Prompts;
class WindowManager;

// The application's services that the objects below it are handed through
// their constructors: the application fills them in as they come to exist
// (the session's from its opening to its closing), and any of them may be
// null, as in a test that leaves it out. What the objects ask of the
// application goes up through the signals; the application answers the
// queries it was given.
class ClientServices : public QObject
{
    Q_OBJECT

public:
    explicit ClientServices(QObject *parent = nullptr);
    ~ClientServices() override;

    // The record the window framework reads: the windows, message boxes and
    // QML items are made in too many places (some by the QML engine, which
    // hands nothing in) to carry it. Null until the application installs one.
    static ClientServices *forWindows();
    static void installForWindows(ClientServices *services);

    Kelvo::Client *client() const;
    void setClient(Kelvo::Client *client);
    // The client's configuration and native event observer; null without a client.
    Kelvo::Configuration::Config *config() const;
    Kelvo::Utils::NativeEventObserver *nativeEventObserver() const;

    Kelvo::Sessions::SessionManagerBase *sessionManager() const;
    void setSessionManager(Kelvo::Sessions::SessionManagerBase *session);

    Providers::MenuActionProvider *menuActionProvider() const;
    void setMenuActionProvider(Providers::MenuActionProvider *provider);

    Providers::DefaultCallActionProvider *defaultCallProvider() const;
    void setDefaultCallProvider(Providers::DefaultCallActionProvider *provider);

    WindowManager *windowManager() const;
    void setWindowManager(WindowManager *manager);

    // The main window, as the window that others are placed by.
    QWindow *mainWindow() const { return m_MainWindow; }
    void setMainWindow(QWindow *window);

    Prompts *prompts() const { return m_Prompts; }
    void setPrompts(Prompts *prompts);

    // The application's answers; each is false until the application gives it.
    // Whether the variant keeps its windows above the others.
    bool isWindowAlwaysOnTop() const;
    // Whether a new communication may come to the front under `policy`.
    bool isBringToFrontAllowed(const QString &policy) const;
    // Whether the configuration needs the local API and no server of it runs.
    bool isApiServerMissing() const;
    // Offers again an update the session already knows; false without one.
    bool triggerAvailableUpdate() const;
    void setWindowAlwaysOnTop(std::function<bool()> query);
    void setBringToFrontAllowed(std::function<bool(const QString &)> query);
    void setApiServerMissing(std::function<bool()> query);
    void setTriggerAvailableUpdate(std::function<bool()> operation);

signals:
    // From the application down: bring every open message window to the front.
    void raiseDialogs();
    // Up to the application.
    void customPlexaUrlClicked(QString url);
    void dragRequested(QString mimeType, QByteArray data, QPixmap pixmap);
    void sceneGraphFailed();
    // Opens the settings at page, section and item (-1: the first).
    void preferencesRequested(int page, int section, int item);
    // Up to the main window's owner.
    void contactListRequested();
    void autoMinimizeSuspended();

private:
    QPointer<Kelvo::Client> m_Client;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    // The application clears what it deletes before the record goes.
    Providers::MenuActionProvider *m_MenuActionProvider = nullptr;
    Providers::DefaultCallActionProvider *m_DefaultCallProvider = nullptr;
    WindowManager *m_WindowManager = nullptr;
    QPointer<QWindow> m_MainWindow;
    Prompts *m_Prompts = nullptr;
    std::function<bool()> m_WindowAlwaysOnTop;
    std::function<bool(const QString &)> m_BringToFrontAllowed;
    std::function<bool()> m_ApiServerMissing;
    std::function<bool()> m_TriggerAvailableUpdate;
};

} // namespace Utils
