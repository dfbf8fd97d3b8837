/*
 * Runs the client around one start window: activation and the end of proxy setup both lead to
 * showMainOrLoginWindow, which puts m_InitialWindow on the full screen if there is one.
 */
#include "confroom_application.h"

#include <QtGui/QWindow>

ConferenceRoomApplication::ConferenceRoomApplication(int &argc, char **argv)
    : Application(argc, argv, true)
{ }

bool ConferenceRoomApplication::createInitialWindow()
{
    return createPlainWindow() != nullptr;
}

void ConferenceRoomApplication::applicationActivated()
{
    showMainOrLoginWindow();
}

void ConferenceRoomApplication::showMainOrLoginWindow()
{
    if (m_InitialWindow)
        m_InitialWindow->showFullScreen();
}

void ConferenceRoomApplication::handleProxyInitializerFinished()
{
    showMainOrLoginWindow();
}
