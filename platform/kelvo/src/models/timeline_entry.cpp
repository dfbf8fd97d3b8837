#include "kelvo/models/timeline_entry.h"

#include "kelvo/contacts/i_contact.h"
#include "kelvo/models/timeline.h"
#include "kelvo/sessions/session_manager_base.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Models {

TimelineEntry::TimelineEntry(const Info &info, Contacts::IContact *contact, QObject *parent)
    : Actions::Source(parent)
    , m_Info(info)
    , m_Contact(contact)
{
    if (contact)
        connect(contact, &Actions::Source::actionsChanged, this, &Actions::Source::actionsChanged);
}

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
    sendAboutEntry(request, [this, hasNew](bool ok) {
        if (!ok)
            emit markRefused();
        if (!ok || m_Info.hasNewComms == hasNew)
            return;
        m_Info.hasNewComms = hasNew;
        emit hasNewCommsChanged();
    });
}

void TimelineEntry::sendAboutEntry(const QString &request, std::function<void(bool)> done)
{
    sendAboutEntry(request, [done](bool ok, const QJsonObject &) { done(ok); });
}

void TimelineEntry::sendAboutEntry(const QString &request,
                                   std::function<void(bool, const QJsonObject &)> done)
{
    // The timeline that holds the entry belongs to the application, not to the client.
    const auto *timeline = qobject_cast<const Timeline *>(parent());
    Link::ServerLink *server = Link::ServerLink::of(timeline ? timeline->session() : parent());
    if (!server) {
        LOG_ERROR << "History entry " << m_Info.entryId << ": " << request
                  << " not sent, no server";
        return;
    }
    server->send(this, request, {{QStringLiteral("entryId"), m_Info.entryId}},
                 [this, request, done](const Link::ServerLink::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "History entry " << m_Info.entryId << ": " << request
                                     << " refused: " << reply.text;
                     done(reply.ok(), reply.result);
                 });
}

Contacts::IContact *TimelineEntry::getContact() const
{
    return m_Contact;
}

QList<Actions::ActionData> TimelineEntry::getActions() const
{
    if (m_Contact)
        return m_Contact->getActions();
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
