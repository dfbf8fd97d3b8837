// The server's handling of the directory and of the signed-in user's
// contact list. Outside directories, Outlook (search type 6) and the
// corporate LDAP directory (type 7): the client asks once what it may use and
// then searches them as it searches the server's directory.
#include "directory_domain.h"

#include "server.h"

#include <quor/apache_logger.h>

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include <algorithm>

namespace Kelvo {
namespace Sim {

namespace {

constexpr int s_DefaultPageSize = 50;
constexpr int s_MaxPageSize = 500;
const int s_LdapSearchType = 7;

// The fields whose words a search matches the start of.
const char *const s_BackEndNameFields[]
    = {"displayName", "firstName", "lastName", "jid", "mail", "emailAddress"};

QStringList backEndWordsOf(const QString &text)
{
    return text.toLower().split(QRegularExpression(QStringLiteral("[\\s,.@]+")),
                                Qt::SkipEmptyParts);
}

// Every word of the text starts a word of the entry's names or addresses.
bool backEndEntryMatches(const QMap<QString, QString> &entry, const QStringList &searched)
{
    QStringList words;
    for (const char *field : s_BackEndNameFields)
        words << backEndWordsOf(entry.value(QLatin1String(field)));
    for (const QString &part : searched) {
        const bool found = std::any_of(words.cbegin(), words.cend(), [&part](const QString &word) {
            return word.startsWith(part);
        });
        if (!found)
            return false;
    }
    return true;
}

QJsonObject backEndEntryJson(const QMap<QString, QString> &entry)
{
    QJsonObject json;
    for (auto it = entry.cbegin(); it != entry.cend(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

} // namespace

void DirectoryDomain::registerWith(RequestTable &requests, EventRoutes &events)
{
    requests.add(QStringLiteral("fetchContacts"), this, &DirectoryDomain::handleFetchContacts);
    requests.add(QStringLiteral("addContact"), this, &DirectoryDomain::handleAddContact);
    requests.add(QStringLiteral("removeContact"), this, &DirectoryDomain::handleRemoveContact);
    requests.add(QStringLiteral("updateContact"), this, &DirectoryDomain::handleUpdateContact);
    requests.add(QStringLiteral("setFavorite"), this, &DirectoryDomain::handleSetFavorite);
    requests.add(QStringLiteral("subscribe"), this, &DirectoryDomain::handleSubscribe);
    requests.add(QStringLiteral("addToGroup"), this, &DirectoryDomain::handleContactChange);
    requests.add(QStringLiteral("removeFromGroup"), this, &DirectoryDomain::handleContactChange);
    requests.add(QStringLiteral("removeGroup"), this, &DirectoryDomain::handleRemoveGroup);
    requests.add(QStringLiteral("addGroup"), this, &DirectoryDomain::handleAddGroup);
    requests.add(QStringLiteral("renameGroup"), this, &DirectoryDomain::handleRenameGroup);
    requests.add(QStringLiteral("moveGroup"), this, &DirectoryDomain::handleMoveGroup);
    requests.add(QStringLiteral("searchDirectory"), this, &DirectoryDomain::handleSearchDirectory);
    requests.add(QStringLiteral("syncContact"), this, &DirectoryDomain::handleSyncContact);
    requests.add(QStringLiteral("fetchSearchBackEnds"), this,
                 &DirectoryDomain::handleFetchSearchBackEnds);
    requests.add(QStringLiteral("fetchIntegrations"), this,
                 &DirectoryDomain::handleFetchIntegrations);
    requests.add(QStringLiteral("requestVCard"), this, &DirectoryDomain::handleRequestVCard);
    requests.add(QStringLiteral("showContactCard"), this, &DirectoryDomain::handleShowContactCard);
    // What the user answered to the Outlook first-run question; the client keeps it.
    requests.accept({"outlookFirstRunAnswer"});

    events.add({WorldEvent::BlfLineState}, this, &DirectoryDomain::carryOutBlfLineState);
    events.add({WorldEvent::LdapQueryFailed, WorldEvent::LdapQueryFixed}, this,
               &DirectoryDomain::carryOutLdapState, EventRoutes::Needs::Nothing);
    events.add({WorldEvent::OutlookFeatureChange, WorldEvent::BlfAvailable}, this,
               &DirectoryDomain::carryOutDirectoryNotice);
}

DirectoryDomain::Reply DirectoryDomain::handleFetchContacts(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const ContactList list = m_State.world.contactLists.value(account->username);
    QJsonArray groups;
    for (const ContactGroup &group : list.groups) {
        groups.append(QJsonObject{{QStringLiteral("name"), group.name},
                                  {QStringLiteral("members"), contactsJson(group.members, list)}});
    }
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("groups"), groups},
                  {QStringLiteral("favorites"), contactsJson(list.favorites, list)},
                  {QStringLiteral("blf"), blfJson(list)},
                  {QStringLiteral("executives"), contactsJson(list.executives, list)},
                  {QStringLiteral("readOnly"), list.readOnly},
                  {QStringLiteral("own"), ownJson(*account)}}};
}

// The own contact: the account's name, its user name as chat address unless
// its directory entry has one, and the presence the account signed in with.
QJsonObject DirectoryDomain::ownJson(const Account &account) const
{
    const DirectoryEntry *own = m_State.ownEntry(account);
    QJsonObject json = own ? m_State.userJson(*own) : QJsonObject();
    if (!own) {
        json.insert(QStringLiteral("jid"), account.username);
        json.insert(QStringLiteral("presence"),
                    m_State.presence.value(account.username.toLower()).state);
    }
    if (!account.displayName.isEmpty())
        json.insert(QStringLiteral("displayName"), account.displayName);
    // What the account's personal assistant offers.
    json.insert(QStringLiteral("alertMeFirstEnabled"), account.alertMeFirstEnabled);
    json.insert(QStringLiteral("numberOfRingsForAlertingRangeMax"),
                account.numberOfRingsForAlertingRangeMax);
    json.insert(QStringLiteral("vyzioMeetings"),
                QJsonObject{{QStringLiteral("enabled"), account.vyzioEnabled},
                            {QStringLiteral("personalRoomUrl"), account.vyzioPersonalRoomUrl}});
    return json;
}

// The directory entries of ids, each marked as the user's list has it.
QJsonArray DirectoryDomain::contactsJson(const QStringList &ids, const ContactList &list) const
{
    QJsonArray contacts;
    for (const QString &id : ids) {
        const DirectoryEntry *entry = m_State.findUser(id);
        if (!entry && list.personal.contains(id)) {
            contacts.append(list.personal.value(id));
            continue;
        }
        if (!entry) {
            LOG_WARNING << "Contact " << id << " is not in the directory";
            continue;
        }
        QJsonObject contact = m_State.userJson(*entry);
        const QJsonObject edited = list.edited.value(entry->id);
        for (auto it = edited.begin(); it != edited.end(); ++it)
            contact.insert(it.key(), it.value());
        contact.insert(QStringLiteral("favorite"), list.favorites.contains(entry->id));
        contact.insert(QStringLiteral("subscribed"), !list.unsubscribed.contains(entry->id));
        contacts.append(contact);
    }
    return contacts;
}

// The monitored lines, each with its line address: the extension, else the
// number, else the chat address of a person without either.
QJsonArray DirectoryDomain::blfJson(const ContactList &list) const
{
    QJsonArray lines;
    for (const QJsonValue &value : contactsJson(list.blf, list)) {
        QJsonObject line = value.toObject();
        QJsonValue address = line.value(QStringLiteral("jid"));
        for (const char *field : {"phone", "extension"}) {
            const QString number = line.value(QLatin1String(field)).toString();
            if (!number.isEmpty())
                address = number;
        }
        line.insert(QStringLiteral("blfAddress"), address);
        lines.append(line);
    }
    return lines;
}

// Group membership lives with the session; the server only needs a
// signed-in user and a directory id.
DirectoryDomain::Reply DirectoryDomain::handleContactChange(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    if (text(args, "contact").isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No contact."));
    return Reply{};
}

// The fields a contact's change may carry: what the world says of a user.
QJsonObject DirectoryDomain::contactFields(const QJsonObject &args)
{
    static const QStringList known{QStringLiteral("displayName"), QStringLiteral("firstName"),
                                   QStringLiteral("lastName"),    QStringLiteral("title"),
                                   QStringLiteral("department"),  QStringLiteral("email"),
                                   QStringLiteral("phone"),       QStringLiteral("mobile"),
                                   QStringLiteral("extension"),   QStringLiteral("jid")};
    const QJsonObject given = args.value(QStringLiteral("properties")).toObject();
    QJsonObject fields;
    for (const QString &field : known) {
        if (given.contains(field))
            fields.insert(field, given.value(field).toString());
    }
    return fields;
}

// Whether key is in one of the list's groups.
bool DirectoryDomain::isListed(const ContactList &list, const QString &key)
{
    for (const ContactGroup &group : list.groups) {
        if (group.members.contains(key))
            return true;
    }
    return false;
}

// A change of the signed-in user's list: a contact named, the list not read only.
DirectoryDomain::Reply DirectoryDomain::checkListChange(const QJsonObject &args)
{
    const Reply checked = handleContactChange(args);
    if (checked.ok() && m_State.world.contactLists.value(m_State.signedIn).readOnly)
        return Reply::failure(ServerLink::MethodNotAllowed,
                              QStringLiteral("The contact list is read only."));
    return checked;
}

// A directory user joins the first group; any other key is kept with its
// fields as a personal contact. A first group is made when there is none.
DirectoryDomain::Reply DirectoryDomain::handleAddContact(const QJsonObject &args)
{
    const Reply checked = checkListChange(args);
    if (!checked.ok())
        return checked;
    ContactList &list = m_State.world.contactLists[m_State.signedIn];
    const DirectoryEntry *entry = m_State.findUser(text(args, "contact"));
    const QString key = entry ? entry->id : text(args, "contact");
    if (isListed(list, key))
        return Reply::failure(ServerLink::BadRequest,
                              QStringLiteral("The contact is in the list."));
    if (!entry) {
        QJsonObject fields = contactFields(args);
        fields.insert(QStringLiteral("id"), key);
        list.personal.insert(key, fields);
    }
    if (list.groups.isEmpty())
        list.groups.append({QStringLiteral("Contacts"), {}});
    list.groups.first().members.append(key);
    return Reply{};
}

DirectoryDomain::Reply DirectoryDomain::handleRemoveContact(const QJsonObject &args)
{
    const Reply checked = checkListChange(args);
    if (!checked.ok())
        return checked;
    ContactList &list = m_State.world.contactLists[m_State.signedIn];
    const QString key = m_State.userKey(text(args, "contact"));
    const QString given = text(args, "contact");
    if (!isListed(list, key) && !isListed(list, given))
        return Reply::failure(ServerLink::NotFound, QStringLiteral("No such contact in the list."));
    for (ContactGroup &group : list.groups) {
        group.members.removeAll(key);
        group.members.removeAll(given);
    }
    for (QStringList *marks : {&list.favorites, &list.unsubscribed, &list.blf})
        marks->removeAll(key);
    list.personal.remove(given);
    list.edited.remove(key);
    return Reply{};
}

// The changed fields of a listed contact are kept and served with it from
// then on (a personal contact's fields are replaced).
DirectoryDomain::Reply DirectoryDomain::handleUpdateContact(const QJsonObject &args)
{
    const Reply checked = checkListChange(args);
    if (!checked.ok())
        return checked;
    ContactList &list = m_State.world.contactLists[m_State.signedIn];
    const QString given = text(args, "contact");
    const QString key = m_State.userKey(given);
    const QJsonObject fields = contactFields(args);
    if (list.personal.contains(given)) {
        QJsonObject &personal = list.personal[given];
        for (auto it = fields.begin(); it != fields.end(); ++it)
            personal.insert(it.key(), it.value());
        return Reply{};
    }
    if (!isListed(list, key))
        return Reply::failure(ServerLink::NotFound, QStringLiteral("No such contact in the list."));
    QJsonObject &edited = list.edited[key];
    for (auto it = fields.begin(); it != fields.end(); ++it)
        edited.insert(it.key(), it.value());
    return Reply{};
}

// Finds the signed-in user's group named by "group"; null when there is none.
ContactGroup *DirectoryDomain::groupOf(const QJsonObject &args)
{
    ContactList &list = m_State.world.contactLists[m_State.signedIn];
    for (ContactGroup &group : list.groups) {
        if (group.name == text(args, "group"))
            return &group;
    }
    return nullptr;
}

// The signed-in user's list when it may be changed, else the refusal.
DirectoryDomain::Reply DirectoryDomain::writableList(ContactList **list)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    *list = &m_State.world.contactLists[m_State.signedIn];
    if ((*list)->readOnly)
        return Reply::failure(ServerLink::MethodNotAllowed,
                              QStringLiteral("The contact list is read only."));
    return Reply();
}

// The group of a list that may be changed, named by "group", else the refusal.
DirectoryDomain::Reply DirectoryDomain::writableGroup(const QJsonObject &args, ContactGroup **group)
{
    ContactList *list = nullptr;
    const Reply refusal = writableList(&list);
    if (!refusal.ok())
        return refusal;
    *group = groupOf(args);
    if (!*group)
        return Reply::failure(ServerLink::NotFound, QStringLiteral("No such group."));
    return Reply();
}

DirectoryDomain::Reply DirectoryDomain::handleRenameGroup(const QJsonObject &args)
{
    ContactGroup *group = nullptr;
    const Reply refusal = writableGroup(args, &group);
    if (!refusal.ok())
        return refusal;
    if (text(args, "name").trimmed().isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No name."));
    group->name = text(args, "name");
    return Reply{};
}

DirectoryDomain::Reply DirectoryDomain::handleRemoveGroup(const QJsonObject &args)
{
    ContactGroup *group = nullptr;
    const Reply refusal = writableGroup(args, &group);
    if (!refusal.ok())
        return refusal;
    QVector<ContactGroup> &groups = m_State.world.contactLists[m_State.signedIn].groups;
    groups.remove(int(group - groups.constData()));
    return Reply{};
}

// A new group at the end of the list, with the members (directory ids)
// the server knows; a name that a group has already is refused.
DirectoryDomain::Reply DirectoryDomain::handleAddGroup(const QJsonObject &args)
{
    ContactList *list = nullptr;
    const Reply refusal = writableList(&list);
    if (!refusal.ok())
        return refusal;
    const QString name = text(args, "group");
    if (name.trimmed().isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No name."));
    if (groupOf(args))
        return Reply::failure(ServerLink::BadRequest,
                              QStringLiteral("A group of that name exists."));
    ContactGroup group{name, {}};
    for (const QJsonValue &member : args.value(QStringLiteral("members")).toArray()) {
        if (!m_State.findUser(member.toString()))
            return Reply::failure(ServerLink::NotFound, QStringLiteral("No such user."));
        group.members.append(member.toString());
    }
    list->groups.append(group);
    return Reply{};
}

// "to" is "first", "up", "down" or "last"; a group already at that end stays.
DirectoryDomain::Reply DirectoryDomain::handleMoveGroup(const QJsonObject &args)
{
    ContactGroup *group = nullptr;
    const Reply refusal = writableGroup(args, &group);
    if (!refusal.ok())
        return refusal;
    ContactList &list = m_State.world.contactLists[m_State.signedIn];
    const int from = int(group - list.groups.constData());
    const int last = list.groups.size() - 1;
    static const QHash<QString, int> steps{{QStringLiteral("first"), -last - 1},
                                           {QStringLiteral("up"), -1},
                                           {QStringLiteral("down"), 1},
                                           {QStringLiteral("last"), last + 1}};
    const QString to = text(args, "to");
    if (!steps.contains(to))
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No such place."));
    list.groups.move(from, qBound(0, from + steps.value(to), last));
    return Reply{};
}

DirectoryDomain::Reply DirectoryDomain::handleSetFavorite(const QJsonObject &args)
{
    return changeListMark(args, &ContactList::favorites,
                          args.value(QStringLiteral("favorite")).toBool());
}

DirectoryDomain::Reply DirectoryDomain::handleSubscribe(const QJsonObject &args)
{
    return changeListMark(args, &ContactList::unsubscribed,
                          !args.value(QStringLiteral("subscribed")).toBool());
}

// Puts the contact on, or takes it off, one list of the signed-in user's.
DirectoryDomain::Reply DirectoryDomain::changeListMark(const QJsonObject &args,
                                                       QStringList ContactList::*marks, bool marked)
{
    const Reply checked = handleContactChange(args);
    if (!checked.ok())
        return checked;
    const QString contact = m_State.userKey(text(args, "contact"));
    QStringList &list = m_State.world.contactLists[m_State.signedIn].*marks;
    list.removeAll(contact);
    if (marked)
        list.append(contact);
    return Reply{};
}

DirectoryDomain::Reply DirectoryDomain::handleSearchDirectory(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    const int backEnd = args.value(QStringLiteral("backEnd")).toInt(1);
    if (backEnd != 1 && backEnd != 2)
        return searchBackEnd(backEnd, args);
    const int offset = args.value(QStringLiteral("offset")).toInt();
    const int limit
        = qBound(1, args.value(QStringLiteral("limit")).toInt(s_DefaultPageSize), s_MaxPageSize);
    // "*" stands for the rest of a word, which is how the index matches anyway.
    const DirectoryIndex::Page page
        = m_State.directoryIndex.search(text(args, "text").remove(QLatin1Char('*')), offset, limit);
    QJsonArray entries;
    for (int index : page.entries)
        entries.append(m_State.userJson(m_State.world.directory.at(index)));
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("more"), page.more},
                  {QStringLiteral("offset"), offset},
                  {QStringLiteral("total"), page.total},
                  {QStringLiteral("directorySize"), m_State.world.directory.size()},
                  {QStringLiteral("entries"), entries}}};
}

// The whole answer comes as one page: outside directories are not paged.
DirectoryDomain::Reply DirectoryDomain::searchBackEnd(int type, const QJsonObject &args) const
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const auto found = account->searchBackEnds.constFind(type);
    if (found == account->searchBackEnds.cend() || !found->enabled) {
        LOG_INFO << "No directory of search type " << type << " for " << m_State.signedIn;
        return Reply::failure(ServerLink::NotServed, QStringLiteral("No such directory."));
    }
    if (found->errorCode != 0)
        return Reply::failure(found->errorCode, found->errorText);
    if (type == s_LdapSearchType && m_State.ldapQueryFailing)
        return Reply::failure(ServerLink::ServerFailure, QStringLiteral("LDAP query failed."));
    const QStringList searched
        = backEndWordsOf(args.value(QStringLiteral("text")).toString().remove(QLatin1Char('*')));
    QJsonArray entries;
    for (const QMap<QString, QString> &entry : found->entries) {
        if (backEndEntryMatches(entry, searched))
            entries.append(backEndEntryJson(entry));
    }
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("more"), false},
                  {QStringLiteral("offset"), 0},
                  {QStringLiteral("total"), entries.size()},
                  {QStringLiteral("directorySize"), found->entries.size()},
                  {QStringLiteral("entries"), entries}}};
}

// The directory entries that match a contact: by chat address (key 34), by
// number (keys 20 to 23, formatting ignored) or by directory id (key 47).
DirectoryDomain::Reply DirectoryDomain::handleSyncContact(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    const QJsonObject keys = args.value(QStringLiteral("keys")).toObject();
    if (keys.isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No key."));
    QJsonArray entries;
    for (const DirectoryEntry &entry : m_State.world.directory) {
        bool matches = false;
        for (auto it = keys.begin(); it != keys.end() && !matches; ++it) {
            const QString value = it.value().toString();
            switch (it.key().toInt()) {
            case 34:
                matches = entry.jid.compare(value, Qt::CaseInsensitive) == 0;
                break;
            case 47:
                matches = entry.id.compare(value, Qt::CaseInsensitive) == 0;
                break;
            case 9:
                matches = entry.email.compare(value, Qt::CaseInsensitive) == 0;
                break;
            case 20:
            case 21:
            case 22:
            case 23:
                for (const QString *number : {&entry.phone, &entry.mobile, &entry.extension})
                    matches = matches
                        || (!number->isEmpty()
                            && m_State.addressKey(*number) == m_State.addressKey(value));
                break;
            default:
                break;
            }
        }
        if (matches)
            entries.append(m_State.userJson(entry));
    }
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("entries"), entries}}};
}

// "backEnds": per search type, whether the directory is available, enabled and allowed.
DirectoryDomain::Reply DirectoryDomain::handleFetchSearchBackEnds(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    QJsonObject backEnds;
    for (auto it = account->searchBackEnds.cbegin(); it != account->searchBackEnds.cend(); ++it) {
        backEnds.insert(QString::number(it.key()),
                        QJsonObject{{QStringLiteral("available"), it->available},
                                    {QStringLiteral("enabled"), it->enabled},
                                    {QStringLiteral("allowed"), it->allowed}});
    }
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("backEnds"), backEnds}}};
}

// The desktop integrations of the account: the chat integration's
// connection (only when the account has one), the Outlook plug-in's set-up
// and the LDAP directory's view of the user's credentials.
DirectoryDomain::Reply DirectoryDomain::handleFetchIntegrations(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    QJsonObject result{
        {QStringLiteral("outlookPluginError"), account->outlookPluginError},
        {QStringLiteral("ldapAuthenticated"), account->ldapAuthenticated},
        {QStringLiteral("ldapCredentialsProvided"), account->ldapCredentialsProvided}};
    if (account->hasLync)
        result.insert(QStringLiteral("lyncConnected"), account->lyncConnected);
    return Reply{ServerLink::Ok, QString(), result};
}

DirectoryDomain::Reply DirectoryDomain::handleRequestVCard(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    const DirectoryEntry *user = m_State.findUser(text(args, "jid"));
    if (!user)
        return Reply::failure(ServerLink::NotFound, QStringLiteral("No such user."));
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("fullName"), user->displayName()},
                  {QStringLiteral("confChat"),
                   QString::fromLatin1(ServerState::myRoomChatOf(user->jid).toUtf8().toBase64())}}};
}

// The card's data is the contact's own; the server only needs a signed-in user.
DirectoryDomain::Reply DirectoryDomain::handleShowContactCard(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    if (text(args, "contact").isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No contact."));
    return Reply();
}

// Only users the account monitors have a line state to report.
void DirectoryDomain::carryOutBlfLineState(const WorldEvent &event)
{
    const DirectoryEntry *user = m_State.findUser(event.user);
    const Account *account = m_State.signedInAccount();
    const QStringList monitored
        = account ? m_State.world.contactLists.value(account->username).blf : QStringList();
    if (!user || !monitored.contains(user->id)) {
        LOG_WARNING << "Line state of " << event.user << " dropped: not a monitored line";
        return;
    }
    emit m_Server.blfLineStateChanged(user->jid, event.blfState, event.callerName);
}

// The directory server's trouble holds from "ldapQueryFailed" to "ldapQueryFixed";
// the session hears of it when there is one.
void DirectoryDomain::carryOutLdapState(const WorldEvent &event)
{
    m_State.ldapQueryFailing = event.kind == WorldEvent::LdapQueryFailed;
    if (!m_State.requireSession(event))
        return;
    if (m_State.ldapQueryFailing)
        emit m_Server.ldapQueryFailed(event.networkError);
    else
        emit m_Server.ldapQueryFixed();
}

// What the session's directories and monitored lines report.
void DirectoryDomain::carryOutDirectoryNotice(const WorldEvent &event)
{
    switch (event.kind) {
    case WorldEvent::OutlookFeatureChange:
        emit m_Server.outlookFeatureChanged(event.available);
        break;
    case WorldEvent::BlfAvailable:
        emit m_Server.blfAvailable(event.available);
        break;
    default:
        break;
    }
}

} // namespace Sim
} // namespace Kelvo
