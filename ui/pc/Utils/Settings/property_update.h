#pragma once

namespace Utils {
namespace Settings {

// Stores the value and emits the property's change signal only on a change.
template<typename Object, typename T, typename Signal>
void updateProperty(Object *object, T &field, const T &value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    emit(object->*signal)(value);
}

} // namespace Settings
} // namespace Utils
