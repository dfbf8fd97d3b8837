#pragma once

#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QVector>

namespace Utils {

// The fields of a contact card in the card's fixed order; with furigana
// names in use the last-name pair comes before the first-name pair.
class FieldProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FieldProxyModel(QObject *parent);

    // Fills the order and sorts; again on every language change.
    void updateFieldOrder();

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QVector<int> m_Order;
};

} // namespace Utils
