/*
 * Puts several flat models under one tree, each as the children of its own group. m_Entries holds
 * each group that was added with its model, and m_Shown those in view, in display order.
 * addSearchModel() registers a group, shows it and has watch() connect its signals; removeGroup()
 * and addGroup() then only hide it and show it again. Changes to m_Shown go through resetShown(),
 * which sorts it inside a model reset. Child rows are not stored here: counts and values are read
 * from the group's model when asked for.
 */
#include "kelvo/models/search_groups.h"

#include "kelvo/contacts/group_impl.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/contacts/i_group.h"
#include "kelvo/models/groups.h"

#include <quor/apache_logger.h>

#include <algorithm>

namespace Kelvo {
namespace Models {

namespace {

// A child's index carries its group's row + 1; a group's carries 0.
constexpr quintptr s_GroupLevel = 0;

} // namespace

SearchGroups::SearchGroups(Configuration::Config *, QObject *parent)
    : QAbstractItemModel(parent)
{ }

SearchGroups::~SearchGroups() = default;

QModelIndex SearchGroups::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row()) + 1 : s_GroupLevel);
}

QModelIndex SearchGroups::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == s_GroupLevel)
        return QModelIndex();
    return createIndex(int(child.internalId() - 1), 0, s_GroupLevel);
}

int SearchGroups::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_Shown.size();
    if (parent.internalId() != s_GroupLevel || parent.column() != 0)
        return 0;
    // Read anew on each call, which is why watch() has to announce row changes at the moment the
    // model itself does.
    const QAbstractItemModel *model = m_Shown.at(parent.row()).model;
    return model ? model->rowCount() : 0;
}

int SearchGroups::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant SearchGroups::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (index.internalId() == s_GroupLevel) {
        const Contacts::IGroup *group = m_Shown.at(index.row()).group.data();
        switch (role) {
        case Qt::DisplayRole:
        case Groups::NameRole:
            return group->getName();
        case Groups::SearchingRole:
            return group->isSearching();
        case Groups::OpenRole:
            return group->isOpen();
        default:
            return Groups::groupData(role);
        }
    }
    const QAbstractItemModel *model = m_Shown.at(int(index.internalId() - 1)).model;
    // A child has the same row here as in its group's own model, so no mapping is needed.
    return model ? model->index(index.row(), 0).data(role) : QVariant();
}

QHash<int, QByteArray> SearchGroups::roleNames() const
{
    // The groups' own models may add roles (an earlier group conversation's entry).
    QHash<int, QByteArray> names = Groups::contactRoleNames();
    // Hidden groups count too, so the names do not depend on what is in view. Where a model names
    // a role already listed, the model's name wins.
    for (const Entry &entry : m_Entries) {
        if (entry.model)
            names.insert(entry.model->roleNames());
    }
    return names;
}

// Makes the group for the model, with the next type number and an empty name, and shows it at
// once. A null model gives a null group, so callers have to test the result.
Utils::SharedPointer<Contacts::IGroup> SearchGroups::addSearchModel(QAbstractItemModel *model)
{
    if (!model) {
        LOG_WARNING << "No search group added: no model";
        return {};
    }
    const auto group = Utils::SharedPointer<Contacts::IGroup>::create(m_NextType++, QString());
    // The group of a search is named here, not on the server.
    connect(group.data(), &Contacts::IGroup::renameRequested, group.data(),
            &Contacts::IGroup::applyName);
    addSearchModel(model, group);
    return group;
}

void SearchGroups::addSearchModel(QAbstractItemModel *model,
                                  const Utils::SharedPointer<Contacts::IGroup> &group)
{
    // A group is registered once only: lookups by group stop at the first match, so a second entry
    // would never be found.
    if (!model || !group || entryOf(group)) {
        LOG_WARNING << "No search group added: no model or group, or the group is there";
        return;
    }
    const Entry entry{group, model};
    m_Entries.append(entry);
    watch(entry);
    // A copy is changed and handed over, so that m_Shown stays as it was until resetShown() has
    // begun the reset.
    QVector<Entry> shown = m_Shown;
    shown.append(entry);
    resetShown(shown);
}

// Brings back a group that removeGroup() hid. Its entry and connections are still there, so
// watch() must not run again, or each change would be announced twice. A group that was never
// added, or is in view already, changes nothing.
void SearchGroups::addGroup(const Utils::SharedPointer<Contacts::IGroup> &group)
{
    const Entry *entry = entryOf(group);
    if (!entry || hasGroup(group))
        return;
    QVector<Entry> shown = m_Shown;
    shown.append(*entry);
    resetShown(shown);
}

// Hides the group but leaves it in m_Entries for addGroup(). A null group finds no row, as none is
// ever registered.
void SearchGroups::removeGroup(const Utils::SharedPointer<Contacts::IGroup> &group)
{
    const int row = shownRow(group.data());
    if (row < 0)
        return;
    QVector<Entry> shown = m_Shown;
    shown.remove(row);
    resetShown(shown);
}

bool SearchGroups::hasGroup(const Utils::SharedPointer<Contacts::IGroup> &group) const
{
    return group && shownRow(group.data()) >= 0;
}

int SearchGroups::shownRow(const Contacts::IGroup *group) const
{
    for (int row = 0; row < m_Shown.size(); ++row) {
        if (m_Shown.at(row).group.data() == group)
            return row;
    }
    return -1;
}

int SearchGroups::shownRowOfModel(const QAbstractItemModel *model) const
{
    for (int row = 0; row < m_Shown.size(); ++row) {
        if (m_Shown.at(row).model == model)
            return row;
    }
    return -1;
}

// The pointer leads into m_Entries and holds only until that list changes, so callers copy the
// entry or just test for null.
const SearchGroups::Entry *
SearchGroups::entryOf(const Utils::SharedPointer<Contacts::IGroup> &group) const
{
    for (const Entry &entry : m_Entries) {
        if (entry.group == group)
            return &entry;
    }
    return nullptr;
}

// Rows coming and going in a group's model come and go under its group, so
// that the lists above take in only them; moves and resets re-make the view;
// changed rows only repaint.
void SearchGroups::watch(const Entry &entry)
{
    QAbstractItemModel *model = entry.model;
    // A hidden group's model changes nothing here; its rows are read afresh when the group shows
    // again.
    auto reset = [this, model] {
        if (shownRowOfModel(model) >= 0)
            resetShown(m_Shown);
    };
    // The flat model's rows go in or out as the children of the group's row.
    auto forward = [this, model](auto aboutToChange, auto changed, auto begin, auto end) {
        // The begin call has to come before the model changes, because rowCount() reads the
        // model's own count. Both halves make the same test so that each begin gets its end, which
        // needs the group to be neither shown nor hidden between the two signals.
        connect(model, aboutToChange, this,
                [this, model, begin](const QModelIndex &parent, int first, int last) {
                    if (const int group = shownRowOfModel(model); group >= 0 && !parent.isValid())
                        (this->*begin)(index(group, 0), first, last);
                });
        connect(model, changed, this, [this, model, end](const QModelIndex &parent) {
            if (shownRowOfModel(model) >= 0 && !parent.isValid())
                (this->*end)();
        });
    };
    forward(&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsInserted,
            &SearchGroups::beginInsertRows, &SearchGroups::endInsertRows);
    forward(&QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::rowsRemoved,
            &SearchGroups::beginRemoveRows, &SearchGroups::endRemoveRows);
    connect(model, &QAbstractItemModel::rowsMoved, this, reset);
    connect(model, &QAbstractItemModel::modelReset, this, reset);
    connect(model, &QAbstractItemModel::layoutChanged, this, reset);
    connect(model, &QAbstractItemModel::dataChanged, this, &SearchGroups::onRowsChanged);
    // The group itself stays in view when its model is deleted; the reset makes views read its
    // rows again.
    connect(model, &QObject::destroyed, this, [this] { resetShown(m_Shown); });
    for (auto signal : {&Contacts::IGroup::nameChanged, &Contacts::IGroup::searchingChanged,
                        &Contacts::IGroup::openChanged})
        connect(entry.group.data(), signal, this, &SearchGroups::onGroupChanged);
}

void SearchGroups::onGroupChanged()
{
    // The group is found through sender(), so this works only when run by a signal, not when
    // called directly.
    const int row = shownRow(qobject_cast<Contacts::IGroup *>(sender()));
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, 0));
}

void SearchGroups::onRowsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    const int group = shownRowOfModel(qobject_cast<QAbstractItemModel *>(sender()));
    // Only top rows of the group's model show here, so changes deeper down are left out.
    if (group < 0 || topLeft.parent().isValid())
        return;
    const QModelIndex parentIndex = index(group, 0);
    emit dataChanged(index(topLeft.row(), 0, parentIndex),
                     index(bottomRight.row(), 0, parentIndex));
}

// Groups show by their ordering, those of the same ordering in the order added.
void SearchGroups::resetShown(const QVector<Entry> &shown)
{
    const auto ordering = [](const Entry &entry) {
        const auto *group = qobject_cast<const Contacts::GroupImpl *>(entry.group.data());
        return group ? group->getOrdering() : 0;
    };
    const int before = m_Shown.size();
    beginResetModel();
    m_Shown = shown;
    std::stable_sort(m_Shown.begin(), m_Shown.end(), [&ordering](const Entry &a, const Entry &b) {
        return ordering(a) < ordering(b);
    });
    endResetModel();
    // A reset that only reorders or re-reads rows leaves the number of groups as it was and sends
    // nothing.
    if (m_Shown.size() != before)
        emit countChanged();
}

} // namespace Models
} // namespace Kelvo
