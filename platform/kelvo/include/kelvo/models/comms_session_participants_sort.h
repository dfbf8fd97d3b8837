#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QSortFilterProxyModel>

namespace Kelvo {
namespace Models {

// The grouped participants as the list shows them: the groups in their own
// order, the room's owner first within a group, then the others by name.
class KELVO_EXPORT CommsSessionParticipantsSort : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit CommsSessionParticipantsSort(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

} // namespace Models
} // namespace Kelvo
