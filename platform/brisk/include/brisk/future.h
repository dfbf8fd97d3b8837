#pragma once

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QObject>

namespace BriskClient {

// A result that the capture library delivers later, possibly from one of its
// worker threads. It settles once: success or failure.
class FutureBase : public QObject
{
    Q_OBJECT
public:
    enum State { Pending = 0, Succeeded = 1, Failed = 2 };

    explicit FutureBase(QObject *parent = nullptr);

    // Pending, Succeeded or Failed; safe from any thread.
    int getState() const;

signals:
    void success();
    void failure();

protected:
    // Settles the future: the first call wins, later ones are ignored.
    bool settle(State state);
    mutable QMutex m_Mutex;
    State m_State = Pending;
};

// A future whose value is kept behind the future's own mutex.
template<typename T>
class Future : public FutureBase
{
public:
    using FutureBase::FutureBase;

    // A copy of the value; a default value until the future succeeded.
    T getResult() const
    {
        QMutexLocker lock(&m_Mutex);
        return m_Result;
    }

    // The first settling call wins; a later one changes nothing.
    void succeed(const T &result)
    {
        {
            QMutexLocker lock(&m_Mutex);
            if (m_State != Pending)
                return;
            m_Result = result;
        }
        settle(Succeeded);
    }

    void fail() { settle(Failed); }

private:
    T m_Result;
};

} // namespace BriskClient
