#pragma once

#include <QtCore/QSortFilterProxyModel>

namespace Models {

// The call buttons of the dialpad: the actions of the main window's action
// provider that start a call from a typed number (Call, Video Call, Call from
// Phone), ordered for the button row, with the default one marked.
class DialpadButtonsModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // The source's role of the action object.
    static constexpr int s_ActionRole = 339;
    static constexpr int s_IsDefaultActionRole = 340;

    explicit DialpadButtonsModel(QObject *parent);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // The rows the model shows, counted in the source: while the model sorts
    // its own count is still being made.
    int shownRowCount() const;
};

} // namespace Models
