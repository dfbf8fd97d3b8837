#pragma once

#include <QtCore/QSharedPointer>

namespace Kelvo {
namespace Utils {

// The library's shared ownership of objects that several models hold (groups of search results).
template<typename T>
using SharedPointer = QSharedPointer<T>;

} // namespace Utils
} // namespace Kelvo
