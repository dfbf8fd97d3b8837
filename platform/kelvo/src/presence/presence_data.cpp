#include "kelvo/presence/presence_data.h"

#include "../sim/server.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Presence {

PresenceData::PresenceData(const QString &jid, bool own, QObject *parent)
    : QObject(parent)
    , m_Jid(jid)
    , m_Own(own)
{ }

void PresenceData::setInternalPresence(int state)
{
    if (!m_InitialReceived) {
        m_InitialReceived = true;
        emit initialPresenceReceivedChanged();
    }
    if (m_State == state)
        return;
    const bool wasOnline = online();
    m_State = state;
    emit internalPresenceChanged(state);
    if (wasOnline != online())
        emit onlineChanged(online());
}

bool PresenceData::publishInternalPresence(int state, bool manual)
{
    if (!m_Own) {
        LOG_ERROR << "Cannot publish the presence of " << m_Jid;
        return false;
    }
    Sim::Server *server = Sim::Server::of(this);
    if (!server) {
        LOG_ERROR << "Cannot publish the presence of " << m_Jid << ": no server";
        return false;
    }
    server->send(this, QStringLiteral("publishPresence"),
                 {{QStringLiteral("jid"), m_Jid},
                  {QStringLiteral("state"), state},
                  {QStringLiteral("manual"), manual},
                  {QStringLiteral("expiration"),
                   m_ExpirationTime.isValid() ? m_ExpirationTime.toString(Qt::ISODate) : QString()},
                  {QStringLiteral("transferNumber"), m_TransferNumber},
                  {QStringLiteral("silentAlert"), m_SilentAlert},
                  {QStringLiteral("alertMeFirst"), m_AlertMeFirst},
                  {QStringLiteral("rings"), m_Rings}},
                 [this, state, manual](const Sim::Server::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Presence " << state << " not published: " << reply.code
                                     << " " << reply.text;
                         emit publishFailed(state, reply.code, reply.text);
                         return;
                     }
                     m_Manual = manual;
                     setInternalPresence(state);
                 });
    return true;
}

void PresenceData::setStatusText(const QString &text)
{
    if (m_StatusText == text)
        return;
    m_StatusText = text;
    emit statusTextChanged();
    if (!m_Own)
        return;
    Sim::Server *server = Sim::Server::of(this);
    if (!server) {
        LOG_ERROR << "Status text of " << m_Jid << " not published: no server";
        return;
    }
    server->send(this, QStringLiteral("publishStatusText"),
                 {{QStringLiteral("jid"), m_Jid}, {QStringLiteral("text"), text}},
                 [this](const Sim::Server::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "Status text of " << m_Jid
                                     << " not published: " << reply.text;
                 });
}

void PresenceData::setFetching(bool fetching)
{
    if (m_Fetching == fetching)
        return;
    m_Fetching = fetching;
    emit fetchingChanged();
}

void PresenceData::setExpirationTime(const QDateTime &time)
{
    if (m_ExpirationTime == time)
        return;
    m_ExpirationTime = time;
    emit expirationTimeChanged();
}

void PresenceData::setTransferNumber(const QString &number)
{
    if (m_TransferNumber == number)
        return;
    m_TransferNumber = number;
    emit transferNumberChanged(number);
}

void PresenceData::setSilentAlert(bool silent)
{
    m_SilentAlert = silent;
}

void PresenceData::setAlertMeFirst(bool first)
{
    m_AlertMeFirst = first;
}

void PresenceData::setNumberOfRingsForAlerting(int rings)
{
    m_Rings = rings;
}

void PresenceData::setLocation(const QString &location)
{
    if (m_Location == location)
        return;
    m_Location = location;
    emit locationChanged();
}

void PresenceData::setAvatar(const QPixmap &avatar, const QString &avatarId)
{
    m_Avatar = avatar;
    m_AvatarId = avatarId;
    emit avatarChanged();
}

void PresenceData::clearAvatar()
{
    if (m_Avatar.isNull() && m_AvatarId.isEmpty())
        return;
    setAvatar(QPixmap(), QString());
}

} // namespace Presence
} // namespace Kelvo
