#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
class SubSession;
} // namespace Sessions
namespace MyRoom {

// The personal meeting rooms of the session. It is ready once the server
// gave the user's own room over the chat connection; until then no room
// session can be served.
class KELVO_EXPORT Controller : public QObject
{
    Q_OBJECT
public:
    explicit Controller(Sessions::SessionManagerBase *session);

    bool isReady() const { return m_Ready; }
    // Whether chat is the group chat of a personal room.
    bool isMyRoomChat(const QString &chat) const;
    // The group chat of the user's own room; empty until ready.
    QString ownRoomChat() const { return m_OwnRoomChat; }

public slots:
    // Opens a room session: the own room for an empty room. Refused (logged)
    // until the controller is ready; the session comes through the
    // communication sessions' sessionCreated.
    void startMyRoom(const QString &room);

signals:
    void myRoomReady();

private:
    void onSubSessionStateChanged(const Sessions::SubSession *subSession, int state);

    bool m_Ready = false;
    bool m_Requested = false;
    QString m_OwnRoomChat;
};

} // namespace MyRoom
} // namespace Kelvo
