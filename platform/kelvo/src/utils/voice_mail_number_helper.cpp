#include "kelvo/utils/voice_mail_number_helper.h"

#include "../sim/server.h"
#include "kelvo/configuration/config.h"
#include "kelvo/sessions/session_manager_base.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Utils {

VoiceMailNumberHelper::VoiceMailNumberHelper(bool enabled, QObject *parent)
    : QObject(parent)
    , m_Enabled(enabled)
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
    Sim::Server *server = Sim::Server::of(this);
    if (!server) {
        LOG_ERROR << "Voice-mail number not fetched: no server";
        return;
    }
    server->send(
        this, QStringLiteral("fetchVoiceMailNumber"), {}, [this](const Sim::Server::Reply &reply) {
            if (!reply.ok()) {
                LOG_ERROR << "Voice-mail number not fetched: " << reply.code << " " << reply.text;
                return;
            }
            const QString number = reply.result.value(QStringLiteral("number")).toString();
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
    if (!m_VoiceMailNumberHelper) {
        const bool enabled
            = m_Config && m_Config->value(Configuration::ConfigItem::VisualVoiceMail).toBool();
        m_VoiceMailNumberHelper
            = new Utils::VoiceMailNumberHelper(enabled, const_cast<SessionManagerBase *>(this));
    }
    return m_VoiceMailNumberHelper;
}

} // namespace Sessions
} // namespace Kelvo
