#pragma once

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

class QMenu;

namespace Kelvo {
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
namespace QML {
class ContactMouseOver;
}

namespace Utils {

class CommunicationSessionUiData;
class SessionParticipantModels;

namespace Actions {
class ParticipantMenuActions;
}

namespace Communications {

// The participants of one communication as the user meets them: their
// models and menu actions, their popups (the chosen participants' and the
// user's own entry's, opened in the window that shows the session), their
// hover card, adding a person, and the admission to a moderated My Room.
// What it makes has the session's UI data as parent.
class SessionParticipantsUi : public QObject
{
    Q_OBJECT

public:
    SessionParticipantsUi(CommunicationSessionUiData *uiData,
                          Kelvo::Controllers::CommunicationSession *session,
                          Kelvo::Sessions::SessionManagerBase *sessionManager,
                          Providers::Factory *factory);
    ~SessionParticipantsUi() override;

    // The participants' menu actions, with their own provider.
    void createMenuActions();
    void createModels();
    Actions::ParticipantMenuActions *menuActions() const { return m_MenuActions; }
    SessionParticipantModels *models() const { return m_Models; }
    // What the views read of the models.
    QObject *participantList() const;
    QObject *groupedParticipants() const;
    QString meetMeError() const;
    void clearMeetMeError();

    // Participants other than CommsSessionParticipant objects are left out.
    QMenu *createPopupMenu(const QVariantList &participants) const;
    QMenu *createOwnPopupMenu() const;
    // At pos (screen coordinates; none: the pointer).
    void showPopupMenu(const QVariantList &participants, const QPoint &pos);
    void showOwnPopupMenu(const QPoint &pos);
    // uri (a number or address) of the contact contactId, or, for -1, of
    // the user's contact that uri names, if any.
    void addParticipant(const QString &uri, int contactId);
    // Only while the session's window has the keyboard focus.
    void showMouseOver(const QVariant &participant);
    void hideMouseOver();

    // Waiting (0) for another user's moderated room, connected (6)
    // otherwise; the own room reads its join approval from the server.
    void applyRoomApprovalRule();
    int roomApprovalState() const { return m_RoomApprovalState; }
    // Unchanged, or from connected to approved, nothing happens.
    void setRoomApprovalState(int state);
    // The user asks for access (approved) or gives up.
    void askForRoomApproval(bool approved);

signals:
    void meetMeErrorChanged();
    void roomApprovalStateChanged(int state);
    void changeRoomApprovalState(int state, bool approved);
    // The room closed for the user.
    void roomClosed();

private:
    void openPopupMenu(QMenu *menu, const QPoint &pos);

    CommunicationSessionUiData *const m_UiData;
    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Providers::Factory> m_Factory;
    Actions::ParticipantMenuActions *m_MenuActions = nullptr;
    SessionParticipantModels *m_Models = nullptr;
    QPointer<QML::ContactMouseOver> m_MouseOver;
    int m_RoomApprovalState = 6;
};

} // namespace Communications
} // namespace Utils
