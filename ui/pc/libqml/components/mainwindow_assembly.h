#pragma once

namespace Providers {
class DefaultCallActionProvider;
}

namespace QML {

class MainWindow;
struct MainWindowBackends;
struct MainWindowServices;

// Builds the main window's backends and connects them: to each other, to the
// window's signals and slots, to the session, the communications window
// manager and the menu handler; and adds the window's shortcuts. It is used
// once, while the window is made; what it makes belongs to the window.
class MainWindowAssembly
{
public:
    MainWindowAssembly(const MainWindowServices &services, MainWindow &window,
                       MainWindowBackends &backends);

    // Each backend gets what it works with; the later ones work with the
    // earlier ones.
    void build(bool alwaysOnTop, const Providers::DefaultCallActionProvider *defaultCallProvider);
    void connectAll();

private:
    void connectBackendSignals();
    void connectSelections();
    void connectSession();
    void connectCommsWindowManager();
    void connectMenuHandler();
    void connectPresence();
    void addWindowShortcuts();

    const MainWindowServices &m_Services;
    MainWindow &m_Window;
    MainWindowBackends &m_Backends;
};

} // namespace QML
