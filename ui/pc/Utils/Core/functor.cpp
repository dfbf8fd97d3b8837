/*
 * Stores a callable and runs it in exec(), where an empty one would throw std::bad_function_call.
 */
#include "functor.h"

namespace Utils {

Functor::Functor(std::function<void()> function, QObject *parent)
    : QObject(parent)
    , m_Function(std::move(function))
{ }

void Functor::exec()
{
    m_Function();
}

} // namespace Utils
