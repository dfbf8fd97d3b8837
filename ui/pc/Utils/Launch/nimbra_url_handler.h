#pragma once

#include <kelvo/sessions/sub_session.h>

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

class QXmppVCardIq;

namespace Kelvo {
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
class XmppSession;
} // namespace Sessions
} // namespace Kelvo

namespace Utils {

// Opens the personal room that a product link names: decodes the link's
// items, finds the room's group chat (from the link, the contact or the
// contact's vCard), waits until the parts of the session that the room
// needs are connected and then asks for the room's session once. When that
// does not happen within 20 s it tells the user that the room could not be
// joined.
class Prompts;

class NimbraUrlHandler : public QObject
{
    Q_OBJECT
public:
    // prompts: where a join that times out is told; none without them.
    NimbraUrlHandler(const QString &payload, Prompts *prompts);

    // Does all the work with the signed-in session; nothing without one.
    void initialize(Kelvo::Sessions::SessionManagerBase *session);

signals:
    void createMyRoomSession(QString call, QString chat, QString webcollab);

public slots:
    void vCardReceived(const QXmppVCardIq &vCard, const QString &bareJid);
    bool requestVCard();
    void onStateChanged(const Kelvo::Sessions::SubSession *subSession,
                        Kelvo::Sessions::SubSession::State state);
    void onMyRoomReady();
    void onTimeout();

private:
    void readItems();
    void findChat();
    void watchSession(Kelvo::Sessions::SessionManagerBase *session);
    void addSubsession(Kelvo::Sessions::SubSession *subSession, QVariant &readiness);
    void tryCreateMyRoomSession();
    void stopTracking();
    void endXmppStateLink();
    QString roomOwnerName() const;

    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
    QPointer<Kelvo::Sessions::XmppSession> m_XmppSession;
    QList<QPointer<QObject>> m_Tracked;
    QTimer m_Timeout;
    // Invalid while the part is not needed, then whether it is connected.
    QVariant m_CallReady;
    QVariant m_ChatReady;
    QVariant m_MyRoomReady;
    QString m_Payload;
    Prompts *m_Prompts = nullptr;
    QString m_Call;
    QString m_Chat;
    QString m_Webcollab;
    QString m_ContactJid;
    // Asks for the vCard whenever the chat connection comes up, until the
    // room's chat is known or its session was requested.
    QMetaObject::Connection m_XmppStateLink;
    bool m_SessionRequested = false;
};

} // namespace Utils
