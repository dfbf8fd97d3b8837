#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAction;

namespace Kelvo {
namespace Actions {

class ActionData;

// One user action on a contact, history entry or session, with its enabled state.
class KELVO_EXPORT Action : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ getIdValue CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
public:
    enum Id {
        AnswerCall = 1,
        AnswerJaskCall = 2,
        Chat = 3,
        Call = 4,
        VideoCall = 5,
        JaskCall = 6,
        Webcollab = 7,
        JoinRoom = 8,
        InviteToMyRoom = 9,
        JoinHangout = 10,
        WebPop = 11,
        Email = 12,
        ViewPlexa = 13,
        HidePlexa = 14,
        CopyPhoneNumber = 15,
        SetFavorite = 16,
        RemoveFavorite = 17,
        VCardContact = 18,
        EditContact = 19,
        AddContact = 20,
        Subscribe = 21,
        Unsubscribe = 22,
        ShowContactUrl = 23,
        DeleteContact = 24,
        ParkCall = 25,
        RetrieveParkedCall = 26,
        RetrieveParkedJaskCall = 27,
        PullCommsSessionCall = 28,
        TestCall = 30,
        EndAllCalls = 31,
        EndAllChats = 32,
        AddParticipantsTo = 33,
        CallTransferTo = 34,
        CopyGuestLink = 35,
        EmailGuestLink = 36,
        NewGuestLink = 37,
        CallCenterQueues = 38,
        OpenActionUrl = 39,
        AddToConference = 40
    };
    Q_ENUM(Id)

    explicit Action(Id id, QObject *parent = nullptr);

    Id getId() const { return m_Id; }
    bool isEnabled() const { return m_Enabled; }
    void setEnabled(bool enabled);
    // Chat, calls and sharing: the actions that start or join a communication.
    bool isCommunicationAction() const;
    static bool isCommunicationAction(Id id);
    // Showing or editing the contact's card: the library opens the card itself.
    bool isContactCardAction() const;
    // The QAction follows the enabled state; triggering it triggers this
    // action, or, when the QAction carries the property "SUBMENU_ACTION", the
    // sub action of that index.
    void linkQAction(QAction *action);

    static QString enumToString(Id id);

    // Triggers for the row that was chosen: the sub action its property
    // "SUBMENU_ACTION" names (one of the numbers), else the action itself.
    void triggerFrom(const QObject *row);

public slots:
    // Does nothing while disabled. An action that needs the user's consent
    // first asks for it (Provider::actionConfirmationRequired).
    void trigger();
    // Runs the action on data at once, without asking again: the user consented.
    void trigger(const Kelvo::Actions::ActionData &data);

signals:
    void enabledChanged(bool enabled);
    void triggered(Kelvo::Actions::Action::Id id);
    void subActionTriggered(Kelvo::Actions::Action::Id id, int index);
    void triggeredWithData(const Kelvo::Actions::ActionData &data);

private:
    int getIdValue() const { return m_Id; }

    const Id m_Id;
    bool m_Enabled = false;
};

} // namespace Actions
} // namespace Kelvo
