#pragma once

// The definitions of TimelineEntry::sendAboutEntry and markNew, for the sources of the
// entry kinds that send requests about their entry.
#include "kelvo/models/timeline.h"
#include "kelvo/models/timeline_entry.h"
#include "kelvo/sessions/session_manager_base.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Models {

template<class Request, class Done>
void TimelineEntry::sendAboutEntry(Request request, Done done)
{
    const char *name = Request::wireName;
    // The timeline that holds the entry belongs to the application, not to the
    // client: the requests go through the link of the timeline's session.
    const auto *timeline = qobject_cast<const Timeline *>(parent());
    const Sessions::SessionManagerBase *session = timeline ? timeline->session() : nullptr;
    Link::ServerLink *server = session ? session->link() : nullptr;
    if (!server) {
        LOG_ERROR << "History entry " << m_Info.entryId << ": " << name << " not sent, no server";
        return;
    }
    request.entryId = m_Info.entryId;
    server->send(this, request, [this, name, done](const typename Request::Reply &reply) {
        if (!reply.ok())
            LOG_WARNING << "History entry " << m_Info.entryId << ": " << name
                        << " refused: " << reply.errorText();
        done(reply);
    });
}

template<class Request>
void TimelineEntry::markNew(bool hasNew, Request request)
{
    if (m_Info.hasNewComms == hasNew)
        return;
    sendAboutEntry(request, [this, hasNew](const typename Request::Reply &reply) {
        const bool ok = reply.ok();
        if (!ok)
            emit markRefused();
        if (!ok || m_Info.hasNewComms == hasNew)
            return;
        m_Info.hasNewComms = hasNew;
        emit hasNewCommsChanged();
    });
}

} // namespace Models
} // namespace Kelvo
