/*
 * Builds a chain of item models over a session's participants and keeps the code of the last
 * moderator error. The participants go through grouping and sorting into the flat list that the
 * view and its selection use; a second sorted list is fed straight from the participants and
 * bypasses the groups. The chain is built once in the constructor, and the accessors hand out
 * parts of it. Error codes arrive by signal, are stored as a number and become text when read.
 */
#include "session_participant_models.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Selection/participant_selection_handler.h"
#include "participants_sorted_list.h"

#include <kelvo/configuration/config.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/models/comms_session_participants_sort.h>
#include <kelvo/models/grouped_participants.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/selection_handler.h>

#include <QtCore/QItemSelectionModel>

namespace Utils {

namespace {

// Who sees the room's moderator errors: the owner of the own My Room (not a
// live meeting), or the owner of a group session whose rooms use Ulvo.
bool receivesModeratorErrors(const Kelvo::Controllers::CommunicationSession *session)
{
    if (session->isOwnMyRoomSession() && !session->isLiveMeetingSession())
        return true;
    // A session that fails the first test can still pass here; without a configuration the answer
    // is false.
    const Kelvo::Configuration::Config *config = session->getConfig();
    return config && config->value(Kelvo::Configuration::ConfigItem::RoomsUseUlvo).toBool()
        && session->isSessionOwner();
}

} // namespace

SessionParticipantModels::SessionParticipantModels(
    Kelvo::Controllers::CommunicationSession *session, QObject *parent)
    : QObject(parent)
    , m_Session(session)
{
    // Without a session the model pointers keep their null defaults, which is what the accessors
    // then return.
    if (!session)
        return;
    Kelvo::Models::CommsSessionParticipants *participants = session->getParticipants();
    m_Grouped = new Kelvo::Models::GroupedParticipants(participants, this);
    m_Sorted = new Kelvo::Models::CommsSessionParticipantsSort(this);
    m_Sorted->setSourceModel(m_Grouped);
    m_Sorted->sort(0, Qt::AscendingOrder);
    m_List = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::ParticipantItem, this);
    m_List->setSourceModel(m_Sorted);
    // The selection's indexes belong to m_List, the last model of the chain, so m_List must exist
    // first and gets the selection model afterwards.
    m_Selection = new QItemSelectionModel(m_List, this);
    m_List->setSelectionModel(m_Selection);
    m_SelectionHandler = new ParticipantSelectionHandler(m_List, m_Selection, this);
    m_SortedNoGroup = new ParticipantsSortedList(participants, this);
    if (receivesModeratorErrors(session))
        CONNECT(participants, &Kelvo::Models::CommsSessionParticipants::errorReceived, this,
                &SessionParticipantModels::onMeetMeErrorReceived);
}

QAbstractItemModel *SessionParticipantModels::sortedNoGroup() const
{
    return m_SortedNoGroup;
}

QAbstractItemModel *SessionParticipantModels::list() const
{
    return m_List;
}

QString SessionParticipantModels::meetMeError() const
{
    return meetMeErrorText(m_MeetMeErrorType);
}

void SessionParticipantModels::clearMeetMeError()
{
    // A negative type means that nothing is shown, so clearing twice emits one signal.
    if (m_MeetMeErrorType < 0)
        return;
    m_MeetMeErrorType = -1;
    emit meetMeErrorChanged();
}

QString SessionParticipantModels::meetMeErrorText(int type)
{
    // Type -1, the cleared state, falls to the default and gives an empty text.
    switch (type) {
    case 0:
        return tr("Dismiss participant failed", "ERROR");
    case 1:
        return tr("Lock conference failed", "ERROR");
    case 2:
        return tr("Unlock conference failed", "ERROR");
    case 3:
        return tr("Mute participant failed", "ERROR");
    case 4:
        return tr("Unmute participant failed", "ERROR");
    default:
        return QString();
    }
}

// The same error again shows again: the view clears it after a while.
void SessionParticipantModels::onMeetMeErrorReceived(int type)
{
    m_MeetMeErrorType = type;
    emit meetMeErrorChanged();
}

} // namespace Utils
