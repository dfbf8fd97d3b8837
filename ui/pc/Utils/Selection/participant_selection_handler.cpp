/*
 * Tells the base which rows are participants, by item type 3, so that moveSelection() and
 * selectFirst() stop only there. The base's selection() does the rest, skipping just rows of type
 * 0.
 */
#include "participant_selection_handler.h"

#include <QtCore/QModelIndex>

namespace Utils {

namespace {

const int s_ParticipantItemType = 3;

} // namespace

ParticipantSelectionHandler::ParticipantSelectionHandler(QAbstractItemModel *model,
                                                         QItemSelectionModel *selectionModel,
                                                         QObject *parent)
    : SelectionHandlerBase(model, selectionModel, parent)
{ }

bool ParticipantSelectionHandler::isSelectable(const QModelIndex &index) const
{
    return index.data(s_ItemTypeRole).toInt() == s_ParticipantItemType;
}

} // namespace Utils
