#pragma once

#include <quor/checks.h>

#include <QtCore/QObject>

#include <functional>

namespace Utils {

// A callable as a QObject with a slot, so that a signal can run any code
// through an object whose lifetime its Qt parent decides: destroying the
// parent destroys the functor and cuts its connections.
class Functor : public QObject
{
    Q_OBJECT

public:
    // The callable must not be empty.
    Functor(std::function<void()> function, QObject *parent);

    // Runs the callable now and again on every emission of the signal, whatever
    // the signal carries, for as long as the functor (a child of parent) lives.
    template<typename Sender, typename Signal>
    static void connectAndExec(std::function<void()> function, QObject *parent,
                               const Sender *sender, Signal signal)
    {
        CHECK(parent);
        auto *functor = new Functor(std::move(function), parent);
        if (!QObject::connect(sender, signal, functor, [functor] { functor->exec(); }))
            LOG_ERROR << "QObject::connect( (target), (signal), (functor), ([=]( ) { "
                         "functor->exec( ); }) )"
                      << " failed";
        functor->exec();
    }

public slots:
    void exec();

private:
    const std::function<void()> m_Function;
};

} // namespace Utils
