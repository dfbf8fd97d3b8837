#pragma once

#include <QtCore/QObject>

namespace Utils {
namespace MenuBar {

// One bit per kind of window; items combine them to say where they are shown.
class WindowContext
{
    Q_GADGET

public:
    enum Value {
        ENoContext = 0,
        EMainWindow = 2,
        ECommsWindow = 4,
        ELMCommsWindow = 8,
        ELoginWindow = 16,
        ELMLoginWindow = 32,
        EAllContexts = -1
    };
    Q_ENUM(Value)
};

} // namespace MenuBar
} // namespace Utils
