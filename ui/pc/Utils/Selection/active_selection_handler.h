#pragma once

#include "selection_handler_base.h"

namespace Utils {

// The selection of the active communications (or active meetings): rows of
// item type 2 carry a communication session.
class ActiveSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT

public:
    ActiveSelectionHandler(QAbstractItemModel *model, QItemSelectionModel *selectionModel,
                           QObject *parent);

    // The ids of the contacts of the selected sessions, joined with ",".
    Q_INVOKABLE QString selectionAsString() const override;
    int objectRole() const override { return 341; }
    bool isSelectable(const QModelIndex &index) const override;

    // The contacts of the selected sessions, each once.
    Q_INVOKABLE QList<QObject *> selectionAsContacts() const;

public slots:
    // Selects the first row alone when it is a session whose call is connected.
    void activeSelectionSessionLookup();
};

} // namespace Utils
