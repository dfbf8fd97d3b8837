#include "participant_menu_actions.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/models/comms_session_participants.h>
#include <quor/checks.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace Utils {
namespace Actions {

namespace {

const char *const KParticipantIds = "participantids";
const char *const KRoomJid = "roomJid";
const char *const KWebcollab = "webcollab";

} // namespace

ParticipantMenuActions::ParticipantMenuActions(Kelvo::Controllers::CommunicationSession *session,
                                               QObject *parent)
    : QObject(parent)
    , m_Session(session)
{ }

void ParticipantMenuActions::setParticipantIds(
    QObject *object, const QList<Kelvo::Data::CommsSessionParticipant *> &participants)
{
    CHECK_RETURN(object);
    QStringList ids;
    for (const Kelvo::Data::CommsSessionParticipant *participant : participants)
        if (participant)
            ids.append(QString::number(participant->getId()));
    object->setProperty(KParticipantIds, ids);
}

QStringList ParticipantMenuActions::senderParticipantIds() const
{
    return sender() ? sender()->property(KParticipantIds).toStringList() : QStringList();
}

void ParticipantMenuActions::moderateSenderParticipants(const QString &op)
{
    CHECK_RETURN(m_Session);
    const QStringList ids = senderParticipantIds();
    CHECK_RETURN(!ids.isEmpty());
    m_Session->moderateParticipants(op, ids, sender()->property(KRoomJid).toString());
}

void ParticipantMenuActions::moderateAll(const QString &op, const QString &roomJid)
{
    CHECK_RETURN(m_Session);
    m_Session->moderateParticipants(op, {}, roomJid);
}

void ParticipantMenuActions::dismissAllTriggered(const QString &roomJid, QObject *webcollab)
{
    moderateAll(webcollab ? QStringLiteral("dismissAllWithShare") : QStringLiteral("dismissAll"),
                roomJid);
}

void ParticipantMenuActions::dismissTriggered()
{
    const QVariant share = sender() ? sender()->property(KWebcollab) : QVariant();
    if (share.isValid() && !share.value<QPointer<QObject>>()) {
        LOG_ERROR << "webcollab"
                  << " "
                  << "failed. Returning from failed assertion";
        return;
    }
    moderateSenderParticipants(QStringLiteral("dismiss"));
}

void ParticipantMenuActions::promoteTriggered()
{
    moderateSenderParticipants(QStringLiteral("promote"));
}

void ParticipantMenuActions::demoteTriggered()
{
    moderateSenderParticipants(QStringLiteral("demote"));
}

void ParticipantMenuActions::onParticipantMuteToggled()
{
    CHECK_RETURN(m_Session);
    const QStringList ids = senderParticipantIds();
    CHECK_RETURN(ids.size() == 1);
    const Kelvo::Data::CommsSessionParticipant *participant
        = m_Session->getParticipants()->getParticipant(ids.first().toInt());
    CHECK_RETURN(participant);
    m_Session->moderateParticipants(
        participant->muted() ? QStringLiteral("unmute") : QStringLiteral("mute"), ids);
}

void ParticipantMenuActions::copyAttendeesTriggered()
{
    CHECK_RETURN(m_Session);
    QStringList names;
    for (const Kelvo::Data::CommsSessionParticipant *participant :
         m_Session->getParticipants()->participants())
        if (participant->getContact())
            names.append(participant->getContact()->getDisplayName());
    QGuiApplication::clipboard()->setText(names.join(QLatin1Char('\n')));
}

void ParticipantMenuActions::lockConferenceTriggered()
{
    moderateAll(QStringLiteral("lock"));
}

void ParticipantMenuActions::unlockConferenceTriggered()
{
    moderateAll(QStringLiteral("unlock"));
}

void ParticipantMenuActions::muteAllTriggered()
{
    moderateAll(QStringLiteral("muteAll"));
}

void ParticipantMenuActions::unmuteAllTriggered()
{
    moderateAll(QStringLiteral("unmuteAll"));
}

} // namespace Actions
} // namespace Utils
