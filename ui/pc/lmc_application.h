#pragma once

#include "application.h"

// The guest client that joins one meeting from a meeting link.
class LiveMeetingApplication : public Application
{
    Q_OBJECT

public:
    LiveMeetingApplication(int &argc, char **argv);

    bool createInitialWindow() override;
    void applicationActivated() override;
    void showMainOrLoginWindow() override;
    void handleProxyInitializerFinished() override;

signals:
    void mandatoryUpdateStarted();
};
