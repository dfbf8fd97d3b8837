#pragma once

#include <QtCore/QAbstractListModel>

namespace Models {

// The tabs of the main window's communication area in display order.
class TabbedCommunicationsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum ItemType { ErrorTab = -1, CommsSessionTab = 0, CreationUiTab = 1, WebTab = 2 };
    Q_ENUM(ItemType)

    explicit TabbedCommunicationsModel(QObject *parent);

    // No tabs until the communications manager adds sessions.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    void countChanged();
};

} // namespace Models
