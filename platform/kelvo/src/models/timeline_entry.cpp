#include "kelvo/models/timeline_entry.h"

#include "../sim/server.h"
#include "kelvo/contacts/i_contact.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Models {

TimelineEntry::TimelineEntry(const Info &info, Contacts::IContact *contact, QObject *parent)
    : QObject(parent)
    , m_Info(info)
    , m_Contact(contact)
{ }

void TimelineEntry::resetMissedCalls()
{
    markNew(false, QStringLiteral("resetMissedCalls"));
}

void TimelineEntry::dismissUnreadMessages()
{
    markNew(false, QStringLiteral("dismissUnreadMessages"));
}

void TimelineEntry::markNew(bool hasNew, const QString &request)
{
    if (m_Info.hasNewComms == hasNew)
        return;
    Sim::Server *server = Sim::Server::of(this);
    if (!server) {
        LOG_ERROR << "History entry " << m_Info.entryId << ": " << request
                  << " not sent, no server";
        return;
    }
    server->send(this, request, {{QStringLiteral("entryId"), m_Info.entryId}},
                 [this, hasNew, request](const Sim::Server::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "History entry " << m_Info.entryId << ": " << request
                                     << " refused: " << reply.text;
                         emit markRefused();
                         return;
                     }
                     if (m_Info.hasNewComms == hasNew)
                         return;
                     m_Info.hasNewComms = hasNew;
                     emit hasNewCommsChanged();
                 });
}

Contacts::IContact *TimelineEntry::getContact() const
{
    return m_Contact;
}

} // namespace Models
} // namespace Kelvo
