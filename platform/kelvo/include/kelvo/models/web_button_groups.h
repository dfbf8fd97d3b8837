#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Services {
class WebButtonLink;
}

namespace Models {

// The configured web button groups as one flat list: each group's heading
// row followed by its link rows. A group row counts its links ("count") and
// is expanded or collapsed ("expanded", every group starts expanded); a link
// row's "expanded" is its group's.
class KELVO_EXPORT WebButtonGroups : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum ItemType { TypeGroup = 0, TypeLink = 1 };
    Q_ENUM(ItemType)
    enum Role { TypeRole = Qt::UserRole + 1, NameRole, LinkRole, CountRole, ExpandedRole };
    Q_ENUM(Role)

    struct Group
    {
        QString name;
        // Owned by the model from setGroups on.
        QVector<Services::WebButtonLink *> links;
    };

    explicit WebButtonGroups(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setGroups(const QVector<Group> &groups);
    // Expands a collapsed group (by its row, or a row of its links) or collapses it.
    Q_INVOKABLE void toggleExpanded(int row);

signals:
    void countChanged();

private:
    struct Row
    {
        ItemType type;
        QString name;
        QPointer<Services::WebButtonLink> link;
        // The row of the group heading.
        int groupRow;
        int count;
        bool expanded;
    };

    QVector<Row> m_Rows;
};

} // namespace Models
} // namespace Kelvo
