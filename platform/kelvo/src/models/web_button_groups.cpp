/*
 * Flattens groups of web links into one list: a header row for a group, then a row for each of its
 * links. Every row stores the index of its header, and data() reads the count and expanded state
 * through it, so the header holds the single copy. setGroups() rebuilds the rows inside a model
 * reset, and toggleExpanded() flips the header's flag without adding or removing rows.
 */
#include "kelvo/models/web_button_groups.h"

#include "kelvo/services/web_button_link.h"

namespace Kelvo {
namespace Models {

WebButtonGroups::WebButtonGroups(QObject *parent)
    : QAbstractListModel(parent)
{ }

int WebButtonGroups::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Rows.size();
}

QVariant WebButtonGroups::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Row &row = m_Rows.at(index.row());
    switch (role) {
    case TypeRole:
        return row.type;
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case LinkRole:
        return QVariant::fromValue(row.link.data());
    case CountRole:
        return m_Rows.at(row.groupRow).count;
    case ExpandedRole:
        return m_Rows.at(row.groupRow).expanded;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> WebButtonGroups::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(TypeRole, "type");
    names.insert(NameRole, "name");
    names.insert(LinkRole, "link");
    names.insert(CountRole, "count");
    names.insert(ExpandedRole, "expanded");
    return names;
}

void WebButtonGroups::setGroups(const QVector<Group> &groups)
{
    beginResetModel();
    // The model is the parent of the links it shows, so it disposes of the old ones itself,
    // deferred to the event loop.
    for (const Row &row : qAsConst(m_Rows)) {
        if (row.link)
            row.link->deleteLater();
    }
    m_Rows.clear();
    for (const Group &group : groups) {
        // Taken before the header is appended, so a header points at itself. With groups of two
        // links and one link, the headers are rows 0 and 3, and row 4 stores 3.
        const int groupRow = m_Rows.size();
        m_Rows.append({TypeGroup, group.name, nullptr, groupRow, group.links.size(), true});
        for (Services::WebButtonLink *link : group.links) {
            link->setParent(this);
            m_Rows.append({TypeLink, link->getName(), link, groupRow, 0, true});
        }
    }
    endResetModel();
    emit countChanged();
}

void WebButtonGroups::toggleExpanded(int row)
{
    if (row < 0 || row >= m_Rows.size())
        return;
    // Any row of a group may be passed. Row 4 of the layout above flips header 3, and the change
    // is announced for rows 3 to 4, since link rows answer ExpandedRole from the header too.
    Row &group = m_Rows[m_Rows.at(row).groupRow];
    group.expanded = !group.expanded;
    const int first = m_Rows.at(row).groupRow;
    emit dataChanged(index(first), index(first + group.count), {ExpandedRole});
}

} // namespace Models
} // namespace Kelvo
