/*
 * Sorts messages through lessThan() and computes two extra roles that say where a group of
 * messages starts and ends. The marks are not stored: data() derives them on request by comparing
 * a row with its neighbour in sorted order. A view therefore has to be told when a neighbour
 * changes, and the handlers connected in the constructor do that by emitting dataChanged for the
 * mark roles. Those emissions come back to the model's own dataChanged handler, which must let
 * them end there.
 */
#include "sorted_message_model.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/TextEditing/text_selection.h"
#include "message_model.h"

namespace Models {
namespace Chat {

namespace {

const QVector<int> &markRoles()
{
    static const QVector<int> roles{SortedMessageModel::IsFirstMessageRole,
                                    SortedMessageModel::IsLastMessageRole};
    return roles;
}

// Milliseconds since the epoch sort exactly as the time written as
// "yyyyMMddhhmmsszzz" does; a row without a valid time sorts first.
qint64 sortKey(const QModelIndex &index)
{
    const QDateTime time = index.data(MessageModel::UtcTimeRole).toDateTime();
    return time.isValid() ? time.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

bool isHistorySelection(const QModelIndex &index)
{
    return index.data(MessageModel::ItemTypeRole).toInt() == MessageModel::TypeHistorySelection;
}

} // namespace

SortedMessageModel::SortedMessageModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // The model listens to its own signals rather than the source's, so the row numbers in these
    // handlers are sorted proxy rows.
    CONNECT(this, &SortedMessageModel::rowsInserted, this, &SortedMessageModel::onRowsInserted);
    // The neighbours of removed, moved and changed rows may now start or end a group.
    CONNECT(this, &SortedMessageModel::rowsRemoved, this,
            [this](const QModelIndex &, int start, int) { refreshMarksAround(start - 1, start); });
    CONNECT(this, &SortedMessageModel::layoutChanged, this, [this] {
        // A new layout can give any row new neighbours, so the marks of all rows are announced at
        // once. An empty model has no first or last index to build the range from.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 0), markRoles());
    });
    CONNECT(this, &SortedMessageModel::dataChanged, this, &SortedMessageModel::onSourceDataChanged);
}

QVariant SortedMessageModel::data(const QModelIndex &index, int role) const
{
    if (role != IsFirstMessageRole && role != IsLastMessageRole)
        return QSortFilterProxyModel::data(index, role);
    const int row = index.row();
    const int count = rowCount();
    if (row < 0 || row >= count)
        return QVariant();
    if (role == IsFirstMessageRole)
        return startsGroup(row);
    // A row ends its group exactly when the next row starts one, so both marks follow from one
    // rule. For senders A, A, B on one day, rows 0 and 2 start a group and rows 1 and 2 end one.
    return row == count - 1 || startsGroup(row + 1);
}

// Row 0 starts a group; any other row when its sender or its local date
// differs from the row before it.
bool SortedMessageModel::startsGroup(int row) const
{
    if (row == 0)
        return true;
    const QModelIndex current = index(row, 0);
    const QModelIndex previous = index(row - 1, 0);
    if (current.data(MessageModel::SenderRole) != previous.data(MessageModel::SenderRole))
        return true;
    // Only the dates are compared, so messages from one sender at 23:59 and 00:01 fall into two
    // groups although they are two minutes apart.
    return current.data(MessageModel::LocalTimeRole).toDateTime().date()
        != previous.data(MessageModel::LocalTimeRole).toDateTime().date();
}

QHash<int, QByteArray> SortedMessageModel::roleNames() const
{
    QHash<int, QByteArray> names = QSortFilterProxyModel::roleNames();
    names.insert(IsFirstMessageRole, "isFirstMessage");
    names.insert(IsLastMessageRole, "isLastMessage");
    return names;
}

bool SortedMessageModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const bool leftHistory = isHistorySelection(left);
    // A history-selection row comes before every message whatever its time. Between two such rows
    // the source order decides, which keeps the comparison consistent in both directions.
    if (leftHistory)
        return !isHistorySelection(right) || left.row() < right.row();
    if (isHistorySelection(right))
        return false;
    return sortKey(left) < sortKey(right);
}

void SortedMessageModel::onRowsInserted(const QModelIndex &, int start, int end)
{
    // The row before the new block may no longer end its group, and the row after it may no longer
    // start one. Inserting rows 3 to 5 refreshes rows 2 and 6.
    refreshMarksAround(start - 1, end + 1);
}

void SortedMessageModel::refreshMarksAround(int before, int after)
{
    refreshMarks(before);
    refreshMarks(after);
}

void SortedMessageModel::refreshMarks(int row)
{
    // Callers pass the neighbours without checking them, so a change at either end of the list
    // arrives here as -1 or as rowCount() and is dropped.
    if (row < 0 || row >= rowCount())
        return;
    const QModelIndex at = index(row, 0);
    emit dataChanged(at, at, markRoles());
}

// A changed sender or time changes the marks of the rows around it; the
// marks' own changes are not followed again.
void SortedMessageModel::onSourceDataChanged(const QModelIndex &topLeft,
                                             const QModelIndex &bottomRight,
                                             const QVector<int> &roles)
{
    // An empty role list means in Qt that any role may have changed, so it is treated like a
    // change of sender or time.
    if (!roles.isEmpty() && !roles.contains(MessageModel::SenderRole)
        && !roles.contains(MessageModel::LocalTimeRole))
        return;
    if (roles == markRoles())
        return;
    // Each refresh emits dataChanged and so enters this slot again. The returns above stop a
    // change that names just the mark roles; without them the refresh would feed itself forever. A
    // change to row 4 refreshes rows 3, 4 and 5.
    for (int row = topLeft.row() - 1; row <= bottomRight.row() + 1; ++row)
        refreshMarks(row);
}

QMap<int, Utils::TextSelection *> SortedMessageModel::getWholeSelection() const
{
    QMap<int, Utils::TextSelection *> selections;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex source = mapToSource(index(row, 0));
        // The history-selection row is not a message and gets no entry, so the keys of the map
        // need not start at 0.
        if (source.data(MessageModel::ItemTypeRole).toInt() == MessageModel::TypeHistorySelection)
            continue;
        const QString text = source.data(MessageModel::PlainTextRole).toString();
        auto *selection = new Utils::TextSelection(nullptr);
        selection->set(text, 0, text.length(), source.data(MessageModel::SenderRole).toString(),
                       source.data(MessageModel::LocalTimeRole).toDateTime());
        selections.insert(row, selection);
    }
    return selections;
}

} // namespace Chat
} // namespace Models
