#pragma once

#include <quor/apache_logger.h>

#include <QtCore/QObject>

namespace Utils {

// Connects and logs a failure in the one form the whole program uses: the
// connect expression followed by " failed". A null receiver is never
// connected, because emitting into it would crash.
template<typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection
checkedConnect(const char *file, int line, const char *function, const char *expression,
               const char *receiverExpression, const Sender *sender, Signal signal,
               const Receiver *receiver, Slot slot, Qt::ConnectionType type = Qt::AutoConnection)
{
    using Quor::Core::Logging::ApacheLogger;
    if (!receiver) {
        ApacheLogger(file, line, function, Quor::Core::Logging::Error)
            << receiverExpression << " failed. "
            << "\"Signal receiver must not be NULL because it causes a crash.\"";
        return QMetaObject::Connection();
    }
    QMetaObject::Connection connection = QObject::connect(sender, signal, receiver, slot, type);
    if (!connection)
        ApacheLogger(file, line, function, Quor::Core::Logging::Error) << expression << " failed";
    return connection;
}

// A unique connection that is refused because it exists already is no
// error; one that never succeeded at its place in the code is.
template<typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection checkedUniqueConnect(bool &everSucceeded, const char *file, int line,
                                             const char *function, const Sender *sender,
                                             Signal signal, const Receiver *receiver, Slot slot)
{
    QMetaObject::Connection connection
        = QObject::connect(sender, signal, receiver, slot, Qt::UniqueConnection);
    if (connection)
        everSucceeded = true;
    else if (!everSucceeded)
        Quor::Core::Logging::ApacheLogger(file, line, function, Quor::Core::Logging::Error)
            << "___uniq_conn4_chk___"
            << " failed";
    return connection;
}

} // namespace Utils

// UNIQUE_CONNECT(sender, &Sender::signal, receiver, &Receiver::slot)
// Each place in the code keeps its own record of a success.
#define UNIQUE_CONNECT(sender, signal, receiver, slot)                                             \
    [&] {                                                                                          \
        static bool everSucceeded = false;                                                         \
        return ::Utils::checkedUniqueConnect(everSucceeded, __FILE__, __LINE__, Q_FUNC_INFO,       \
                                             sender, signal, receiver, slot);                      \
    }()

// CONNECT(sender, &Sender::signal, receiver, &Receiver::slot[, Qt::ConnectionType])
// The receiver may also be a context object followed by a functor.
#define CONNECT(sender, signal, receiver, ...)                                                     \
    ::Utils::checkedConnect(__FILE__, __LINE__, Q_FUNC_INFO,                                       \
                            "connect( " #sender ", " #signal ", " #receiver ", " #__VA_ARGS__      \
                            " )",                                                                  \
                            #receiver, sender, signal, receiver, __VA_ARGS__)
