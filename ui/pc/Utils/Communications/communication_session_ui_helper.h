#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Actions {
class CallServicesEnabler;
}
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

// Turns the core library's communications into the short texts lists,
// tabs and headers show: titles, call-state texts, names by address and
// compact name lists; and binds video items to calls. One per signed-in
// session, made by the provider factory.
class CommunicationSessionUiHelper : public QObject
{
    Q_OBJECT

public:
    // enabler: knows the call-service codes that titles stand for; may go first.
    CommunicationSessionUiHelper(Kelvo::Sessions::SessionManagerBase *session,
                                 Kelvo::Actions::CallServicesEnabler *enabler, QObject *parent);

    // The title of a communication session; empty for anything else.
    Q_INVOKABLE QString getFormCommunicationTitle(QObject *commsSession) const;
    // The translated text of a call state (a Kelvo::MediaEngine::CallBasePtr::CallState).
    Q_INVOKABLE QString getCallStateText(int callState) const;
    // The display name, else the name, of the contact with that chat
    // address; empty for an address that is no contact's.
    Q_INVOKABLE QString getDisplayNameFromJid(const QString &jid) const;
    Q_INVOKABLE QString getContactNameFromUid(const QString &uid) const;
    Q_INVOKABLE QString getAvatarIdFromJid(const QString &jid) const;
    // The names of the addresses, sorted, at most three and "+ n more", joined.
    Q_INVOKABLE QString formParticipantList(const QStringList &participantJids);
    // Binds the renderer of a video item to the local or the remote video of
    // a call; without an item the call's renderer is detached.
    Q_INVOKABLE void setVideoRenderer(bool local, QObject *item, QObject *call) const;

private:
    Kelvo::Contacts::Contacts *contacts() const;
    QString oneToOneTitle(const Kelvo::Controllers::CommunicationSession *session) const;
    QString myRoomTitle(const Kelvo::Controllers::CommunicationSession *session) const;
    QString groupTitle(const Kelvo::Controllers::CommunicationSession *session) const;
    QString executiveForm(const Kelvo::Controllers::CommunicationSession *session,
                          const QString &title) const;
    QString participantNames(const Kelvo::Controllers::CommunicationSession *session) const;
    // One temporary contact per unknown address, reused on every call.
    Kelvo::Contacts::IContact *contactForAddress(const QString &address);
    static QString nameOf(const Kelvo::Contacts::IContact *contact);
    static QString nameList(QStringList names);

    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Kelvo::Actions::CallServicesEnabler> m_CallServicesEnabler;
    QHash<QString, Kelvo::Contacts::IContact *> m_TemporaryContacts;
};

} // namespace Utils
