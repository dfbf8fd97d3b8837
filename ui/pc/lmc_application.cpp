/*
 * Startup succeeds only if a plain window could be created; activation and the end of proxy
 * initialization both show and activate the initial window, or do nothing while there is none.
 */
#include "lmc_application.h"

#include <QtGui/QWindow>

LiveMeetingApplication::LiveMeetingApplication(int &argc, char **argv)
    : Application(argc, argv, false)
{ }

bool LiveMeetingApplication::createInitialWindow()
{
    return createPlainWindow() != nullptr;
}

void LiveMeetingApplication::applicationActivated()
{
    showMainOrLoginWindow();
}

void LiveMeetingApplication::showMainOrLoginWindow()
{
    if (!m_InitialWindow)
        return;
    m_InitialWindow->show();
    m_InitialWindow->requestActivate();
}

void LiveMeetingApplication::handleProxyInitializerFinished()
{
    showMainOrLoginWindow();
}
