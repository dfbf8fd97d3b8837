#pragma once

#include "selection_handler_base.h"

#include <QtCore/QPointer>

namespace Kelvo {
namespace Contacts {
class Contacts;
}
} // namespace Kelvo

namespace Utils {

// The selection of a contact list: every row may be selected; rows whose
// item type is not 0 carry a contact.
class ContactSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT

public:
    ContactSelectionHandler(QAbstractItemModel *model, QItemSelectionModel *selectionModel,
                            Kelvo::Contacts::Contacts *contactsManager, QObject *parent);

    // The ids of the user's own entries for the selected contacts, joined with ",".
    Q_INVOKABLE QString selectionAsString() const override;
    int objectRole() const override { return 326; }
    // Contact rows only: a group header is no contact to act on.
    bool isSelectable(const QModelIndex &index) const override;

    // The selected contacts that may be removed from the user's list.
    QList<QObject *> selectionAsRemovableContacts() const;

private:
    QPointer<Kelvo::Contacts::Contacts> m_ContactsManager;
};

} // namespace Utils
