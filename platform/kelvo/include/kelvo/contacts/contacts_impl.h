#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QVector>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Models {
class ContactListModel;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Contacts {

class IContact;

// A store of contacts that are nobody's list (the results of one search):
// it owns them, shows them through its models and gives each the presence
// the server of the session reports for it.
class KELVO_EXPORT ContactsImpl : public QObject
{
    Q_OBJECT
public:
    ContactsImpl(Configuration::Config *config, Sessions::SessionManagerBase *session,
                 QObject *parent = nullptr);
    ~ContactsImpl() override;

    // The store's contacts for kind 3 (the list) and 0x10000 (presence); null for another kind.
    QAbstractItemModel *getModel(int kind) const;
    // A new contact of the store, not yet in its list.
    IContact *createContact(int id);
    // Puts a contact made by createContact into the list; false for any other.
    bool addContact(IContact *contact, bool subscribe, bool favorite, bool announce);
    // Puts contacts made by createContact into the list at once (one insertion
    // for the models); any other is left out. Returns how many went in.
    int addContacts(const QVector<IContact *> &contacts);
    // Empties the store.
    void reset();
    int count() const { return m_Contacts.size(); }
    void updatePrimarySortField();
    void updateFuriganaSelected();

private:
    // Stores a contact made by createContact with its presence; false for any other.
    bool store(IContact *contact);
    // Asks the server at once for the presence of stored contacts.
    void fetchPresence(const QVector<IContact *> &contacts) const;
    void onPresenceChanged(const QString &jid, int state, const QString &text);

    QPointer<Sessions::SessionManagerBase> m_Session;
    Models::ContactListModel *m_Model;
    QVector<IContact *> m_Contacts;
    // The contacts of m_Contacts, to tell a stored one in constant time.
    QSet<IContact *> m_Stored;
    QHash<QString, IContact *> m_ByJid;
    int m_NextId = 1;
};

} // namespace Contacts
} // namespace Kelvo
