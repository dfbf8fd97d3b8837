#include "nimbra_application.h"

#include "Providers/menu_action_provider.h"
#include "tray.h"

#include <quor/apache_logger.h>
#include <quor/trace_scope.h>

#include <QtGui/QWindow>
#include <QtWidgets/QAction>

NimbraApplication::NimbraApplication(int &argc, char **argv)
    : Application(argc, argv, false)
{ }

bool NimbraApplication::createInitialWindow()
{
    return createPlainWindow() != nullptr;
}

void NimbraApplication::applicationActivated()
{
    showMainOrLoginWindow();
}

void NimbraApplication::showMainOrLoginWindow()
{
    // A closed window is gone; asking for the application opens a new one.
    if (!m_InitialWindow && !createInitialWindow())
        return;
    if (m_InitialWindow->windowStates() & Qt::WindowMinimized)
        m_InitialWindow->setWindowStates(m_InitialWindow->windowStates() & ~Qt::WindowMinimized);
    m_InitialWindow->show();
    m_InitialWindow->raise();
    m_InitialWindow->requestActivate();
}

void NimbraApplication::handleProxyInitializerFinished()
{
    showMainOrLoginWindow();
}

void NimbraApplication::startingLogout()
{
    TRACE_SCOPE("NimbraApplication::startingLogout");
    const bool quitting
        = sender() == m_MenuActionProvider->getAction(Providers::MenuActionId::ActionQuit);
    startLogout(quitting);
}

void NimbraApplication::startLogout(bool isQuitting)
{
    LOG_INFO << "Starting logout. quitting: " << (isQuitting ? "yes" : "no");
    if (m_Tray)
        m_Tray->clearMenus();
    if (isQuitting)
        emit quitting();
    else
        emit loggingOut();
}

void NimbraApplication::forceQuit()
{
    LOG_INFO << "Force quitting the application";
    startLogout(true);
    Application::forceQuit();
}
