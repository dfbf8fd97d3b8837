/*
 * Reads a list whose contact rows have item type 1 and gives the ids of the selected contacts. The
 * base gathers the distinct objects, and moveSelection() and selectFirst() use isSelectable() to
 * pass over other rows.
 */
#include "blf_selection_handler.h"

#include <kelvo/contacts/i_contact.h>

#include <QtCore/QModelIndex>

namespace Utils {

namespace {

const int s_BlfContactItemType = 1;

} // namespace

BlfSelectionHandler::BlfSelectionHandler(QAbstractItemModel *model,
                                         QItemSelectionModel *selectionModel, QObject *parent)
    : SelectionHandlerBase(model, selectionModel, parent)
{ }

bool BlfSelectionHandler::isSelectable(const QModelIndex &index) const
{
    return index.data(s_ItemTypeRole).toInt() == s_BlfContactItemType;
}

QString BlfSelectionHandler::selectionAsString() const
{
    QList<int> ids;
    for (QObject *object : selection()) {
        // The id is the contact's own, with no lookup of a stored entry as in
        // ContactSelectionHandler.
        if (auto *contact = qobject_cast<Kelvo::Contacts::IContact *>(object))
            ids.append(contact->getId());
    }
    return joinIds(ids);
}

} // namespace Utils
