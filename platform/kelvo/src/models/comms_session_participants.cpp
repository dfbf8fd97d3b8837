/*
 * Keeps the participants of one communication session and answers questions about them: who is
 * there, how many, and who took part. Participants are told apart by id and belong to this object
 * once added; removal takes them off the list at once but deletes them later. The names of those
 * who attended and left are kept, so attendeeNames covers past and present people. Changes to the
 * list emit participantsChanged and countChanged, while a changed affiliation emits countChanged
 * alone.
 */
#include "kelvo/models/comms_session_participants.h"

#include "kelvo/contacts/i_contact.h"
#include "kelvo/data/comms_session_participant.h"

#include <algorithm>

namespace Kelvo {
namespace Models {

namespace {
// One provider shared by the whole process; the pointer is only stored here, and it is null until
// setStringProvider is called.
Utils::StringProvider *s_StringProvider = nullptr;
}

CommsSessionParticipants::CommsSessionParticipants(QObject *parent)
    : QObject(parent)
{ }

void CommsSessionParticipants::setStringProvider(Utils::StringProvider *provider)
{
    s_StringProvider = provider;
}

Utils::StringProvider *CommsSessionParticipants::stringProvider()
{
    return s_StringProvider;
}

void CommsSessionParticipants::addParticipant(Data::CommsSessionParticipant *participant)
{
    // A participant whose id is already listed is turned away before setParent, so its ownership
    // does not change.
    if (!participant || getParticipant(participant->getId()))
        return;
    participant->setParent(this);
    m_Participants.append(participant);
    // count() leaves out pending participants, so an affiliation change can alter the count while
    // the list stays the same.
    connect(participant, &Data::CommsSessionParticipant::chatAffiliationChanged, this,
            &CommsSessionParticipants::countChanged);
    emit participantsChanged();
    emit countChanged();
}

void CommsSessionParticipants::removeParticipant(int id)
{
    Data::CommsSessionParticipant *participant = getParticipant(id);
    if (!participant)
        return;
    m_Participants.removeAll(participant);
    // The name is taken now, while the participant still exists, and before the signals, so a
    // listener that reads attendeeNames already finds the person among the former attendees.
    if (attended(participant))
        m_FormerAttendees.append(nameOf(participant));
    // The object lives on until the event loop deletes it; cutting the connection keeps a late
    // affiliation change from emitting countChanged for someone no longer listed.
    disconnect(participant, nullptr, this, nullptr);
    emit participantsChanged();
    emit countChanged();
    participant->deleteLater();
}

bool CommsSessionParticipants::attended(const Data::CommsSessionParticipant *participant)
{
    return !participant->isOwnParticipant()
        && !Data::CommsSessionParticipant::isPendingOrGuestPending(
            participant->getChatAffiliation())
        && participant->getChatAffiliation() != Data::CommsSessionParticipant::Declined;
}

QString CommsSessionParticipants::nameOf(const Data::CommsSessionParticipant *participant)
{
    const Contacts::IContact *contact = participant->getContact();
    return contact ? contact->getDisplayName() : QString();
}

int CommsSessionParticipants::count() const
{
    // The own participant is counted as well, unless pending.
    return int(std::count_if(m_Participants.cbegin(), m_Participants.cend(),
                             [](const Data::CommsSessionParticipant *participant) {
                                 return !Data::CommsSessionParticipant::isPendingOrGuestPending(
                                     participant->getChatAffiliation());
                             }));
}

QStringList CommsSessionParticipants::attendeeNames(const QString &unknownName) const
{
    QStringList names = m_FormerAttendees;
    for (const Data::CommsSessionParticipant *participant : m_Participants)
        if (attended(participant))
            names.append(nameOf(participant));
    // Nameless people are filled in only here because unknownName comes from the caller. Former
    // "Ann" and "" with a present "Ann" and "" become "Ann", "Unknown", "Ann", "Unknown" when
    // unknownName is "Unknown", and two names remain once the duplicates are removed.
    for (QString &name : names)
        if (name.isEmpty())
            name = unknownName;
    names.removeDuplicates();
    return names;
}

Data::CommsSessionParticipant *CommsSessionParticipants::findByJid(const QString &jid) const
{
    const auto it
        = std::find_if(m_Participants.cbegin(), m_Participants.cend(),
                       [&jid](const Data::CommsSessionParticipant *participant) {
                           const Contacts::IContact *contact = participant->getContact();
                           return contact && contact->jid().compare(jid, Qt::CaseInsensitive) == 0;
                       });
    return it == m_Participants.cend() ? nullptr : *it;
}

int CommsSessionParticipants::nextId() const
{
    // One above the highest id in the list, and at least 1: ids 1, 2 and 5 give 6, an empty list
    // gives 1. Gaps are not filled.
    int id = 1;
    for (const Data::CommsSessionParticipant *participant : m_Participants)
        id = qMax(id, participant->getId() + 1);
    return id;
}

Data::CommsSessionParticipant *CommsSessionParticipants::getParticipant(int id) const
{
    const auto it = std::find_if(m_Participants.cbegin(), m_Participants.cend(),
                                 [id](const Data::CommsSessionParticipant *participant) {
                                     return participant->getId() == id;
                                 });
    return it == m_Participants.cend() ? nullptr : *it;
}

QVector<Data::CommsSessionParticipant *> CommsSessionParticipants::participants() const
{
    return m_Participants;
}

Data::CommsSessionParticipant *CommsSessionParticipants::getOwnParticipant() const
{
    const auto it = std::find_if(m_Participants.cbegin(), m_Participants.cend(),
                                 [](const Data::CommsSessionParticipant *participant) {
                                     return participant->isOwnParticipant();
                                 });
    return it == m_Participants.cend() ? nullptr : *it;
}

bool CommsSessionParticipants::hasParticipants() const
{
    // Other people count here even while pending, so this can be true when count() includes none
    // of them.
    return std::any_of(m_Participants.cbegin(), m_Participants.cend(),
                       [](const Data::CommsSessionParticipant *participant) {
                           return !participant->isOwnParticipant();
                       });
}

} // namespace Models
} // namespace Kelvo
