#pragma once

#include <QtCore/QObject>

namespace Utils {
namespace MenuBar {

// The menu bar of a kind of window, or a group of actions that a context menu
// can be built from on its own.
class Context
{
    Q_GADGET

public:
    enum Value {
        EMainWindow = 42,
        ECommsWindow = 43,
        ELMCommsWindow = 44,
        ELoginWindow = 45,
        ELMLoginWindow = 46,
        ESelectedContactsActions = 47,
        EContactsCommsActions = 48,
        EContactsEditActions = 49,
        EIncomingCall = 50,
        ECommsActions = 51,
        EVoiceMailCommsActions = 52,
        ECommsContactActions = 53,
        EInvalid = 54
    };
    Q_ENUM(Value)
};

} // namespace MenuBar
} // namespace Utils
