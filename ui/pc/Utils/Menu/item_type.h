#pragma once

#include <QtCore/QObject>

namespace Utils {
namespace Menu {

// How a menu row is presented.
class ItemType
{
    Q_GADGET

public:
    enum Value { EPlain = 0, ELabel = 1, ESeparator = 2, EMenu = 3 };
    Q_ENUM(Value)
};

} // namespace Menu
} // namespace Utils
