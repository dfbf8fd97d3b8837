#pragma once

#include "selection_handler_base.h"

namespace Utils {

// The selection of the call and chat history: rows of item type 4 carry a
// history entry.
class TimelineSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT

public:
    TimelineSelectionHandler(QAbstractItemModel *model, QItemSelectionModel *selectionModel,
                             QObject *parent);

    // History entries give no text for dragging.
    Q_INVOKABLE QString selectionAsString() const override { return QString(); }
    int objectRole() const override { return 344; }
    bool isSelectable(const QModelIndex &index) const override;

    // Whether any selected entry reports new communications (missed, unread).
    Q_INVOKABLE bool selectionHasAnyMissedEntries() const;
};

} // namespace Utils
