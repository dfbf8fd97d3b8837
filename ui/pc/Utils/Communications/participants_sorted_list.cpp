/*
 * Turns a session's participants into a flat, sorted list model for QML. The order is worked out
 * in rebuild() alone, which runs once at construction and again at each countChanged, replacing
 * all rows inside a model reset. Rows hold guarded pointers, so the model never owns a participant
 * and data() copes with one deleted between two rebuilds.
 */
#include "participants_sorted_list.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/models/comms_session_participants.h>

#include <algorithm>

namespace Utils {

namespace {

using Participant = Kelvo::Data::CommsSessionParticipant;

QString sortName(const Participant *participant)
{
    // A participant without a contact gets an empty name and so sorts before the named ones.
    const Kelvo::Contacts::IContact *contact = participant->getContact();
    return contact ? contact->getDisplayName() : QString();
}

} // namespace

ParticipantsSortedList::ParticipantsSortedList(
    Kelvo::Models::CommsSessionParticipants *participants, QObject *parent)
    : QAbstractListModel(parent)
    , m_Participants(participants)
{
    // Without a source the model stays empty. rebuild() uses m_Participants unchecked, so it must
    // not be connected or called in that case.
    if (!participants)
        return;
    CONNECT(participants, &Kelvo::Models::CommsSessionParticipants::countChanged, this,
            &ParticipantsSortedList::rebuild);
    rebuild();
}

void ParticipantsSortedList::rebuild()
{
    QVector<Participant *> joined;
    for (Participant *participant : m_Participants->participants())
        if (!Participant::isPendingOrGuestPending(participant->getChatAffiliation()))
            joined.append(participant);
    // The own participant wins over any name: with own "Zoe" and others "Ben" and "Adam" the order
    // is Zoe, Adam, Ben. The stable sort keeps the source order for equal names.
    std::stable_sort(joined.begin(), joined.end(), [](const Participant *a, const Participant *b) {
        if (a->isOwnParticipant() != b->isOwnParticipant())
            return a->isOwnParticipant();
        return QString::localeAwareCompare(sortName(a), sortName(b)) < 0;
    });
    // Filtering and sorting are done before the reset begins, so views are held up only for the
    // swap of rows.
    beginResetModel();
    m_Rows.clear();
    for (Participant *participant : joined)
        m_Rows.append(participant);
    endResetModel();
}

int ParticipantsSortedList::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : m_Rows.size();
}

QVariant ParticipantsSortedList::data(const QModelIndex &index, int role) const
{
    // A row whose participant was deleted still counts in rowCount() but gives no data.
    if (!index.isValid() || index.row() >= m_Rows.size() || !m_Rows.at(index.row()))
        return QVariant();
    const Participant *participant = m_Rows.at(index.row());
    if (role == ParticipantRole)
        return QVariant::fromValue<QObject *>(m_Rows.at(index.row()).data());
    if (role == Qt::DisplayRole)
        return sortName(participant);
    return QVariant();
}

QHash<int, QByteArray> ParticipantsSortedList::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {ParticipantRole, "participant"}};
}

} // namespace Utils
