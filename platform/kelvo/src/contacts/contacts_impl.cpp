/*
 * Keeps the contact store and feeds it to one list model. A contact is made by createContact,
 * filled by the caller, then handed to addContact or addContacts, which store it, fetch its
 * presence from the server and only then add it to the model. Later presence changes arrive as
 * server signals and are matched by jid. The list, the set of stored pointers and the jid index
 * must change together, as store and reset do.
 */
#include "kelvo/contacts/contacts_impl.h"

#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/models/contact_list_model.h"
#include "kelvo/presence/presence_data.h"
#include "kelvo/sessions/session_manager_base.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Contacts {

ContactsImpl::ContactsImpl(Configuration::Config *, Sessions::SessionManagerBase *session,
                           QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_Model(new Models::ContactListModel(this))
{
    // Without a session or link no presence signal is connected, and fetchPresence returns early
    // too.
    if (Link::ServerLink *server = session ? session->link() : nullptr)
        connect(server, &Link::ServerLink::presenceChanged, this, &ContactsImpl::onPresenceChanged);
}

ContactsImpl::~ContactsImpl()
{
    reset();
}

QAbstractItemModel *ContactsImpl::getModel(int kind) const
{
    // Both kinds share the one model; any other kind gives nullptr.
    return kind == Contacts::ContactListKind || kind == Contacts::PresenceKind ? m_Model : nullptr;
}

IContact *ContactsImpl::createContact(int)
{
    // The store numbers its contacts itself; 0 is kept for the user.
    return new IContact(m_NextId++, this);
}

bool ContactsImpl::addContact(IContact *contact, bool, bool, bool)
{
    if (!store(contact))
        return false;
    // Runs before the append so that the new row already has its presence when the model receives
    // it.
    fetchPresence({contact});
    m_Model->append({contact});
    return true;
}

// Contacts that store refuses are skipped, so the result can be smaller than the input: {a, a,
// null} with a new contact a returns 1. The accepted ones share one presence request.
int ContactsImpl::addContacts(const QVector<IContact *> &contacts)
{
    QVector<IContact *> stored;
    for (IContact *contact : contacts) {
        if (store(contact))
            stored.append(contact);
    }
    fetchPresence(stored);
    m_Model->append(stored);
    return stored.size();
}

bool ContactsImpl::store(IContact *contact)
{
    // Only contacts parented to this object, as createContact makes them, are taken, and each just
    // once; reset deletes what is stored, so a duplicate would be deleted twice.
    if (!contact || contact->parent() != this || m_Stored.contains(contact))
        return false;
    // Must be set before fetchPresence, which uses getPresence() without a null check.
    contact->setPresence(new Presence::PresenceData(contact->jid(), false, contact));
    m_Contacts.append(contact);
    m_Stored.insert(contact);
    if (!contact->jid().isEmpty())
        m_ByJid.insert(contact->jid().toLower(), contact);
    return true;
}

void ContactsImpl::fetchPresence(const QVector<IContact *> &contacts) const
{
    Link::ServerLink *server = (m_Session ? m_Session->link() : nullptr);
    if (contacts.isEmpty() || !server)
        return;
    QJsonArray users;
    for (const IContact *contact : contacts)
        users.append(contact->jid());
    const QJsonObject states = server->sendNow(Link::Requests::FetchPresence{users}).presence();
    // A jid missing from the reply yields state 0, as toInt() does for an undefined value.
    for (IContact *contact : contacts)
        contact->getPresence()->setInternalPresence(states.value(contact->jid()).toInt());
}

void ContactsImpl::reset()
{
    if (m_Contacts.isEmpty())
        return;
    // The members are emptied and the model cleared before the contacts are deleted, so neither is
    // left holding dangling pointers.
    const QVector<IContact *> contacts = std::exchange(m_Contacts, {});
    m_Stored.clear();
    m_ByJid.clear();
    m_Model->setContacts({});
    qDeleteAll(contacts);
}

void ContactsImpl::updatePrimarySortField()
{
    m_Model->setContacts(m_Contacts);
}

void ContactsImpl::updateFuriganaSelected()
{
    // The flag is static and has no signal of its own, so each contact's modified is emitted to
    // make listeners read the names again.
    IContact::updateFuriganaSelected();
    for (IContact *contact : qAsConst(m_Contacts))
        emit contact->modified();
}

void ContactsImpl::onPresenceChanged(const QString &jid, int state, const QString &text)
{
    // Lower case matches the keys written by store; an unknown jid gives nullptr and is ignored.
    IContact *contact = m_ByJid.value(jid.toLower());
    if (!contact || !contact->getPresence())
        return;
    contact->getPresence()->setInternalPresence(state);
    contact->getPresence()->setStatusText(text);
}

} // namespace Contacts
} // namespace Kelvo
