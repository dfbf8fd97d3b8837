#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

class QPushButton;

namespace Dialogs {
class MessageWindow;
}
namespace Kelvo {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

class CommunicationSessionUiHelper;

// Drops of contacts and active communications onto an active communication
// of the main window or a communications window: whether one is allowed,
// and carrying it out (participants added, or for a single dragged contact
// or call a question: transfer, conference or chat). One per such window;
// QML reaches it as "commsDragDropHandler".
class CommunicationsDragDropHandler : public QObject
{
    Q_OBJECT

public:
    // transferOffered: a single dragged call may be transferred (server
    // configuration item CallTransfer).
    CommunicationsDragDropHandler(Kelvo::Sessions::SessionManagerBase *session,
                                  bool transferOffered, CommunicationSessionUiHelper *uiHelper,
                                  QObject *parent);

    // ids: comma-separated decimal ids, each naming a contact or a session;
    // containsContacts: the drag came from a contact list.
    Q_INVOKABLE void handleDropOnCommunication(QObject *session, const QString &ids,
                                               bool containsContacts);
    Q_INVOKABLE bool checkDropAllowed(QObject *session, const QString &ids,
                                      bool containsContacts) const;
    // The two id texts as one: either alone when the other is empty.
    Q_INVOKABLE QString mergeSelections(const QString &actives, const QString &contacts) const;
    // Whether a contact of the ids is offline.
    Q_INVOKABLE bool isAnyContactOffline(const QString &ids) const;
    // Whether a dropped text is a list of contact ids separated by ",", each
    // decimal and naming a contact of the user; anything else is refused.
    Q_INVOKABLE bool areKnownContactIds(const QString &ids) const;

public slots:
    // ids: the target session's id, then the dragged session's.
    void transferButtonClicked(const QString &ids);
    void addSessionToConference(const QString &ids);
    void chatButtonClicked(const QString &ids);

private:
    using Session = Kelvo::Controllers::CommunicationSession;

    // The decimal ids of the text, each naming a contact or a session; empty
    // (logged) for any other text.
    QStringList knownIds(const QString &ids) const;
    Session *sessionOf(const QString &id) const;
    Kelvo::Contacts::IContact *contactOf(const QString &id) const;
    bool oneSessionAllowed(const Session *target, const QString &id) const;
    bool contactsAllowed(const Session *target, const QStringList &ids) const;
    bool canJoin(const Session *target, const Kelvo::Contacts::IContact *contact) const;
    void addParticipants(Session *target, const QStringList &ids, bool containsContacts) const;
    void singleDrop(Session *target, const QString &draggedId);
    QString titleOf(Session *session) const;
    void askTransferOrConference(Session *target, Session *dragged, const QStringList &ids,
                                 bool transfer, bool conference, const QString &draggedTitle,
                                 const QString &targetTitle);
    void addConferenceButtons(Dialogs::MessageWindow *dialog, Session *target, Session *dragged,
                              const QStringList &ids, bool callOrChat, bool chatOnly);
    void addDelayedParticipants(Session *session, const QString &ids, QPushButton *button,
                                Dialogs::MessageWindow *dialog);
    bool isCallOrChatCase(const Session *target, const Session *dragged) const;

    QPointer<Kelvo::Controllers::CommsSessionController> m_CommsSessionController;
    QPointer<Kelvo::Contacts::Contacts> m_ContactsManager;
    QPointer<CommunicationSessionUiHelper> m_UiHelper;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    const bool m_TransferOffered;
};

} // namespace Utils
