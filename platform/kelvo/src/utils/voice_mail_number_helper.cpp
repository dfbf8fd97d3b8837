/*
 * Keeps the user's voice-mail number and enabled flag, and signals when either changes. The
 * session manager creates the helper on first request and takes the initial flag from its
 * configuration. A helper created enabled asks the server for the number at once, and the reply
 * handler stores it.
 */
#include "kelvo/utils/voice_mail_number_helper.h"

#include "kelvo/configuration/config.h"
#include "kelvo/sessions/session_manager_base.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Utils {

VoiceMailNumberHelper::VoiceMailNumberHelper(bool enabled, Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Enabled(enabled)
    , m_Link(link)
{
    if (enabled)
        fetchNumber();
}

void VoiceMailNumberHelper::setVoiceMailEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    emit voiceMailEnabledChanged(enabled);
}

void VoiceMailNumberHelper::fetchNumber()
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Voice-mail number not fetched: no server";
        return;
    }
    server->send(this, Link::Requests::FetchVoiceMailNumber{},
                 [this](const Link::Requests::FetchVoiceMailNumber::Reply &reply) {
                     // A failed reply leaves the last known number in place.
                     if (!reply.ok()) {
                         LOG_ERROR << "Voice-mail number not fetched: " << reply.code() << " "
                                   << reply.errorText();
                         return;
                     }
                     const QString number = reply.number();
                     // A reply with the number already held stays silent, so listeners hear only
                     // of real changes.
                     if (number == m_Number)
                         return;
                     m_Number = number;
                     emit voiceMailNumberChanged(number);
                 });
}

} // namespace Utils

namespace Sessions {

Utils::VoiceMailNumberHelper *SessionManagerBase::getVoiceMailNumberHelper() const
{
    // Created on first use and then kept, so the configuration value is read only once. Without a
    // configuration the helper starts disabled.
    if (!m_VoiceMailNumberHelper) {
        const bool enabled
            = m_Config && m_Config->value(Configuration::ConfigItem::VisualVoiceMail).toBool();
        // A QObject parent must be non-const, hence the cast in this const getter. As the parent,
        // the session manager deletes the helper with itself.
        m_VoiceMailNumberHelper = new Utils::VoiceMailNumberHelper(
            enabled, m_Link, const_cast<SessionManagerBase *>(this));
    }
    return m_VoiceMailNumberHelper;
}

} // namespace Sessions
} // namespace Kelvo
