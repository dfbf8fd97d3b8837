/*
 * Parks a session and a participant text until addParticipants hands the text to the session or
 * abort drops both; a session that ended meanwhile leaves only a warning.
 */
#include "delayed_add_participant.h"

#include <kelvo/controllers/communication_session.h>
#include <quor/apache_logger.h>

namespace Utils {

DelayedAddParticipant::DelayedAddParticipant(QObject *parent)
    : QObject(parent)
{ }

void DelayedAddParticipant::setSession(Kelvo::Controllers::CommunicationSession *session)
{
    m_Session = session;
}

void DelayedAddParticipant::setParticipantsText(const QString &participants)
{
    m_Participants = participants;
}

void DelayedAddParticipant::addParticipants()
{
    if (!m_Session) {
        LOG_WARNING << "Participants not added: the session is gone";
        return;
    }
    // The text goes on unsplit, commas included; participantsAdded follows only on this path.
    m_Session->addParticipants({m_Participants});
    emit participantsAdded();
}

void DelayedAddParticipant::abort()
{
    m_Session = nullptr;
    m_Participants.clear();
    emit aborted();
}

} // namespace Utils
