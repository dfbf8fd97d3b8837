/*
 * Turns the selected rows of a list of communication sessions into contact ids or contact objects,
 * and can put the selection on a connected call in the first row. The base collects the distinct
 * session objects through objectRole(); the methods here cast each one and step from the session
 * to its contact, passing over objects that are no session and sessions without a contact.
 */
#include "active_selection_handler.h"

#include <quor/apache_logger.h>

#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>

#include <QtCore/QAbstractItemModel>
#include <QtCore/QItemSelectionModel>

namespace Utils {

namespace {

using Kelvo::Controllers::CommunicationSession;

const int s_ActiveCommsItemType = 2;

} // namespace

ActiveSelectionHandler::ActiveSelectionHandler(QAbstractItemModel *model,
                                               QItemSelectionModel *selectionModel, QObject *parent)
    : SelectionHandlerBase(model, selectionModel, parent)
{ }

// Sessions are distinct here but their contacts need not be: two selected sessions with contact 12
// give "12,12", where selectionAsContacts() lists that contact once.
QString ActiveSelectionHandler::selectionAsString() const
{
    QList<int> ids;
    for (QObject *object : selection()) {
        auto *session = qobject_cast<CommunicationSession *>(object);
        if (const Kelvo::Contacts::IContact *contact = session ? session->getContact() : nullptr)
            ids.append(contact->getId());
    }
    return joinIds(ids);
}

bool ActiveSelectionHandler::isSelectable(const QModelIndex &index) const
{
    return index.data(s_ItemTypeRole).toInt() == s_ActiveCommsItemType;
}

QList<QObject *> ActiveSelectionHandler::selectionAsContacts() const
{
    QList<QObject *> contacts;
    for (QObject *object : selection()) {
        auto *session = qobject_cast<CommunicationSession *>(object);
        QObject *contact = session ? session->getContact() : nullptr;
        if (contact && !contacts.contains(contact))
            contacts.append(contact);
    }
    return contacts;
}

// The current index stays where it is.
void ActiveSelectionHandler::activeSelectionSessionLookup()
{
    if (!model() || !selectionModel() || model()->rowCount() == 0)
        return;
    const QModelIndex first = model()->index(0, 0);
    auto *session
        = qobject_cast<CommunicationSession *>(first.data(objectRole()).value<QObject *>());
    // The order matters: each test guards the next, so the call state is read only from a call
    // that exists. A first row without a session ends here too, as its cast gives null.
    if (!session || !session->callActive() || !session->getCall()
        || session->getCall()->getCallState() != Kelvo::MediaEngine::CallBasePtr::InACall)
        return;
    LOG_INFO << "Found comm session to be selected!";
    // ClearAndSelect alone changes nothing when the first row is already the only one selected,
    // and Qt then emits no selectionChanged. Toggling the row first makes sure that listeners hear
    // of a change; the second call leaves this row alone selected whatever the toggle did.
    selectionModel()->select(first,
                             selectionModel()->isSelected(first) ? QItemSelectionModel::Deselect
                                                                 : QItemSelectionModel::Select);
    selectionModel()->select(first, QItemSelectionModel::ClearAndSelect);
}

} // namespace Utils
