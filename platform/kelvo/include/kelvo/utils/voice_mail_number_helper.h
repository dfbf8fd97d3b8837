#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Utils {

// Whether the signed-in user's voice mail is enabled, as the server reports
// it, and the number that dials the voice-mail box; owned by the session.
// The simulated server reports the flag with the session's configuration
// (item VisualVoiceMail, the voice-mail box) and later through setVoiceMailEnabled; an
// enabled helper asks the server for the number when it is made.
class KELVO_EXPORT VoiceMailNumberHelper : public QObject
{
    Q_OBJECT
public:
    VoiceMailNumberHelper(bool enabled, Link::ServerLink *link, QObject *parent);

    bool isVoiceMailEnabled() const { return m_Enabled; }
    void setVoiceMailEnabled(bool enabled);
    // Empty until the server delivered it, or when the account has none.
    QString getVoiceMailNumber() const { return m_Number; }

signals:
    void voiceMailEnabledChanged(bool enabled);
    void voiceMailNumberChanged(const QString &number);

private:
    void fetchNumber();

    bool m_Enabled;
    QString m_Number;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Utils
} // namespace Kelvo
