#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Sessions {

class LiveMeeting;

// The user's presence in one live meeting: its participants are addressed by
// their live-meeting ids; the close code says why the meeting ended (0 while
// it runs or when it ended normally).
class KELVO_EXPORT LiveMeetingSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kelvo::Sessions::LiveMeeting *meeting READ meeting CONSTANT)
    Q_PROPERTY(QString guestName READ guestName WRITE setGuestName NOTIFY guestNameChanged)
    Q_PROPERTY(int closeCode READ getCloseCode NOTIFY closeCodeChanged)
public:
    LiveMeetingSession(LiveMeeting *meeting, Link::ServerLink *link, QObject *parent = nullptr);

    LiveMeeting *meeting() const { return m_Meeting; }
    QString guestName() const { return m_GuestName; }
    void setGuestName(const QString &name);
    int getCloseCode() const { return m_CloseCode; }
    void setCloseCode(int code);

public slots:
    // Moderation is not built yet: the server refuses both, and
    // participantActionFailed reports it.
    void dismissParticipant(const QString &participantId);
    void muteParticipant(const QString &participantId, bool mute);

signals:
    // The meeting asks for the name under which a guest joins.
    void guestNameNeeded(QObject *participant);
    void guestNameChanged();
    void closeCodeChanged(int code);
    void participantActionFailed(QString participantId, int code, QString text);

private:
    QString meetingId() const;
    // Sends a moderation request of the catalogue (its meeting and participant set here).
    template<class Request>
    void moderate(Request request, const QString &participantId);

    QPointer<LiveMeeting> m_Meeting;
    QString m_GuestName;
    int m_CloseCode = 0;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Sessions
} // namespace Kelvo
