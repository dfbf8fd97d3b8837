#pragma once

#include "server_domain.h"

#include <QtCore/QJsonArray>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Sim {

// The directory, the signed-in user's contacts and groups: the contact list
// and its changes (contacts added, removed, edited, marked; groups added,
// renamed, moved, removed), searches of the directory and of the account's
// outside directories (Outlook, LDAP), contact matches, cards, and the
// monitored lines (busy-lamp field).
class DirectoryDomain : public ServerDomain
{
public:
    using ServerDomain::ServerDomain;

    void registerWith(RequestTable &requests, EventRoutes &events) override;

private:
    Reply handleFetchContacts(const QJsonObject &args);
    QJsonObject ownJson(const Account &account) const;
    QJsonArray contactsJson(const QStringList &ids, const ContactList &list) const;
    QJsonArray blfJson(const ContactList &list) const;
    Reply handleContactChange(const QJsonObject &args);
    Reply checkListChange(const QJsonObject &args);
    Reply handleAddContact(const QJsonObject &args);
    Reply handleRemoveContact(const QJsonObject &args);
    Reply handleUpdateContact(const QJsonObject &args);
    static QJsonObject contactFields(const QJsonObject &args);
    static bool isListed(const ContactList &list, const QString &key);
    Reply handleSetFavorite(const QJsonObject &args);
    Reply handleSubscribe(const QJsonObject &args);
    Reply changeListMark(const QJsonObject &args, QStringList ContactList::*marks, bool marked);
    Reply handleRenameGroup(const QJsonObject &args);
    Reply handleRemoveGroup(const QJsonObject &args);
    Reply handleAddGroup(const QJsonObject &args);
    Reply handleMoveGroup(const QJsonObject &args);
    ContactGroup *groupOf(const QJsonObject &args);
    Reply writableList(ContactList **list);
    Reply writableGroup(const QJsonObject &args, ContactGroup **group);
    Reply handleSearchDirectory(const QJsonObject &args);
    // The account's outside directories (Outlook, LDAP): what the client may
    // use, and a search of one by its entries' names and addresses.
    Reply handleFetchSearchBackEnds(const QJsonObject &args);
    Reply searchBackEnd(int type, const QJsonObject &args) const;
    Reply handleFetchIntegrations(const QJsonObject &args);
    Reply handleSyncContact(const QJsonObject &args);
    Reply handleRequestVCard(const QJsonObject &args);
    Reply handleShowContactCard(const QJsonObject &args);

    void carryOutBlfLineState(const WorldEvent &event);
    void carryOutLdapState(const WorldEvent &event);
    void carryOutDirectoryNotice(const WorldEvent &event);
};

} // namespace Sim
} // namespace Kelvo
