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
// row followed by its link rows.
class KELVO_EXPORT WebButtonGroups : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum ItemType { TypeGroup = 0, TypeLink = 1 };
    Q_ENUM(ItemType)
    enum Role { TypeRole = Qt::UserRole + 1, NameRole, LinkRole };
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

signals:
    void countChanged();

private:
    struct Row
    {
        ItemType type;
        QString name;
        QPointer<Services::WebButtonLink> link;
    };

    QVector<Row> m_Rows;
};

} // namespace Models
} // namespace Kelvo
