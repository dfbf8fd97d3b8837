#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Contacts {
class IContact;
}
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Providers {
class Factory;
}

namespace Utils {

class ContactCardData;

namespace Communications {

// The other party of one communication: the title follows the session's
// contact (or a group's subject), a one-to-one chat's peer has its presence
// followed, and the info pane's contact card shows the peer of a one-to-one
// session (made for the first peer, with cardParent as its parent).
class SessionContact : public QObject
{
    Q_OBJECT

public:
    SessionContact(Kelvo::Controllers::CommunicationSession *session,
                   Kelvo::Sessions::SessionManagerBase *sessionManager, Providers::Factory *factory,
                   QObject *cardParent, QObject *parent);

    // The session's contact changed: its names are followed and the card
    // shows it.
    void contactChanged();
    void updateTitle();
    void setRoomTitle();
    // A group chat's title follows its subject; a one-to-one chat's peer
    // has its presence followed.
    void activateChat();
    // Null before the first peer.
    QObject *contactCard() const;
    // Nothing without a card.
    void setContactCardMode(int mode);

signals:
    void titleChosen(const QString &title);
    void contactCardDataChanged();
    // The card asks to close.
    void contactCardClosed();

private:
    void updateContactCard(Kelvo::Contacts::IContact *contact);
    void followPresence(bool add);

    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Providers::Factory> m_Factory;
    QObject *const m_CardParent;
    QPointer<Kelvo::Contacts::IContact> m_ConnectedContact;
    ContactCardData *m_ContactCardData = nullptr;
};

} // namespace Communications
} // namespace Utils
