#include "kelvo/models/timeline_entry.h"

#include "../sim/server.h"
#include "kelvo/contacts/i_contact.h"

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
    Sim::Server::instance().record(request, {{QStringLiteral("entryId"), m_Info.entryId}});
    m_Info.hasNewComms = hasNew;
    emit hasNewCommsChanged();
}

Contacts::IContact *TimelineEntry::getContact() const
{
    return m_Contact;
}

} // namespace Models
} // namespace Kelvo
