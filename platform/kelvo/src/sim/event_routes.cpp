/*
 * Keeps one slot per event kind, indexed by the kind's number; a slot counts as routed once its
 * handler is non-empty, the test that adding, lookup and the list of gaps share.
 */
#include "event_routes.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sim {

namespace {

// Every kind has a route slot: the kinds run from the first to the last enumerator.
constexpr int s_KindCount = WorldEvent::VyzioMeetingsChange + 1;

} // namespace

EventRoutes::EventRoutes()
    : m_Routes(s_KindCount)
{ }

void EventRoutes::add(std::initializer_list<WorldEvent::Kind> kinds, Handler handler, Needs needs)
{
    for (WorldEvent::Kind kind : kinds) {
        Route &route = m_Routes[kind];
        if (route.carryOut) {
            LOG_ERROR << "Server event " << WorldEvent::kindName(kind)
                      << " is routed twice; the first route stays";
            // Only this kind is skipped; the others in the list still get the handler.
            continue;
        }
        route = {handler, needs};
    }
}

const EventRoutes::Route *EventRoutes::find(WorldEvent::Kind kind) const
{
    // The range is checked first because at() needs an index inside the table.
    if (kind < 0 || kind >= m_Routes.size() || !m_Routes.at(kind).carryOut)
        return nullptr;
    return &m_Routes.at(kind);
}

QVector<WorldEvent::Kind> EventRoutes::unrouted() const
{
    QVector<WorldEvent::Kind> kinds;
    // Slots are walked by number, so the result is in ascending kind order.
    for (int kind = 0; kind < m_Routes.size(); ++kind) {
        if (!m_Routes.at(kind).carryOut)
            kinds.append(WorldEvent::Kind(kind));
    }
    return kinds;
}

} // namespace Sim
} // namespace Kelvo
