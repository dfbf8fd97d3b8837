/*
 * Keeps request handlers in a hash by name, where the first one registered under a name wins and a
 * look-up yields the entry or null.
 */
#include "request_table.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sim {

void RequestTable::add(const QString &request, Handler handler, Needs needs)
{
    if (m_Entries.contains(request)) {
        LOG_ERROR << "Request \"" << request << "\" is served twice; the first handler stays";
        return;
    }
    m_Entries.insert(request, {std::move(handler), needs});
}

void RequestTable::accept(std::initializer_list<const char *> requests)
{
    for (const char *request : requests)
        add(
            QLatin1String(request), [](const QJsonObject &) { return Reply(); }, Needs::RulesOnly);
}

const RequestTable::Entry *RequestTable::find(const QString &request) const
{
    // The result points into the hash itself, so use it before the table changes again.
    const auto it = m_Entries.constFind(request);
    return it == m_Entries.constEnd() ? nullptr : &it.value();
}

} // namespace Sim
} // namespace Kelvo
