/*
 * Tracks the days left until the password expires. The number comes from the link's signal or from
 * the reply to fetchExpiry, and both go through setDays, which stores it before emitting
 * notifyCredentialsExpiry. In the other direction, credentialsUpdateNeeded passes a prompt on to
 * the client above the session.
 */
#include "kelvo/jask/jask_credentials_control.h"

#include "kelvo/client.h"
#include "kelvo/sessions/session_manager_base.h"
#include "kelvo/setting/settings.h"
#include "kelvo/utils/settings_value_bool.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QDateTime>

namespace Kelvo {
namespace Jask {

JaskCredentialsControl::JaskCredentialsControl(Sessions::SessionManagerBase *session)
    : QObject(session)
    , m_Session(session)
    , m_Link(session->link())
{
    // The signal's second argument is dropped here; only the days are kept.
    if (Link::ServerLink *server = m_Link)
        connect(server, &Link::ServerLink::credentialsUpdateNeeded, this,
                [this](int days, bool) { setDays(days); });
}

void JaskCredentialsControl::fetchExpiry()
{
    Link::ServerLink *server = m_Link;
    if (!server)
        return;
    server->send(this, Link::Requests::FetchPasswordExpiry{},
                 [this](const Link::Requests::FetchPasswordExpiry::Reply &reply) {
                     // A failed reply leaves the last known number in place and emits nothing.
                     if (!reply.ok()) {
                         LOG_WARNING << "Password expiry not known: " << reply.errorText();
                         return;
                     }
                     setDays(reply.days());
                 });
}

void JaskCredentialsControl::setDays(int days)
{
    LOG_INFO << "Password expires in " << days << " days";
    // Not compared with the old value, so a repeated report of 5 days notifies again.
    m_Days = days;
    emit notifyCredentialsExpiry();
}

void JaskCredentialsControl::credentialsUpdateNeeded(int days, bool onlyNotify)
{
    // qobject_cast gives null when the session's parent is no Client, and the prompt is then
    // dropped.
    if (auto *client = qobject_cast<Client *>(m_Session->parent()))
        emit client->credentialsUpdateNeeded(days, onlyNotify);
}

void JaskCredentialsControl::storeNotificationCancelledTimeStamp()
{
    // Written to the settings of this session's user, as milliseconds since the epoch, which do
    // not depend on the local time zone.
    Setting::Settings(Setting::SettingKey::UserType,
                      Utils::SettingsValueBool::userDataOf(m_Session))
        .setValue(Setting::SettingKey::PasswordWarningClosedAt,
                  QDateTime::currentDateTime().toMSecsSinceEpoch());
}

} // namespace Jask
} // namespace Kelvo
