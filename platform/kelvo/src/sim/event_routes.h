#pragma once

#include "world_event.h"

#include <QtCore/QVector>

#include <functional>
#include <initializer_list>

namespace Kelvo {
namespace Sim {

// Which domain of the server carries out each kind of world event. The
// domains fill it once when the server is made; the dispatcher routes every
// event it carries out through it.
class EventRoutes
{
public:
    using Handler = std::function<void(const WorldEvent &event)>;
    // Whether an event is dropped (and logged) while nobody is signed in.
    enum class Needs { Nothing, Session };
    struct Route
    {
        Handler carryOut;
        Needs needs = Needs::Session;
    };

    EventRoutes();
    // A kind routed twice is a programming error: logged, the first route stays.
    void add(std::initializer_list<WorldEvent::Kind> kinds, Handler handler,
             Needs needs = Needs::Session);
    template<class Domain>
    void add(std::initializer_list<WorldEvent::Kind> kinds, Domain *domain,
             void (Domain::*handler)(const WorldEvent &), Needs needs = Needs::Session)
    {
        add(
            kinds, [domain, handler](const WorldEvent &event) { (domain->*handler)(event); },
            needs);
    }
    // Null for a kind no domain carries out.
    const Route *find(WorldEvent::Kind kind) const;
    // The kinds no domain carries out; none once every domain registered.
    QVector<WorldEvent::Kind> unrouted() const;

private:
    QVector<Route> m_Routes;
};

} // namespace Sim
} // namespace Kelvo
