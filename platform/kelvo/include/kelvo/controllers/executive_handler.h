#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Contacts {
class IContact;
}
namespace Controllers {

// The user's executive services; here the personal assistant's status, which
// the session fetches from the HTTP services interface.
class KELVO_EXPORT ExecutiveHandler : public QObject
{
    Q_OBJECT
public:
    ExecutiveHandler(Link::ServerLink *link, QObject *parent);

    // The last status received; false before any arrived.
    bool getPersonalAssistantJASKStatus() const { return m_PersonalAssistant; }
    // The library's own delivery of a fetched status.
    void setPersonalAssistantStatus(bool enabled);
    // The executive on whose behalf the user's calls go out; null: the user's own.
    Contacts::IContact *getExecutiveCallContact() const;
    // Takes contact at once and tells the server; when the server refuses,
    // the previous choice comes back (logged, executiveCallContactChanged).
    void setExecutiveCallContact(Contacts::IContact *contact);

signals:
    // Follows every delivered status.
    void personalAssistantStatusReceived();
    // The choice went back to the previous one after the server refused it.
    void executiveCallContactChanged();

private:
    bool m_PersonalAssistant = false;
    QPointer<Contacts::IContact> m_ExecutiveCallContact;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Controllers
} // namespace Kelvo
