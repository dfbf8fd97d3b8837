#pragma once

#include <QtCore/QObject>

namespace Utils {
class CommunicationsWindowManager;
}

namespace Providers {

// What the session's factory needs from the windows of the session, without
// depending on the class that owns them: whether new dialogs must stay on
// top, and the owner itself, handed on to the menus the factory serves.
class SessionWindows : public QObject
{
public:
    using QObject::QObject;

    // Whether new dialogs and windows of the session must stay on top.
    virtual bool isWindowAlwaysOnTop() const = 0;
    // The owner of the session's communication windows.
    virtual Utils::CommunicationsWindowManager *communicationsWindowManager() = 0;
};

} // namespace Providers
