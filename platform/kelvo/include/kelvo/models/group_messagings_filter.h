#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>

namespace Kelvo {
namespace Models {

class ContactSelectionModel;
class GroupMessagingsModel;

// The group conversations worth offering while the user picks recipients:
// those that hold every recipient chosen so far and have a member whose
// name (or address) holds the filter text (case-insensitive; an empty text
// keeps every one). The source's order (newest first) stays.
class KELVO_EXPORT GroupMessagingsFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    // recipients (may be null) and model are not owned.
    GroupMessagingsFilter(ContactSelectionModel *recipients, GroupMessagingsModel *model,
                          QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QPointer<ContactSelectionModel> m_Recipients;
};

} // namespace Models
} // namespace Kelvo
