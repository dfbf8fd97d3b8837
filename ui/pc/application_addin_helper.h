#pragma once

// Registry work done for the instant-messaging add-in of the mail program.
class ApplicationAddinHelper
{
public:
    // Copies the user's default instant-messaging provider name from the
    // registry into the install settings, so that it can be restored later.
    static void readAndBackUpRegForIMApp();
};
