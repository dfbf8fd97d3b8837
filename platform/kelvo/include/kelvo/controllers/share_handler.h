#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Controllers {

class CommunicationSession;

// Starts and stops the user's own share of one communication session through
// the session's web collaboration; the session (its parent) owns it.
class KELVO_EXPORT ShareHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isSessionOwner READ isSessionOwner CONSTANT)
    Q_PROPERTY(bool isRoomOwner READ isRoomOwner CONSTANT)
    Q_PROPERTY(bool isParticipantShareEnabled READ isParticipantShareEnabled NOTIFY
                   participantShareEnabledChanged)
    Q_PROPERTY(bool isParticipantShareAvailable READ isParticipantShareAvailable CONSTANT)

public:
    // owner: the user owns the session; roomOwner: the user owns its room.
    ShareHandler(CommunicationSession *session, bool owner, bool roomOwner);

    bool isSessionOwner() const { return m_Owner; }
    bool isRoomOwner() const { return m_RoomOwner; }
    bool isParticipantShareEnabled() const { return m_ParticipantShareEnabled; }
    // Other participants may be allowed to share only in a group.
    bool isParticipantShareAvailable() const;

public slots:
    // The user's share starts (from a room joined or paused) or ends; the
    // server is asked first, a refusal is logged and changes nothing.
    void startShare();
    void stopShare();

signals:
    void participantShareEnabledChanged(bool enabled);
    void stoppedOnError(int error);

protected:
    CommunicationSession *session() const;
    void setParticipantShareEnabled(bool enabled);

private:
    const bool m_Owner;
    const bool m_RoomOwner;
    bool m_ParticipantShareEnabled = false;
};

} // namespace Controllers
} // namespace Kelvo
