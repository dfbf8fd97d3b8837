/*
 * Shows the participants of a session as a two-level tree, with a pending and a joined group at
 * the top and the participants below them. rebuild() sorts the participants into the two groups
 * and runs again when the session's list or a participant's chat affiliation changes; the row,
 * data and count methods read what it left. Group 0 is the pending one and group 1 the joined one,
 * and both rebuild() and the counting methods rely on that order. An index keeps its group in the
 * internal id, so parent() needs no search.
 */
#include "kelvo/models/grouped_participants.h"

#include "kelvo/contacts/i_contact.h"
#include "kelvo/contacts/i_group.h"
#include "kelvo/data/comms_session_participant.h"
#include "kelvo/models/comms_session_participants.h"
#include "kelvo/models/groups.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace Kelvo {
namespace Models {

using Participant = Data::CommsSessionParticipant;

namespace {

// Top-level rows carry no internal id; a participant row carries its group's row plus one.
constexpr quintptr s_TopLevel = 0;

} // namespace

GroupedParticipants::GroupedParticipants(CommsSessionParticipants *participants, QObject *parent)
    : QAbstractItemModel(parent)
    , m_Participants(participants)
{
    // The two groups are made once and kept: rebuild() empties only their member lists, so an open
    // state set by toggleGroup() outlasts it.
    m_Groups
        = {{new Contacts::IGroup(Contacts::IGroup::PendingParticipants,
                                 QCoreApplication::translate("Kelvo::Models", "Pending"), this),
            {}},
           {new Contacts::IGroup(Contacts::IGroup::JoinedParticipants,
                                 QCoreApplication::translate("Kelvo::Models", "Joined"), this),
            {}}};
    // Null participants are accepted: nothing is connected and rebuild() leaves both groups empty.
    if (participants)
        connect(participants, &CommsSessionParticipants::participantsChanged, this,
                &GroupedParticipants::rebuild);
    // The first fill, as the session may hold participants before its first signal comes.
    rebuild();
}

GroupedParticipants::~GroupedParticipants() = default;

QModelIndex GroupedParticipants::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return QModelIndex();
    if (!parent.isValid())
        return row < m_Groups.size() ? createIndex(row, 0, s_TopLevel) : QModelIndex();
    // Participants have no children, so a parent that is itself a participant is refused before
    // its row is taken for a group's number.
    if (parent.internalId() != s_TopLevel || row >= m_Groups.at(parent.row()).members.size())
        return QModelIndex();
    // The third joined participant has row 2 and id 1 + 1 = 2, from which parent() gets back to
    // group row 1.
    return createIndex(row, 0, quintptr(parent.row() + 1));
}

QModelIndex GroupedParticipants::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == s_TopLevel)
        return QModelIndex();
    return createIndex(int(child.internalId() - 1), 0, s_TopLevel);
}

int GroupedParticipants::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_Groups.size();
    // Without this test a participant's row would be read as a group's and the tree would go on
    // below it.
    if (parent.internalId() != s_TopLevel)
        return 0;
    return m_Groups.at(parent.row()).members.size();
}

int GroupedParticipants::columnCount(const QModelIndex &) const
{
    return 1;
}

Participant *GroupedParticipants::participantAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.internalId() == s_TopLevel)
        return nullptr;
    // value() gives null for a row past the end, where at() would assert.
    return m_Groups.at(int(index.internalId() - 1)).members.value(index.row());
}

QVariant GroupedParticipants::data(const QModelIndex &index, int role) const
{
    // checkIndex() also refuses an index of another model or one past the present rows, so the
    // at() calls below stay in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (index.internalId() == s_TopLevel) {
        const Group &group = m_Groups.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Groups::NameRole:
            return group.group->getName();
        case Groups::IsGroupRole:
            return true;
        case Groups::OpenRole:
            return group.group->isOpen();
        case Groups::ItemTypeRole:
            return int(Groups::GroupItem);
        case GroupRole:
            return QVariant::fromValue<QObject *>(group.group);
        case ContactCountRole:
            return group.members.size();
        default:
            return QVariant();
        }
    }
    Participant *participant = participantAt(index);
    if (!participant)
        return QVariant();
    Contacts::IContact *contact = participant->getContact();
    switch (role) {
    case Qt::DisplayRole:
    case Groups::NameRole:
        // A participant without a contact keeps its row and shows an empty name.
        return contact ? contact->getDisplayName() : QString();
    case Groups::IsGroupRole:
        return false;
    case Groups::ItemTypeRole:
        return int(Groups::ParticipantItem);
    case Groups::ContactRole:
        return QVariant::fromValue<QObject *>(contact);
    case ParticipantRole:
        return QVariant::fromValue<QObject *>(participant);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> GroupedParticipants::roleNames() const
{
    return {{Groups::NameRole, "name"},
            {Groups::IsGroupRole, "isGroup"},
            {Groups::OpenRole, "open"},
            {Groups::ItemTypeRole, "itemType"},
            {Groups::ContactRole, "contact"},
            {ParticipantRole, "participant"},
            {GroupRole, "group"},
            {ContactCountRole, "contactCount"}};
}

// Counts participants only; the two group rows are not part of it.
int GroupedParticipants::count() const
{
    return m_Groups.at(0).members.size() + m_Groups.at(1).members.size();
}

bool GroupedParticipants::hasPendingParticipants() const
{
    return !m_Groups.at(0).members.isEmpty();
}

bool GroupedParticipants::hasPendingGuestParticipants() const
{
    const auto &pending = m_Groups.at(0).members;
    return std::any_of(pending.cbegin(), pending.cend(), [](const Participant *participant) {
        return participant && participant->getChatAffiliation() == Participant::GuestPending;
    });
}

void GroupedParticipants::toggleGroup(int row)
{
    if (row < 0 || row >= m_Groups.size())
        return;
    Contacts::IGroup *group = m_Groups.at(row).group;
    group->setOpen(!group->isOpen());
    const QModelIndex changed = index(row, 0);
    // The children stay in the model when a group closes, as rowCount() does not look at the open
    // state; hiding them is left to whoever reads OpenRole.
    emit dataChanged(changed, changed, {Groups::OpenRole});
}

// A participant moves between the groups when its request is answered.
void GroupedParticipants::rebuild()
{
    beginResetModel();
    for (Group &group : m_Groups)
        group.members.clear();
    if (m_Participants) {
        for (Participant *participant : m_Participants->participants()) {
            // Each rebuild meets the same participants again. The unique connection keeps one
            // change from running rebuild() several times, and it works only with a member
            // function as the slot, not with a lambda.
            connect(participant, &Participant::chatAffiliationChanged, this,
                    &GroupedParticipants::rebuild, Qt::UniqueConnection);
            const bool pending
                = Participant::isPendingOrGuestPending(participant->getChatAffiliation());
            // Whatever is not pending counts as joined.
            m_Groups[pending ? 0 : 1].members.append(participant);
        }
    }
    endResetModel();
    // Sent even when the total stays the same, as when one participant is let in and 1 + 3 becomes
    // 0 + 4.
    emit countChanged();
}

} // namespace Models
} // namespace Kelvo
