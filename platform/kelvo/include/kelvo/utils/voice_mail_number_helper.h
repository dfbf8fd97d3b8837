#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Utils {

// Whether the signed-in user's voice mail is enabled, as the server reports
// it; owned by the session. The simulated server reports it with the
// session's configuration (item 142, the voice-mail box) and later through
// setVoiceMailEnabled.
class KELVO_EXPORT VoiceMailNumberHelper : public QObject
{
    Q_OBJECT
public:
    VoiceMailNumberHelper(bool enabled, QObject *parent);

    bool isVoiceMailEnabled() const { return m_Enabled; }
    void setVoiceMailEnabled(bool enabled);

signals:
    void voiceMailEnabledChanged(bool enabled);

private:
    bool m_Enabled;
};

} // namespace Utils
} // namespace Kelvo
