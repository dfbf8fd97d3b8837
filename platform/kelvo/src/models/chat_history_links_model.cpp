/*
 * Offers the ages by which older chat history can be fetched, as a short list with a display text
 * and the enum value for each row. The list is computed at construction from the retention period
 * and the flag for "All"; the two switch functions supply the days to compare and the text to
 * show.
 */
#include "kelvo/models/chat_history_links_model.h"

#include "kelvo/databases/comms.h"

namespace Kelvo {
namespace Models {

using Controllers::HistoryLinkItems;

ChatHistoryLinksModel::ChatHistoryLinksModel(int messageContextId, int ftContextId,
                                             bool withTransfers, Databases::Comms *store,
                                             int retentionDays, bool withAll, QObject *parent)
    : QAbstractListModel(parent)
    , m_MessageContextId(messageContextId)
    , m_FtContextId(ftContextId)
    , m_WithTransfers(withTransfers)
    , m_Store(store)
    , m_RetentionDays(retentionDays)
    , m_WithAll(withAll)
{
    initializeLinks();
}

int ChatHistoryLinksModel::daysOf(HistoryLinkItems::HistoryLink age)
{
    // The days serve only for the comparison with the retention period. Values without a case give
    // 0, which would pass any limit, so "All" is handled apart from the loop.
    switch (age) {
    case HistoryLinkItems::HistoryYesterday:
        return 1;
    case HistoryLinkItems::HistoryLastWeek:
        return 7;
    case HistoryLinkItems::HistoryLastMonth:
        return 30;
    case HistoryLinkItems::HistoryLastThreeMonths:
        return 90;
    default:
        return 0;
    }
}

QString ChatHistoryLinksModel::textOf(HistoryLinkItems::HistoryLink age)
{
    switch (age) {
    case HistoryLinkItems::HistoryYesterday:
        return tr("Yesterday");
    case HistoryLinkItems::HistoryLastWeek:
        return tr("7 days");
    case HistoryLinkItems::HistoryLastMonth:
        return tr("30 days");
    case HistoryLinkItems::HistoryLastThreeMonths:
        return tr("3 months");
    default:
        return tr("All");
    }
}

// An age reaching further back than the server keeps messages is left out;
// "All" stays (when offered), since it is all that is kept.
void ChatHistoryLinksModel::initializeLinks()
{
    QVector<HistoryLinkItems::HistoryLink> links;
    for (HistoryLinkItems::HistoryLink age :
         {HistoryLinkItems::HistoryYesterday, HistoryLinkItems::HistoryLastWeek,
          HistoryLinkItems::HistoryLastMonth, HistoryLinkItems::HistoryLastThreeMonths}) {
        // A retention of 0 or less means no limit. With 30 days the ages of 1, 7 and 30 days stay
        // and 90 is dropped; with 10 days only 1 and 7 remain.
        if (m_RetentionDays <= 0 || daysOf(age) <= m_RetentionDays)
            links.append(age);
    }
    if (m_WithAll)
        links.append(HistoryLinkItems::HistoryAll);
    // An unchanged list causes no reset, which would cost attached views their selection and
    // scroll position.
    if (links == m_Links)
        return;
    beginResetModel();
    m_Links = links;
    endResetModel();
}

int ChatHistoryLinksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Links.size();
}

QVariant ChatHistoryLinksModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const HistoryLinkItems::HistoryLink age = m_Links.at(index.row());
    if (role == Qt::DisplayRole)
        return textOf(age);
    // The enum value goes out as a plain int, so a reader has to convert it back before asking for
    // that age.
    if (role == HistoryLinkRole)
        return int(age);
    return QVariant();
}

QHash<int, QByteArray> ChatHistoryLinksModel::roleNames() const
{
    // Starting from the inherited names keeps "display" available to QML next to the new role.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(HistoryLinkRole, "historyLink");
    return names;
}

} // namespace Models
} // namespace Kelvo
