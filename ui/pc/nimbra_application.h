#pragma once

#include "application.h"

// The full client: a login window before sign-in, the main window after it.
class NimbraApplication : public Application
{
    Q_OBJECT

public:
    NimbraApplication(int &argc, char **argv);

    bool createInitialWindow() override;
    void applicationActivated() override;
    void showMainOrLoginWindow() override;
    void handleProxyInitializerFinished() override;

public slots:
    void startingLogout() override;
    void forceQuit() override;

private:
    void startLogout(bool isQuitting);
};
