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
    return names;
}

void WebButtonGroups::setGroups(const QVector<Group> &groups)
{
    beginResetModel();
    for (const Row &row : qAsConst(m_Rows)) {
        if (row.link)
            row.link->deleteLater();
    }
    m_Rows.clear();
    for (const Group &group : groups) {
        m_Rows.append({TypeGroup, group.name, nullptr});
        for (Services::WebButtonLink *link : group.links) {
            link->setParent(this);
            m_Rows.append({TypeLink, link->getName(), link});
        }
    }
    endResetModel();
    emit countChanged();
}

} // namespace Models
} // namespace Kelvo
