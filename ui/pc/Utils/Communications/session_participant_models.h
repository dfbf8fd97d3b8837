#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAbstractItemModel;
class QItemSelectionModel;

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
}
namespace Models {
class CommsSessionParticipantsSort;
class GroupedParticipants;
class SelectionHandler;
} // namespace Models
} // namespace Kelvo

namespace Utils {

class ParticipantSelectionHandler;

// The participants of one communication session as its info pane lists
// them: grouped (waiting, joined), sorted, flattened into one list with a
// selection, and the text of the room's last moderator error.
class SessionParticipantModels : public QObject
{
    Q_OBJECT

public:
    SessionParticipantModels(Kelvo::Controllers::CommunicationSession *session, QObject *parent);

    // The list the view shows; null without a session.
    QAbstractItemModel *list() const;
    Kelvo::Models::GroupedParticipants *grouped() const { return m_Grouped; }
    ParticipantSelectionHandler *selectionHandler() const { return m_SelectionHandler; }
    // Who joined, without groups, for the menus; null without a session.
    QAbstractItemModel *sortedNoGroup() const;

    // The translated text of the last moderator error; empty without one or
    // once cleared.
    QString meetMeError() const;
    void clearMeetMeError();
    // The text of a moderator error of type (0 dismiss, 1 lock, 2 unlock, 3
    // mute, 4 unmute); empty for another type.
    static QString meetMeErrorText(int type);

signals:
    void meetMeErrorChanged();

private:
    void onMeetMeErrorReceived(int type);

    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    Kelvo::Models::GroupedParticipants *m_Grouped = nullptr;
    Kelvo::Models::CommsSessionParticipantsSort *m_Sorted = nullptr;
    Kelvo::Models::SelectionHandler *m_List = nullptr;
    QItemSelectionModel *m_Selection = nullptr;
    ParticipantSelectionHandler *m_SelectionHandler = nullptr;
    QAbstractItemModel *m_SortedNoGroup = nullptr;
    // -1 while there is no error to show.
    int m_MeetMeErrorType = -1;
};

} // namespace Utils
