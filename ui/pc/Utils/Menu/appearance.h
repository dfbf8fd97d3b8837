#pragma once

#include <QtCore/QObject>

namespace Utils {
namespace Menu {

// How a row that opens a sub-menu follows the sub-menu's state: not at all,
// enabled only, or enabled and visible.
class Appearance
{
    Q_GADGET

public:
    enum Value { EUntouched = 0, EEnabled = 1, EVisible = 2 };
    Q_ENUM(Value)
};

} // namespace Menu
} // namespace Utils
