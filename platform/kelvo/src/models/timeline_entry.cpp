/*
 * Holds one history entry, its new mark and the actions it offers. The mark is cleared through
 * markNew, which sends nothing if the mark is already as wanted and changes it only when the
 * server agrees.
 */
#include "kelvo/models/timeline_entry.h"

#include "kelvo/contacts/i_contact.h"
#include "kelvo/models/timeline.h"
#include "kelvo/sessions/session_manager_base.h"
#include "models/timeline_entry_request.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Models {

TimelineEntry::TimelineEntry(const Info &info, Contacts::IContact *contact, QObject *parent)
    : Actions::Source(parent)
    , m_Info(info)
    , m_Contact(contact)
{
    // The actions come from the contact when there is one, so its change signal is passed on as
    // the entry's own.
    if (contact)
        connect(contact, &Actions::Source::actionsChanged, this, &Actions::Source::actionsChanged);
}

void TimelineEntry::resetMissedCalls()
{
    markNew(false, Link::Requests::ResetMissedCalls{});
}

void TimelineEntry::dismissUnreadMessages()
{
    markNew(false, Link::Requests::DismissUnreadMessages{});
}

Contacts::IContact *TimelineEntry::getContact() const
{
    return m_Contact;
}

QList<Actions::ActionData> TimelineEntry::getActions() const
{
    if (m_Contact)
        return m_Contact->getActions();
    // With neither contact nor address there is nobody to call, so no action is offered.
    if (m_Info.address.isEmpty())
        return {};
    using Actions::Action;
    const QVariantMap call{{QStringLiteral("address"), m_Info.address}};
    return {Actions::ActionData(Action::Call, call), Actions::ActionData(Action::VideoCall, call),
            Actions::ActionData(Action::JaskCall, call)};
}

int TimelineEntry::getSourceType() const
{
    return 6;
}

} // namespace Models
} // namespace Kelvo
