#pragma once

#include <QtCore/QMap>
#include <QtCore/QSortFilterProxyModel>

namespace Utils {
class TextSelection;
}

namespace Models {
namespace Chat {

// The conversation sorted for the view: the history-selection row first,
// then every row by its UTC time, oldest first. Marks the first and last
// row of each group of neighbouring rows from one sender on one day.
class SortedMessageModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum Role { IsFirstMessageRole = 342, IsLastMessageRole = 343 };

    explicit SortedMessageModel(QObject *parent);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A selection of every message, keyed by proxy row; the caller owns them.
    Q_INVOKABLE QMap<int, Utils::TextSelection *> getWholeSelection() const;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private slots:
    void onRowsInserted(const QModelIndex &parent, int start, int end);

private:
    bool startsGroup(int row) const;
    void refreshMarks(int row);
    void refreshMarksAround(int first, int last);
    void onSourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                             const QVector<int> &roles);
};

} // namespace Chat
} // namespace Models
