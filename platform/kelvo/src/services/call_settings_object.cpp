/*
 * Mirrors one call service: whether it is active, its number and its rings. setActive() asks the
 * server and takes the new value over when the reply accepts it, while update() takes in fetched
 * values. The done flag is false while a switch is pending, and each change is signalled only when
 * a value differs.
 */
#include "kelvo/services/call_settings_object.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Services {

namespace {

constexpr int s_RemoteOfficeType = 6;

} // namespace

CallSettingsObject::CallSettingsObject(int type, Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Type(type)
    , m_Link(link)
{ }

void CallSettingsObject::setActive(bool active)
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Call service " << m_Type << " not switched: no server";
        return;
    }
    // Lowered after the server check, so a call that sends nothing does not leave the flag down.
    setDone(false);
    server->send(this, Link::Requests::SetCallService{m_Type, active},
                 [this, active](const Link::Requests::SetCallService::Reply &reply) {
                     if (reply.ok())
                         applyActive(active);
                     else
                         LOG_ERROR << "Call service " << m_Type << " not switched: " << reply.code()
                                   << " " << reply.errorText();
                     // Raised after a refusal too, and after the active flag is settled, so a
                     // listener of doneChanged reads the final value.
                     setDone(true);
                 });
}

void CallSettingsObject::update(const QVariantMap &values)
{
    // A key missing from the map is read as empty, 0 or false, so the map has to hold the full set
    // of values, not just the changed ones.
    const QString number = values.value(QStringLiteral("number")).toString();
    if (number != m_Number) {
        m_Number = number;
        // The number is stored for every type but announced for this one alone.
        if (m_Type == s_RemoteOfficeType)
            emit remoteOfficeNumberChanged(number);
    }
    const int rings = values.value(QStringLiteral("rings")).toInt();
    if (rings != m_Rings) {
        m_Rings = rings;
        emit numberOfRingsChanged(rings);
    }
    applyActive(values.value(QStringLiteral("active")).toBool());
    setDone(true);
}

void CallSettingsObject::applyActive(bool active)
{
    if (active == m_Active)
        return;
    m_Active = active;
    emit activeChanged(active);
}

void CallSettingsObject::setDone(bool done)
{
    if (done == m_Done)
        return;
    m_Done = done;
    emit doneChanged(done);
}

} // namespace Services
} // namespace Kelvo
