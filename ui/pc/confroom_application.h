/*
 * Replaces the window creation, activation and proxy-finished steps of Application with ones that
 * serve a single full-screen window.
 */
#pragma once

#include "application.h"

// The client of a conference-room system.
class ConferenceRoomApplication : public Application
{
    Q_OBJECT

public:
    ConferenceRoomApplication(int &argc, char **argv);

    bool createInitialWindow() override;
    void applicationActivated() override;
    void showMainOrLoginWindow() override;
    void handleProxyInitializerFinished() override;
};
