#pragma once

#include "selection_handler_base.h"

namespace Utils {

// The selection of a session's participant list: rows of item type 3 carry a
// participant.
class ParticipantSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT

public:
    ParticipantSelectionHandler(QAbstractItemModel *model, QItemSelectionModel *selectionModel,
                                QObject *parent);

    // Participants give no text for dragging.
    Q_INVOKABLE QString selectionAsString() const override { return QString(); }
    int objectRole() const override { return 327; }
    bool isSelectable(const QModelIndex &index) const override;

    // The selected participants, each once, in selection order.
    Q_INVOKABLE QList<QObject *> selectionAsParticipantsList() const { return selection(); }
};

} // namespace Utils
