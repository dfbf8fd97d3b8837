/*
 * Settles a future once under its mutex, then announces the outcome.
 */
#include "brisk/future.h"

namespace BriskClient {

FutureBase::FutureBase(QObject *parent)
    : QObject(parent)
{ }

int FutureBase::getState() const
{
    QMutexLocker lock(&m_Mutex);
    return m_State;
}

bool FutureBase::settle(State state)
{
    {
        QMutexLocker lock(&m_Mutex);
        if (m_State != Pending)
            return false;
        m_State = state;
    }
    // Emitted unlocked, since a directly connected slot may call getState(), which takes the same
    // non-recursive mutex.
    if (state == Succeeded)
        emit success();
    else
        emit failure();
    return true;
}

} // namespace BriskClient
