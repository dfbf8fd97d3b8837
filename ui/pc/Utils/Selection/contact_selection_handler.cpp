/*
 * Translates the selected rows of a contact list into the ids of stored contacts, or into the
 * contacts that may be removed. Both start from the base's distinct objects and drop what is no
 * contact. Only the ids need the contacts manager, which is held in a QPointer and so reads as
 * null once deleted.
 */
#include "contact_selection_handler.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/models/groups.h>

namespace Utils {

using Kelvo::Contacts::IContact;

ContactSelectionHandler::ContactSelectionHandler(QAbstractItemModel *model,
                                                 QItemSelectionModel *selectionModel,
                                                 Kelvo::Contacts::Contacts *contactsManager,
                                                 QObject *parent)
    : SelectionHandlerBase(model, selectionModel, parent)
    , m_ContactsManager(contactsManager)
{ }

bool ContactSelectionHandler::isSelectable(const QModelIndex &index) const
{
    return index.data(s_ItemTypeRole).toInt() == Kelvo::Models::Groups::ContactItem;
}

QString ContactSelectionHandler::selectionAsString() const
{
    QList<int> ids;
    for (QObject *object : selection()) {
        auto *contact = qobject_cast<IContact *>(object);
        // A contact without a stored entry adds no id, so the text can hold fewer ids than there
        // are selected rows. Without a manager it is empty.
        const IContact *stored = contact && m_ContactsManager
            ? m_ContactsManager->getStoredContact(contact, false)
            : nullptr;
        if (stored)
            ids.append(stored->getId());
    }
    return joinIds(ids);
}

QList<QObject *> ContactSelectionHandler::selectionAsRemovableContacts() const
{
    QList<QObject *> removable;
    for (QObject *object : selection()) {
        auto *contact = qobject_cast<IContact *>(object);
        // Exempt contacts are left out silently; a selection made only of them gives an empty
        // list.
        if (contact && !contact->isExemptFromRemoval())
            removable.append(contact);
    }
    return removable;
}

} // namespace Utils
