#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

#include <algorithm>

namespace Utils {

// Removes an object that QObject::destroyed reported from a list of its
// subclass. By then the object is no longer of the subclass, so only
// addresses are compared; it is never cast down. Returns whether it was listed.
template<typename T>
bool removeDestroyedObject(QList<T *> &list, const QObject *object)
{
    const auto sameObject
        = [object](const T *entry) { return static_cast<const QObject *>(entry) == object; };
    const auto end = std::remove_if(list.begin(), list.end(), sameObject);
    const bool listed = end != list.end();
    list.erase(end, list.end());
    return listed;
}

} // namespace Utils
