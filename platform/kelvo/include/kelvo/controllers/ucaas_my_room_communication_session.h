#pragma once

#include "kelvo/controllers/communication_session.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QPointer>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Sessions {
class LiveMeetingSession;
class SubSession;
} // namespace Sessions
namespace Controllers {

// A My Room meeting held on the live-meeting service: it brings its own
// configuration, its own SIP connection for the meeting's call, and the live
// meeting itself. None of them is owned.
class KELVO_EXPORT UCaaSMyRoomCommunicationSession : public CommunicationSession
{
    Q_OBJECT
public:
    UCaaSMyRoomCommunicationSession(const Info &info, Contacts::IContact *contact,
                                    const Configuration::Config *lmConfig,
                                    QObject *parent = nullptr);

    // Null when the meeting service gave none.
    const Configuration::Config *getLmConfig() const;
    Sessions::SubSession *getLmSipSession() const;
    void setLmSipSession(Sessions::SubSession *sipSession);
    Sessions::LiveMeetingSession *getLmSession() const;
    void setLmSession(Sessions::LiveMeetingSession *session);

signals:
    void sipSessionChanged(const Kelvo::Sessions::SubSession *sipSession);

private:
    QPointer<const Configuration::Config> m_LmConfig;
    QPointer<Sessions::SubSession> m_LmSipSession;
    QPointer<Sessions::LiveMeetingSession> m_LmSession;
};

} // namespace Controllers
} // namespace Kelvo
