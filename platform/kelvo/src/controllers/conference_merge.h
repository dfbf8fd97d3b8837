#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Controllers {

class CommunicationSession;

// Adding a person to a session's call: the person is called first, and the
// user merges that call into the first one once it is connected. Each of the
// two sessions of a merge links the other.
class ConferenceMerge : public QObject
{
    Q_OBJECT
public:
    // session: the session taking part in merges; it owns this.
    explicit ConferenceMerge(CommunicationSession *session);

    // Calls address to add the person to the session's call in progress;
    // false (nothing done) without such a call or address.
    bool callToAdd(const QString &contactIds, const QString &address);
    bool isBeingAdded() const;
    CommunicationSession *associatedSession() const { return m_Link; }
    void setAssociatedSession(CommunicationSession *session, bool added);
    // A merge ends for both sessions when one call goes.
    void leave();
    // Merges session, a side of a merge under way, into the other side.
    void addToConference(CommunicationSession *session);

private:
    CommunicationSession *const m_Session;
    QPointer<CommunicationSession> m_Link;
    bool m_LinkIsAdded = false;
};

} // namespace Controllers
} // namespace Kelvo
