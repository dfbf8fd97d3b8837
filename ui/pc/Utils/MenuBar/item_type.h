#pragma once

#include <QtCore/QObject>

namespace Utils {
namespace MenuBar {

// The kind of a menu layout item; it fixes what the item's id means.
class ItemType
{
    Q_GADGET

public:
    enum Value {
        EKelvoAction = 55,
        EProviderAction = 56,
        EMenuBarAction = 57,
        ECommsWindowAction = 58,
        EActionGroup = 59,
        EMenu = 60,
        ELayout = 61,
        EText = 62,
        ESeparator = 63,
        EInvalid = 64
    };
    Q_ENUM(Value)
};

} // namespace MenuBar
} // namespace Utils
