#include "kelvo/utils/voice_mail_number_helper.h"

#include "kelvo/configuration/config.h"
#include "kelvo/sessions/session_manager_base.h"

namespace Kelvo {
namespace Utils {

namespace {

const int s_VoiceMailItem = 142;

} // namespace

VoiceMailNumberHelper::VoiceMailNumberHelper(bool enabled, QObject *parent)
    : QObject(parent)
    , m_Enabled(enabled)
{ }

void VoiceMailNumberHelper::setVoiceMailEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    emit voiceMailEnabledChanged(enabled);
}

} // namespace Utils

namespace Sessions {

Utils::VoiceMailNumberHelper *SessionManagerBase::getVoiceMailNumberHelper() const
{
    if (!m_VoiceMailNumberHelper) {
        const bool enabled = m_Config && m_Config->value(Utils::s_VoiceMailItem).toBool();
        m_VoiceMailNumberHelper
            = new Utils::VoiceMailNumberHelper(enabled, const_cast<SessionManagerBase *>(this));
    }
    return m_VoiceMailNumberHelper;
}

} // namespace Sessions
} // namespace Kelvo
