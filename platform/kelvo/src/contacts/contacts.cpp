/*
 * Keeps the user's contacts and groups and edits them through the server. A contact's id is its
 * index in m_Contacts, with the user at 0; a group's number is its index plus one in both
 * m_UserGroups and m_GroupList. Removal leaves a gap, so these numbers stay valid until the next
 * load, which rebuilds the lists. m_Order holds the display order of the groups. Edits of stored
 * entries apply after a good reply, while a new contact is stored first and taken back if refused.
 * refreshModels and showGroups then bring the models up to date.
 */
#include "kelvo/contacts/contacts.h"

#include "contact_fields.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/contacts/i_group.h"
#include "kelvo/models/contact_list_model.h"
#include "kelvo/models/groups.h"
#include "kelvo/presence/presence_data.h"
#include "kelvo/utils/phone_number_parser.h"
#include "kelvo/utils/sip_uri_parser.h"
#include "link/requests.h"
#include "link/server_link.h"
#include "presence_requests.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>
#include <QtGui/QPixmap>

#include <algorithm>

namespace Kelvo {
namespace Contacts {

Contacts::Contacts(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Groups(new Models::Groups(this))
    , m_PresenceRequests(new PresenceRequests(link, this))
    , m_Link(link)
{
    if (Link::ServerLink *server = m_Link) {
        connect(server, &Link::ServerLink::presenceChanged, this, &Contacts::onPresenceChanged);
        connect(server, &Link::ServerLink::vyzioMeetingsChanged, this,
                [this](bool enabled, const QString &url) {
                    // The signal can arrive before the user's own contact exists; onLoaded sets
                    // the meeting data from the listing as well.
                    if (IContact *own = ownContact())
                        own->setVyzioMeetings(enabled, url);
                });
    }
}

// Returns null for an id out of range and also for the gap a removed contact left, so callers must
// check the result.
IContact *Contacts::getContact(int id) const
{
    return id >= 0 && id < m_Contacts.size() ? m_Contacts.at(id) : nullptr;
}

QAbstractItemModel *Contacts::getModel(int kind)
{
    if (kind == PresenceRequestsKind)
        return m_PresenceRequests;
    // Unknown kinds are turned away before m_Models[kind], which would otherwise create an empty
    // entry that refreshModels then dereferences.
    if (kind != ContactListKind && kind != BlfKind && kind != ExecutivesKind
        && kind != PresenceKind) {
        LOG_WARNING << "No contact list of kind " << kind;
        return nullptr;
    }
    // A reference to the map's own slot: assigning the new model below stores it, and later calls
    // for this kind get the same model.
    Models::ContactListModel *&model = m_Models[kind];
    if (!model) {
        model = new Models::ContactListModel(this);
        refreshModels();
    }
    return model;
}

// The new contact is not put into the list, whatever its id; getStoredContact does not take it for
// a stored one, and addContact makes a copy of it.
IContact *Contacts::createContact(int id) const
{
    return new IContact(id);
}

// Rebuilds the members of each model requested so far, so it must follow any change to the
// contacts, the executives or the properties that belongsTo reads.
void Contacts::refreshModels()
{
    for (auto it = m_Models.cbegin(); it != m_Models.cend(); ++it) {
        QVector<IContact *> members;
        for (IContact *contact : qAsConst(m_Contacts)) {
            if (contact && belongsTo(contact, it.key()))
                members.append(contact);
        }
        it.value()->setContacts(members);
    }
}

bool Contacts::belongsTo(const IContact *contact, int kind) const
{
    switch (kind) {
    case ContactListKind:
        // Id 0 is the user, who is left out of the contact list but does belong to PresenceKind.
        return contact->getId() != 0;
    case BlfKind:
        return !contact->getPropertyValue(Properties::BlfAddress).toString().isEmpty();
    case ExecutivesKind:
        return m_Executives.contains(contact);
    case PresenceKind:
        return true;
    default:
        return false;
    }
}

// The key must be formed as in index(), with the same region, or a stored number is not found.
IContact *Contacts::findContactByAddress(const QString &address) const
{
    return m_ByAddress.value(Utils::PhoneNumberParser::addressKey(address, m_Region));
}

// Goes through the contacts by ascending id and returns the first match. The user's own contact is
// searched too.
IContact *Contacts::findContactByProperty(int key, const QVariant &value) const
{
    const auto it
        = std::find_if(m_Contacts.cbegin(), m_Contacts.cend(), [key, &value](IContact *c) {
              return c && c->getPropertyValue(Properties::Key(key)) == value;
          });
    return it == m_Contacts.cend() ? nullptr : *it;
}

IContact *Contacts::findContactByUri(const QString &uri) const
{
    const QString matchable = Utils::SipUriParser::matchableUri(uri);
    if (matchable.isEmpty())
        return nullptr;
    // What follows the scheme is tried as an address first. If nobody has it, the user name alone,
    // such as 204, is tried as an extension.
    if (IContact *contact = findContactByAddress(matchable.mid(matchable.indexOf(':') + 1)))
        return contact;
    return getContactWithExtension(Utils::SipUriParser::userName(uri), false, false);
}

IContact *Contacts::getContactWithExtension(const QString &address, bool searchDirectory,
                                            bool includeOwn) const
{
    if (searchDirectory || includeOwn)
        LOG_WARNING << "getContactWithExtension: only the contact list is searched";
    // No address names nobody, not the first contact without an extension.
    if (address.trimmed().isEmpty())
        return nullptr;
    if (IContact *contact = findContactByAddress(address))
        return contact;
    // Extensions are not in the address index, so they are searched one by one and compared as
    // exact text.
    const auto it = std::find_if(m_Contacts.cbegin(), m_Contacts.cend(), [&address](IContact *c) {
        return c && c->getPropertyValue(Properties::ExtensionNumber).toString() == address;
    });
    return it == m_Contacts.cend() ? nullptr : *it;
}

void Contacts::load(const QString &ownJid, const QString &region)
{
    // Stored before the request, because onLoaded needs both: the address if the listing has no
    // entry for the user, the region for the keys of the address index.
    m_OwnJid = ownJid;
    m_Region = region;
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Contacts not loaded: no server";
        emit loadFailed(Link::ServerLink::NotServed, QStringLiteral("No server"));
        return;
    }
    server->send(this, Link::Requests::FetchContacts{},
                 [this](const Link::Requests::FetchContacts::Reply &reply) {
                     if (reply.ok()) {
                         onLoaded({reply.own(), reply.groups(), reply.favorites(), reply.blf(),
                                   reply.executives(), reply.readOnly()});
                         return;
                     }
                     LOG_ERROR << "Contacts not loaded: " << reply.code() << " "
                               << reply.errorText();
                     emit loadFailed(reply.code(), reply.errorText());
                 });
}

void Contacts::onLoaded(const Listing &listing)
{
    // The user's own contact is taken out before the others are deleted, so pointers to it survive
    // a reload.
    IContact *ownContact = m_Contacts.isEmpty() ? nullptr : m_Contacts.takeFirst();
    qDeleteAll(m_Contacts);
    m_Contacts.clear();
    // The entries lead to contacts just deleted. They must be gone before the lookups below, which
    // decide whether a contact is created.
    m_ByAddress.clear();
    QJsonObject own = listing.own;
    if (own.isEmpty())
        own.insert(QStringLiteral("jid"), m_OwnJid);
    if (ownContact) {
        // Appended to the empty list first, so that the own contact is at index 0 again, matching
        // its id.
        m_Contacts.append(ownContact);
        updateContact(ownContact, own);
        if (Presence::PresenceData *presence = ownContact->getPresence())
            presence->setAlertingOptions(
                own.value(QStringLiteral("alertMeFirstEnabled")).toBool(),
                own.value(QStringLiteral("numberOfRingsForAlertingRangeMax")).toInt());
        setOwnState(own.value(QStringLiteral("presence")).toInt());
    } else {
        // On a first load the list is empty, so addContact gives the user id 0.
        ownContact = addContact(own, true);
    }
    const QJsonObject vyzio = own.value(QStringLiteral("vyzioMeetings")).toObject();
    if (ownContact)
        ownContact->setVyzioMeetings(vyzio.value(QStringLiteral("enabled")).toBool(),
                                     vyzio.value(QStringLiteral("personalRoomUrl")).toString());
    QVector<Models::Groups::Group> groups;
    for (const QJsonValue &groupValue : listing.groups) {
        const QJsonObject group = groupValue.toObject();
        Models::Groups::Group model{group.value(QStringLiteral("name")).toString(), {}};
        for (const QJsonValue &member : group.value(QStringLiteral("members")).toArray()) {
            const QJsonObject user = member.toObject();
            // Someone in two groups is one contact: the first group creates and indexes it, the
            // second finds it by its address.
            IContact *contact = findContactByAddress(user.value(QStringLiteral("jid")).toString());
            model.members.append(contact ? contact : addContact(user, false));
        }
        groups.append(model);
    }
    // Favourites, monitored lines and executives need not be in a group.
    takeContacts(listing.favorites);
    // No call is on a monitored line of the simulated world: each one is idle.
    for (IContact *line : takeContacts(listing.blf))
        line->setBlfState(IContact::BlfAvailable);
    m_Executives.clear();
    for (const IContact *executive : takeContacts(listing.executives))
        m_Executives.insert(executive);
    m_GroupList = groups;
    qDeleteAll(m_UserGroups);
    // Emptied before the new groups are appended, because appendUserGroup numbers them by the size
    // of this list and must start at 1 again.
    m_UserGroups.clear();
    for (const Models::Groups::Group &group : groups)
        appendUserGroup(group.name);
    m_Order.clear();
    // At first the display order is that of the listing: three groups give 0, 1, 2.
    for (int index = 0; index < groups.size(); ++index)
        m_Order.append(index);
    const bool readOnly = listing.readOnly;
    if (readOnly != m_ReadOnly) {
        m_ReadOnly = readOnly;
        emit readOnlyChanged(readOnly);
    }
    m_Groups->setGroups(groups);
    refreshModels();
    m_Loaded = true;
    // The user's own contact is not counted.
    LOG_INFO << "Contacts loaded: " << m_Contacts.size() - 1 << " in " << groups.size()
             << " groups";
    // Emitted last, when the lists, the groups and the models are filled.
    emit loaded();
}

// The contact stays in the lists until the server has agreed; a refusal leaves it untouched.
void Contacts::removeContact(IContact *contact)
{
    changeContact(contact, Link::Requests::RemoveContact{},
                  [this](IContact *removed) { forget(removed); });
}

// Stores a copy of the given contact and shows it at once, then asks the server. If there is no
// server or it refuses, forget takes the copy out again.
void Contacts::addContact(IContact *contact, bool subscribe, bool favorite, bool announce)
{
    // Compares by address too, so another object with the number of a stored contact is refused.
    if (!contact || getStoredContact(contact, true)) {
        LOG_WARNING << "Contact not added: none, or one of the user's already";
        return;
    }
    const QString key = keyOf(contact);
    if (key.isEmpty()) {
        LOG_WARNING << "Contact not added: no directory id, chat address or number";
        return;
    }
    // The id is the index the contact is about to get. Gaps are not filled again, so an id does
    // not pass to another contact before a reload.
    auto *stored = new IContact(m_Contacts.size(), this);
    stored->updateProperties(contact->getProperties());
    stored->setPresence(contact->getPresence());
    stored->setSubscribed(subscribe);
    stored->setFavorite(favorite);
    m_Contacts.append(stored);
    index(stored);
    refreshModels();
    // A reload can delete the contact before the reply comes; the guard is null then and the reply
    // is ignored.
    QPointer<IContact> guarded(stored);
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Contact not added: no server";
        forget(stored);
        return;
    }
    server->send(this, Link::Requests::AddContact{key, contactFieldsOf(stored->getProperties())},
                 [this, guarded, announce](const Link::Requests::AddContact::Reply &reply) {
                     if (!guarded)
                         return;
                     if (!reply.ok()) {
                         LOG_ERROR << "Contact not added: " << reply.code() << " "
                                   << reply.errorText();
                         forget(guarded);
                         return;
                     }
                     // The signal comes from the stored copy, not from the object the caller
                     // passed in.
                     if (announce)
                         emit guarded->contactAdded();
                 });
}

// The server's name of a contact: its directory id, else its chat address,
// else its first number (a number the user dialled).
QString Contacts::keyOf(const IContact *contact)
{
    for (const QString &key :
         {contact->getPropertyValue(Properties::QuillonUid).toString(), contact->jid(),
          contact->workPhone(), contact->mobilePhone(), contact->homePhone()}) {
        if (!key.isEmpty())
            return key;
    }
    return QString();
}

// Sends the properties as they stand now. The empty key in the request is filled in by
// changeContact, and a good reply is merely logged, as the contact already has the new values.
void Contacts::saveContact(IContact *contact)
{
    changeContact(
        contact,
        Link::Requests::UpdateContact{QString(), contactFieldsOf(contact->getProperties())},
        [](IContact *saved) { LOG_INFO << "Contact " << saved->getId() << " saved"; });
}

IContact *Contacts::getStoredContact(IContact *contact, bool byAddress) const
{
    if (!contact)
        return nullptr;
    // The very same object must be at that id: an unsaved contact that happens to have id 3 is not
    // the stored contact 3.
    if (getContact(contact->getId()) == contact)
        return contact;
    if (!byAddress)
        return nullptr;
    // The first address that leads to a stored contact decides, starting with the chat address.
    for (const QString &address :
         {contact->jid(), contact->email(), contact->workPhone(), contact->mobilePhone()}) {
        if (IContact *stored = address.isEmpty() ? nullptr : findContactByAddress(address))
            return stored;
    }
    return nullptr;
}

// The flag on the contact follows the server's agreement, so a refused change does not show.
void Contacts::setFavorite(IContact *contact, bool favorite)
{
    changeContact(contact, Link::Requests::SetFavorite{QString(), favorite},
                  [favorite](IContact *changed) { changed->setFavorite(favorite); });
}

void Contacts::subscribe(IContact *contact, bool subscribed)
{
    changeContact(contact, Link::Requests::Subscribe{QString(), subscribed},
                  [subscribed](IContact *changed) { changed->setSubscribed(subscribed); });
}

// The common path for edits of one contact. Request needs a contact member for the key and a
// wireName for the log; apply runs after a good reply if the contact still exists.
template<class Request>
void Contacts::changeContact(IContact *contact, Request request,
                             std::function<void(IContact *)> apply)
{
    // Refuses null, the user's own contact and objects that are not in the list, since the steps
    // in apply count on a stored contact.
    if (!contact || contact->getId() == 0 || getContact(contact->getId()) != contact) {
        LOG_WARNING << "Contact not changed (" << Request::wireName
                    << "): not one of the user's contacts";
        return;
    }
    request.contact = keyOf(contact);
    QPointer<IContact> guarded(contact);
    sendChange(request, [guarded, apply] {
        if (guarded)
            apply(guarded);
    });
}

// Runs apply only after a good reply; without a server or on a refusal the local lists stay as
// they are. apply must itself check what may have changed in the meantime.
template<class Request>
void Contacts::sendChange(const Request &request, std::function<void()> apply)
{
    const char *name = Request::wireName;
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Contacts not changed (" << name << "): no server";
        return;
    }
    server->send(this, request, [name, apply](const typename Request::Reply &reply) {
        if (!reply.ok()) {
            LOG_ERROR << "Contacts not changed (" << name << "): " << reply.code() << " "
                      << reply.errorText();
            return;
        }
        apply();
    });
}

// Removed groups keep their place in the lists, so that numbers stay, but are not shown.
void Contacts::showGroups()
{
    QVector<Models::Groups::Group> shown;
    for (int index : qAsConst(m_Order)) {
        if (IGroup *group = m_UserGroups.value(index)) {
            // The position counts shown groups only: with order 2, 0, 1 and group index 0 removed,
            // index 2 gets position 0 and index 1 gets position 1.
            group->setPosition(shown.size());
            shown.append(m_GroupList.at(index));
        }
    }
    m_Groups->setGroups(shown);
}

// Positions count from 0 without the gaps, so of three groups with one removed the last is at 1.
bool Contacts::isLastGroup(int position) const
{
    const int shown = int(std::count_if(m_UserGroups.begin(), m_UserGroups.end(),
                                        [](const IGroup *group) { return group; }));
    return position == shown - 1;
}

// The server moves the group among the groups it still has, as the list shows them.
void Contacts::moveGroup(int type, const QString &to)
{
    IGroup *group = getGroup(type);
    if (!group) {
        LOG_WARNING << "Group not moved: no group " << type;
        return;
    }
    sendChange(Link::Requests::MoveGroup{group->getName(), to}, [this, type, to] {
        // The group may have been removed while the request was under way.
        if (!getGroup(type))
            return;
        // Gaps are dropped from the order first, so that a step up or down passes a group the user
        // can see and not a removed one.
        QVector<int> order;
        for (int index : qAsConst(m_Order)) {
            if (m_UserGroups.value(index))
                order.append(index);
        }
        const int from = order.indexOf(type - 1);
        const int last = order.size() - 1;
        // With order 2, 0, 1, group number 1 has index 0 and is at place 1: "up" gives 0, 2, 1 and
        // "down" gives 2, 1, 0. qMax and qMin keep the first and last group in place, and a text
        // other than the three named counts as down.
        const int place = to == QLatin1String("first") ? 0
            : to == QLatin1String("last")              ? last
            : to == QLatin1String("up")                ? qMax(0, from - 1)
                                                       : qMin(last, from + 1);
        order.move(from, place);
        m_Order = order;
        showGroups();
    });
}

// The next group number; the group edits itself through the store.
IGroup *Contacts::appendUserGroup(const QString &name)
{
    auto *userGroup = new IGroup(m_UserGroups.size() + 1, name, this);
    // Captured by value in the handlers below. This works because a group's number does not change
    // while the group exists.
    const int type = userGroup->getType();
    connect(userGroup, &IGroup::renameRequested, this,
            [this, type](const QString &newName) { renameGroup(type, newName); });
    connect(userGroup, &IGroup::moveRequested, this,
            [this, type](const QString &to) { moveGroup(type, to); });
    userGroup->setPosition(m_UserGroups.size());
    m_UserGroups.append(userGroup);
    return userGroup;
}

void Contacts::addGroup(const QString &name, const QList<int> &memberIds)
{
    QVector<QPointer<IContact>> members;
    QJsonArray uids;
    for (int id : memberIds) {
        // Id 0 is the user, who cannot be a member. Ids that name nobody are left out, and the
        // group is still made with the rest.
        IContact *member = id > 0 ? getContact(id) : nullptr;
        if (!member) {
            LOG_WARNING << "Group " << name << " made without " << id
                        << ": not one of the user's contacts";
            continue;
        }
        members.append(member);
        uids.append(member->getPropertyValue(Properties::QuillonUid).toString());
    }
    sendChange(Link::Requests::AddGroup{name, uids}, [this, name, members] {
        // The three lists must grow together: the index put into m_Order has to be the one
        // appendUserGroup fills in m_UserGroups next.
        m_GroupList.append({name, members});
        m_Order.append(m_GroupList.size() - 1);
        IGroup *added = appendUserGroup(name);
        showGroups();
        // Follows showGroups, so the new group has its final position when slots look at it.
        emit groupAdded(added);
    });
}

// Numbers start at 1. A number out of range or that of a removed group gives null.
IGroup *Contacts::getGroup(int type) const
{
    return type >= 1 && type <= m_UserGroups.size() ? m_UserGroups.at(type - 1) : nullptr;
}

// The groups in display order, without the gaps of removed ones.
QList<IGroup *> Contacts::groupList() const
{
    QList<IGroup *> groups;
    for (int index : m_Order) {
        if (index >= 0 && index < m_UserGroups.size() && m_UserGroups.at(index))
            groups.append(m_UserGroups.at(index));
    }
    return groups;
}

QList<int> Contacts::groupIdsOf(const IContact *contact) const
{
    QList<int> ids;
    for (int index = 0; index < m_GroupList.size(); ++index) {
        const IGroup *group = index < m_UserGroups.size() ? m_UserGroups.at(index) : nullptr;
        if (!group || !contact)
            continue;
        for (const QPointer<IContact> &member : m_GroupList.at(index).members) {
            // Stops at the first match, so a group's id appears once even if it lists the contact
            // twice. The ids follow the group numbers, not the display order.
            if (member == contact) {
                ids.append(group->getId());
                break;
            }
        }
    }
    return ids;
}

void Contacts::addToGroup(IContact *contact, int type)
{
    changeMembership(contact, type, true);
}

void Contacts::removeFromGroup(IContact *contact, int type)
{
    changeMembership(contact, type, false);
}

// Both directions share one apply step; only the request differs. The server gets the group's
// name, while the local lists use its number.
void Contacts::changeMembership(IContact *contact, int type, bool member)
{
    const IGroup *group = getGroup(type);
    if (!group) {
        LOG_WARNING << "Group membership not changed: no group " << type;
        return;
    }
    auto apply = [this, type, member](IContact *changed) {
        if (!getGroup(type))
            return;
        auto &members = m_GroupList[type - 1].members;
        // Taken out first in either case, so adding someone who is already a member moves them to
        // the end instead of listing them twice.
        members.removeAll(changed);
        if (member)
            members.append(changed);
        showGroups();
        emit changed->groupIdsChanged();
    };
    if (member)
        changeContact(contact, Link::Requests::AddToGroup{QString(), group->getName()}, apply);
    else
        changeContact(contact, Link::Requests::RemoveFromGroup{QString(), group->getName()}, apply);
}

void Contacts::removeGroup(int type)
{
    IGroup *group = getGroup(type);
    if (!group) {
        LOG_WARNING << "Group not removed: no group " << type;
        return;
    }
    sendChange(Link::Requests::RemoveGroup{group->getName()}, [this, type] {
        IGroup *removed = getGroup(type);
        if (!removed)
            return;
        // The place is emptied, not erased: after group 2 of three is removed, group 3 is still
        // number 3 and its handlers still reach it.
        m_UserGroups[type - 1] = nullptr;
        m_GroupList[type - 1].members.clear();
        showGroups();
        emit groupRemoved(type);
        // Deleted later from the event loop, so slots of groupRemoved that still hold the pointer
        // can finish their work.
        removed->deleteLater();
    });
}

void Contacts::renameGroup(int type, const QString &name)
{
    IGroup *group = getGroup(type);
    if (!group || name.trimmed().isEmpty()) {
        LOG_WARNING << "Group not renamed: no group " << type << " or no name";
        return;
    }
    // The request needs the old name to say which group is meant, so the local name changes only
    // in the reply.
    sendChange(Link::Requests::RenameGroup{group->getName(), name}, [this, type, name] {
        IGroup *renamed = getGroup(type);
        if (!renamed)
            return;
        // The name is kept twice, in the model's data and in the group object, and both must
        // change before showGroups.
        m_GroupList[type - 1].name = name;
        renamed->applyName(name);
        showGroups();
    });
}

// The identifiers of the other contacts stay: the removed one leaves a gap.
void Contacts::forget(IContact *contact)
{
    const int id = contact->getId();
    m_Contacts[id] = nullptr;
    m_Executives.remove(contact);
    // One contact can have several keys in the index. erase returns the next entry, so the loop
    // advances itself only where nothing was erased.
    for (auto it = m_ByAddress.begin(); it != m_ByAddress.end();)
        it = it.value() == contact ? m_ByAddress.erase(it) : std::next(it);
    for (Models::Groups::Group &group : m_GroupList)
        group.members.removeAll(contact);
    showGroups();
    refreshModels();
    LOG_INFO << "Contact removed: " << id;
    // By now getContact(id) gives null, so listeners can rely on the id alone; the object itself
    // lives until the event loop deletes it.
    emit contactRemoved(id);
    contact->deleteLater();
}

// Gives the user a contact before the list is loaded. onLoaded later keeps this object and fills
// it in; a second call does not make another.
void Contacts::createOwnContact(const QString &ownJid)
{
    m_OwnJid = ownJid;
    if (m_Contacts.isEmpty())
        addContact({{QStringLiteral("jid"), ownJid}}, true);
}

namespace {

// The directory's picture of a contact becomes its presence avatar, asked
// for by the contact's identifier; an unreadable file is logged and left out.
void applyPicture(IContact *contact, const QString &file)
{
    Presence::PresenceData *presence = contact->getPresence();
    // A contact that has an avatar keeps it, so the file is not read again at each update.
    if (file.isEmpty() || !presence || !presence->getAvatarId().isEmpty())
        return;
    const QPixmap picture(file);
    if (picture.isNull()) {
        LOG_WARNING << "Picture of contact " << contact->getId() << " not readable: " << file;
        return;
    }
    presence->setAvatar(picture, QStringLiteral("image://avatars/%1").arg(contact->getId()));
}

} // namespace

// The contact's fields and the addresses it is found by.
void Contacts::updateContact(IContact *contact, const QJsonObject &user)
{
    // Empty fields are not among the properties, so a listing without a phone number leaves the
    // one the contact has.
    const QHash<int, QVariant> properties = contactPropertiesOf(user);
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        contact->setPropertyValue(Properties::Key(it.key()), it.value());
    // Follows the property changes, because index reads the addresses from the contact.
    index(contact);
    applyPicture(contact, user.value(QStringLiteral("picture")).toString());
}

void Contacts::index(IContact *contact)
{
    for (const QString &address :
         {contact->jid(), contact->email(), contact->workPhone(), contact->mobilePhone()}) {
        // insert replaces an earlier entry, so an address shared by two contacts leads to the one
        // indexed last.
        if (!address.isEmpty())
            m_ByAddress.insert(Utils::PhoneNumberParser::addressKey(address, m_Region), contact);
    }
}

void Contacts::setOwnState(int state)
{
    // Remembered even while presence is not connected, so that setPresenceConnected can apply it
    // later.
    m_OwnState = state;
    IContact *own = getContact(0);
    if (m_PresenceConnected && own && own->getPresence())
        own->getPresence()->setInternalPresence(state);
}

IContact *Contacts::addContact(const QJsonObject &user, bool own)
{
    // The id equals the index only because the append below is the next change to the list;
    // nothing may be added in between.
    auto *contact = new IContact(m_Contacts.size(), this);
    const QString jid = user.value(QStringLiteral("jid")).toString();
    contact->setPropertyValue(Properties::Jid, jid);
    auto *presence = new Presence::PresenceData(jid, own, contact, m_Link);
    const int state = user.value(QStringLiteral("presence")).toInt();
    if (own)
        m_OwnState = state;
    // The user's own state waits for the presence connection, while the states of others are shown
    // at once.
    if (!own || m_PresenceConnected)
        presence->setInternalPresence(state);
    if (own)
        presence->setAlertingOptions(
            user.value(QStringLiteral("alertMeFirstEnabled")).toBool(),
            user.value(QStringLiteral("numberOfRingsForAlertingRangeMax")).toInt());
    if (!own) {
        presence->setStatusText(user.value(QStringLiteral("statusText")).toString());
        contact->setFavorite(user.value(QStringLiteral("favorite")).toBool());
        // A missing field counts as subscribed.
        contact->setSubscribed(user.value(QStringLiteral("subscribed")).toBool(true));
    }
    // Must come before updateContact, which puts the picture on the contact's presence and skips
    // it if there is none.
    contact->setPresence(presence);
    m_Contacts.append(contact);
    updateContact(contact, user);
    return contact;
}

// Known contacts are updated and unknown ones added, so a favourite who is also in a group stays
// one object. The result has one entry per user, in the order given.
QVector<IContact *> Contacts::takeContacts(const QJsonArray &users)
{
    QVector<IContact *> contacts;
    for (const QJsonValue &value : users) {
        const QJsonObject user = value.toObject();
        IContact *contact = findContactByAddress(user.value(QStringLiteral("jid")).toString());
        if (contact)
            updateContact(contact, user);
        else
            contact = addContact(user, false);
        contacts.append(contact);
    }
    return contacts;
}

void Contacts::onPresenceChanged(const QString &jid, int state, const QString &text)
{
    IContact *contact = findContactByAddress(jid);
    if (!contact || !contact->getPresence())
        return;
    // The user's own state goes through setOwnState, which remembers it and holds it back while
    // presence is not connected; the text is not used.
    if (contact->getId() == 0) {
        setOwnState(state);
        return;
    }
    contact->getPresence()->setInternalPresence(state);
    if (contact->getId() != 0)
        contact->getPresence()->setStatusText(text);
}

void Contacts::setPresenceConnected(bool connected)
{
    m_PresenceConnected = connected;
    // On connecting, this applies the state remembered so far. On disconnecting it changes
    // nothing, as setOwnState then leaves the presence alone.
    setOwnState(m_OwnState);
}

void Contacts::updateFuriganaSelected()
{
    // The shared setting is renewed first, so that slots of modified() already work with the new
    // one.
    IContact::updateFuriganaSelected();
    for (IContact *contact : qAsConst(m_Contacts)) {
        if (contact)
            emit contact->modified();
    }
    emit furiganaSelectedChanged();
}

} // namespace Contacts
} // namespace Kelvo
