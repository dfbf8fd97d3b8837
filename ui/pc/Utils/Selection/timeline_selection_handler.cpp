/*
 * Answers whether the selected history rows include one with new communications. Rows of item type
 * 4 are the ones keyboard-style moves in the base may stop at, and the base supplies the distinct
 * entry objects.
 */
#include "timeline_selection_handler.h"

#include <kelvo/models/timeline_entry.h>

#include <QtCore/QModelIndex>

namespace Utils {

namespace {

const int s_TimelineItemType = 4;

} // namespace

TimelineSelectionHandler::TimelineSelectionHandler(QAbstractItemModel *model,
                                                   QItemSelectionModel *selectionModel,
                                                   QObject *parent)
    : SelectionHandlerBase(model, selectionModel, parent)
{ }

bool TimelineSelectionHandler::isSelectable(const QModelIndex &index) const
{
    return index.data(s_ItemTypeRole).toInt() == s_TimelineItemType;
}

bool TimelineSelectionHandler::selectionHasAnyMissedEntries() const
{
    // The first entry with new communications settles the answer. An empty selection, or one whose
    // objects are no timeline entries, gives false.
    for (QObject *object : selection()) {
        auto *entry = qobject_cast<Kelvo::Models::TimelineEntry *>(object);
        if (entry && entry->hasNewComms())
            return true;
    }
    return false;
}

} // namespace Utils
