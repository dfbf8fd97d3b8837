#pragma once

#include "link/server_link.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <functional>

namespace Kelvo {
namespace Sim {

// The seam the server serves, by the name the server's code uses.
using Link::ServerLink;

// The requests the simulated server serves, by name, each with the domain's
// handler that decides it. The domains fill it once when the server is made;
// the dispatcher looks a request up by its name (one hash look-up a request).
class RequestTable
{
public:
    using Reply = ServerLink::Reply;
    using Handler = std::function<Reply(const QJsonObject &args)>;
    // What a request needs of a world file still being read: its request rules
    // only (a notice the server merely accepts, the library's start), or all of it.
    enum class Needs { RulesOnly, WholeWorld };
    struct Entry
    {
        Handler handle;
        Needs needs = Needs::WholeWorld;
    };

    // A name served twice is a programming error: logged, the first handler stays.
    void add(const QString &request, Handler handler, Needs needs = Needs::WholeWorld);
    template<class Domain>
    void add(const QString &request, Domain *domain, Reply (Domain::*handler)(const QJsonObject &),
             Needs needs = Needs::WholeWorld)
    {
        add(
            request,
            [domain, handler](const QJsonObject &args) { return (domain->*handler)(args); }, needs);
    }
    // Notices the server journals and accepts without any change.
    void accept(std::initializer_list<const char *> requests);
    // Null for a request nobody serves.
    const Entry *find(const QString &request) const;
    int size() const { return m_Entries.size(); }

private:
    QHash<QString, Entry> m_Entries;
};

} // namespace Sim
} // namespace Kelvo
