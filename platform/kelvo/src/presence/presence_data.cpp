/*
 * Holds the presence of one contact or of the user: state, status text, alerting options, location
 * and avatar. Plain setters store a value and signal it. For the own presence, the state, status
 * text and avatar go to the server first, and the local value changes when the reply accepts it.
 * The other options are kept locally and travel with the next publishInternalPresence().
 */
#include "kelvo/presence/presence_data.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QUrl>

namespace Kelvo {
namespace Presence {

PresenceData::PresenceData(const QString &jid, bool own, QObject *parent, Link::ServerLink *link)
    : QObject(parent)
    , m_Jid(jid)
    , m_Own(own)
    , m_Link(link)
{
    if (m_Own && !m_Link)
        LOG_ERROR << "Own presence of " << m_Jid << " made without a link: it is never published";
}

void PresenceData::setInternalPresence(int state)
{
    // Comes before the comparison below, so a first state equal to the default still counts as
    // received.
    if (!m_InitialReceived) {
        m_InitialReceived = true;
        emit initialPresenceReceivedChanged();
    }
    if (m_State == state)
        return;
    // Read before and after the change, because several states can count as online and
    // onlineChanged is due only when the answer differs.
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
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Cannot publish the presence of " << m_Jid << ": no server";
        return false;
    }
    // The expiry time, transfer number and alerting options are read now, so a setter called after
    // this point affects the next publish. An unset expiry time is sent as an empty string.
    server->send(
        this,
        Link::Requests::PublishPresence{
            m_Jid, state, manual,
            m_ExpirationTime.isValid() ? m_ExpirationTime.toString(Qt::ISODate) : QString(),
            m_TransferNumber, m_SilentAlert, m_AlertMeFirst, m_Rings},
        [this, state, manual](const Link::Requests::PublishPresence::Reply &reply) {
            if (!reply.ok()) {
                LOG_WARNING << "Presence " << state << " not published: " << reply.code() << " "
                            << reply.errorText();
                emit publishFailed(state, reply.code(), reply.errorText());
                return;
            }
            // Stored before the state, so a listener of internalPresenceChanged already sees
            // whether the state was set by hand.
            m_Manual = manual;
            setInternalPresence(state);
        });
    // True means that the request was sent. A later refusal is told by publishFailed, and the old
    // state stays.
    return true;
}

void PresenceData::setStatusText(const QString &text)
{
    if (m_StatusText == text)
        return;
    // The text of another contact is received, not published, so it is taken over directly.
    if (!m_Own) {
        m_StatusText = text;
        emit statusTextChanged();
        return;
    }
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Status text of " << m_Jid << " not published: no server";
        return;
    }
    server->send(this, Link::Requests::SetStatusText{text},
                 [this](const Link::Requests::SetStatusText::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Status text of " << m_Jid
                                     << " not published: " << reply.errorText();
                         // The text has not changed, but the signal makes listeners read the kept
                         // one again, for example a field that still shows the refused input.
                         emit statusTextChanged();
                         return;
                     }
                     // The server's version of the text is kept, which may differ from the one
                     // sent.
                     const QString taken = reply.text();
                     if (taken == m_StatusText)
                         return;
                     m_StatusText = taken;
                     emit statusTextChanged();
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
    // The alerting setters do not compare with the old value: each call signals, and all of them
    // share alertingChanged.
    m_SilentAlert = silent;
    emit alertingChanged();
}

void PresenceData::setAlertMeFirst(bool first)
{
    m_AlertMeFirst = first;
    emit alertingChanged();
}

void PresenceData::setNumberOfRingsForAlerting(int rings)
{
    m_Rings = rings;
    emit alertingChanged();
}

void PresenceData::setLocation(const QString &location)
{
    if (m_Location == location)
        return;
    m_Location = location;
    emit locationChanged();
}

void PresenceData::setLocation(const Utils::Location::Info &info)
{
    // Kept apart from the location string of the other overload. Both share one signal, and date()
    // reads the time zone from here.
    m_LocationInfo = info;
    emit locationChanged();
}

// The offset is a sign, hours, a colon and minutes; the sign may be missing.
QDateTime PresenceData::date() const
{
    QString zone = m_LocationInfo.timeZone.trimmed();
    if (zone.isEmpty())
        return QDateTime();
    // The sign is kept apart from the hours, since "-00:30" would lose it once the hours are read
    // as 0. It gives -1 * (0 + 30 * 60) = -1800 seconds.
    const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
    if (zone.startsWith(QLatin1Char('-')) || zone.startsWith(QLatin1Char('+')))
        zone.remove(0, 1);
    const QStringList parts = zone.split(QLatin1Char(':'));
    bool hoursOk = false;
    // Without a colon the minutes are 0 and count as valid, so "+2" gives 7200 seconds. Text that
    // is not a number, in either part, gives an invalid date.
    bool minutesOk = parts.size() < 2;
    const int hours = parts.value(0).toInt(&hoursOk);
    const int minutes = parts.size() < 2 ? 0 : parts.at(1).toInt(&minutesOk);
    if (!hoursOk || !minutesOk)
        return QDateTime();
    const int offset = sign * (hours * 3600 + minutes * 60);
    return QDateTime::currentDateTimeUtc().toOffsetFromUtc(offset);
}

void PresenceData::setAlertingOptions(bool alertMeFirstEnabled, int ringsRangeMax)
{
    m_AlertMeFirstEnabled = alertMeFirstEnabled;
    m_RingsRangeMax = ringsRangeMax;
    emit alertingChanged();
}

void PresenceData::setAvatarPathWithUrl(const QString &url)
{
    // Accepts a file URL or a plain path; a path without a scheme is not a local file URL and is
    // used as it stands.
    const QUrl asUrl(url);
    const QString file = asUrl.isLocalFile() ? asUrl.toLocalFile() : url;
    Link::ServerLink *server = m_Link;
    if (!m_Own || !server) {
        LOG_ERROR << "Avatar of " << m_Jid << " not set: not the own presence or no server";
        return;
    }
    server->send(this, Link::Requests::SetAvatar{file},
                 [this, file](const Link::Requests::SetAvatar::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Avatar not set: " << reply.code() << " "
                                     << reply.errorText();
                         return;
                     }
                     // The picture is loaded from the same file once the server has accepted it,
                     // so a refusal leaves the old avatar and its id in place.
                     setAvatar(QPixmap(file), reply.id());
                 });
}

void PresenceData::setAvatar(const QPixmap &avatar, const QString &avatarId)
{
    m_Avatar = avatar;
    m_AvatarId = avatarId;
    emit avatarChanged();
}

void PresenceData::clearAvatar()
{
    // Avoids a signal when there is nothing to clear. An id without a picture still counts as
    // something.
    if (m_Avatar.isNull() && m_AvatarId.isEmpty())
        return;
    setAvatar(QPixmap(), QString());
}

} // namespace Presence
} // namespace Kelvo
