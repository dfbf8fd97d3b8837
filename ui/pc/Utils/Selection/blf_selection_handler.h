#pragma once

#include "selection_handler_base.h"

namespace Utils {

// The selection of the Team Telephony contacts: rows of item type 1 carry a
// monitored contact.
class BlfSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT

public:
    BlfSelectionHandler(QAbstractItemModel *model, QItemSelectionModel *selectionModel,
                        QObject *parent);

    // The ids of the selected contacts, joined with ",".
    Q_INVOKABLE QString selectionAsString() const override;
    int objectRole() const override { return 326; }
    bool isSelectable(const QModelIndex &index) const override;
};

} // namespace Utils
