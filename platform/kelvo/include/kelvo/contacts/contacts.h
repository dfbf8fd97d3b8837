#pragma once

#include "kelvo/kelvo_export.h"
#include "kelvo/models/groups.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QVector>

#include <functional>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Models {
class ContactListModel;
}
namespace Contacts {

class IContact;
class IGroup;
class PresenceRequests;

// The signed-in user's contacts: the own contact (id 0) and the members of
// the personal groups, each with the presence the server reports. Owned by
// the session; filled from the server after the session opened.
class KELVO_EXPORT Contacts : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loaded)
public:
    // The flat lists getModel gives.
    enum ModelKind {
        // The user's contacts (not the own contact).
        ContactListKind = 3,
        // The pending requests of other users to see the user's availability,
        // the requesting contact under role 326.
        PresenceRequestsKind = 132,
        // The contacts that monitor a line (busy lamp field).
        BlfKind = 0x4000,
        // The executives the user may call for.
        ExecutivesKind = 0x8000,
        // Every contact whose presence is shown, the own contact included.
        PresenceKind = 0x10000
    };
    Q_ENUM(ModelKind)

    explicit Contacts(Link::ServerLink *link = nullptr, QObject *parent = nullptr);

    bool isLoaded() const { return m_Loaded; }
    // Null for an id nobody has.
    IContact *getContact(int id) const;
    IContact *ownContact() const { return getContact(0); }
    // By chat address, e-mail address or number (any case); null when none matches.
    IContact *findContactByAddress(const QString &address) const;
    // The first contact whose property key holds value; null when none does.
    IContact *findContactByProperty(int key, const QVariant &value) const;
    // The contact a SIP URI names: by its address, else by its user part as
    // an extension; null when none matches.
    IContact *findContactByUri(const QString &uri) const;
    // By address as above, else by extension number; the flags (directory
    // look-up, own contact included) are not served here and must be false.
    IContact *getContactWithExtension(const QString &address, bool searchDirectory,
                                      bool includeOwn) const;
    int count() const { return m_Contacts.size(); }
    // The groups and their members.
    Models::Groups *groups() const { return m_Groups; }
    // The list of one ModelKind, owned by the store and kept up to date; null for another kind.
    QAbstractItemModel *getModel(int kind);
    // A contact that belongs to no list (a typed number, a test call): the
    // caller owns it. id: -1 for such a contact.
    IContact *createContact(int id) const;

    // Asks the server for the contacts; loaded or loadFailed follows. Their
    // numbers are compared as read in region, the account's country (ISO
    // 3166 alpha-2; empty when the server names none).
    void load(const QString &ownJid, const QString &region);
    // Takes the furigana choice of the interface language; the contacts' names follow.
    virtual void updateFuriganaSelected();
    // Asks the server to remove the contact from the user's contacts; once it
    // did, the contact leaves its groups, contactRemoved follows and the
    // contact object is deleted later. The own contact is never removed.
    void removeContact(IContact *contact);
    // Makes a contact found elsewhere (a search, a call) one of the user's:
    // the store keeps a copy at once, the server is asked to add it (the copy
    // goes again when it refuses) and the copy reports contactAdded once the
    // server took it, when announce is set.
    void addContact(IContact *contact, bool subscribe, bool favorite, bool announce);
    // Asks the server to keep the fields of one of the user's contacts as
    // they are now (a contact card's edit); a refusal is logged.
    void saveContact(IContact *contact);
    // The user's own copy of contact: the contact itself when it is one of
    // the user's, else (byAddress) the one with its chat address, e-mail
    // address or a number; null when there is none.
    IContact *getStoredContact(IContact *contact, bool byAddress) const;
    // Ask the server to mark the contact a favourite, or to follow its
    // presence; the contact shows the change once the server took it.
    void setFavorite(IContact *contact, bool favorite);
    void subscribe(IContact *contact, bool subscribed);

    // The user's own groups, numbered from 1 in the order the server lists
    // them; null for a number no group has.
    IGroup *getGroup(int type) const;
    // The user's own groups in the order they are shown.
    QList<IGroup *> groupList() const;
    // The identifiers (types) of the user's groups that hold the contact.
    QList<int> groupIdsOf(const IContact *contact) const;
    // Ask the server to change a group's members or remove the group; the
    // groups model follows once the server took it.
    void addToGroup(IContact *contact, int type);
    void removeFromGroup(IContact *contact, int type);
    void removeGroup(int type);
    void renameGroup(int type, const QString &name);
    // Ask the server for a new group at the end of the list with the user's
    // contacts of those ids (others are left out); groupAdded follows once
    // the server took it.
    void addGroup(const QString &name, const QList<int> &memberIds);
    // to: "first", "up", "down" or "last"; the groups' positions follow once
    // the server took it.
    void moveGroup(int type, const QString &to);
    // Whether the user may not edit, remove or reorder the groups (the server says).
    bool isReadOnly() const { return m_ReadOnly; }
    // Whether a group at that position (IGroup::getPosition) is the first or
    // the last one shown.
    bool isFirstGroup(int position) const { return position == 0; }
    bool isLastGroup(int position) const;
    // The chat and presence connection is up: the own presence the server
    // keeps is delivered to the own contact (its initial presence) and
    // followed from then on.
    void setPresenceConnected(bool connected);
    // The own contact (identifier 0, without initial presence) exists from
    // the session's opening; the contact list keeps it.
    void createOwnContact(const QString &ownJid);

signals:
    void loaded();
    void loadFailed(int code, QString text);
    void contactRemoved(int id);
    void groupRemoved(int type);
    void groupAdded(Kelvo::Contacts::IGroup *group);
    // The names were made again for the furigana choice of the interface language.
    void furiganaSelectedChanged();
    // The server lets the user edit the groups again, or no longer.
    void readOnlyChanged(bool readOnly);

private:
    IContact *addContact(const QJsonObject &user, bool own);
    static QString keyOf(const IContact *contact);
    // The contacts of users, each the one the store has (brought up to date)
    // or a new one.
    QVector<IContact *> takeContacts(const QJsonArray &users);
    // The user's contacts as the server lists them.
    struct Listing
    {
        // The user's own entry.
        QJsonObject own;
        QJsonArray groups;
        QJsonArray favorites;
        // The monitored lines.
        QJsonArray blf;
        QJsonArray executives;
        bool readOnly = false;
    };
    void onLoaded(const Listing &listing);
    void updateContact(IContact *contact, const QJsonObject &user);
    void setOwnState(int state);
    void onPresenceChanged(const QString &jid, int state, const QString &text);
    void forget(IContact *contact);
    // Makes the contact findable by its addresses.
    void index(IContact *contact);
    // Sends a request of the catalogue about one of the user's contacts (its
    // directory id set in "contact" here); apply runs once the server took it
    // and the contact still exists.
    template<class Request>
    void changeContact(IContact *contact, Request request, std::function<void(IContact *)> apply);
    void changeMembership(IContact *contact, int type, bool member);
    IGroup *appendUserGroup(const QString &name);
    void showGroups();
    void refreshModels();
    bool belongsTo(const IContact *contact, int kind) const;
    // Sends request; apply runs once the server took it.
    template<class Request>
    void sendChange(const Request &request, std::function<void()> apply);

    QVector<IContact *> m_Contacts;
    QSet<const IContact *> m_Executives;
    QHash<int, Models::ContactListModel *> m_Models;
    QHash<QString, IContact *> m_ByAddress;
    Models::Groups *m_Groups;
    PresenceRequests *m_PresenceRequests;
    QVector<Models::Groups::Group> m_GroupList;
    // Parallel to m_GroupList; a removed group leaves a null.
    QVector<IGroup *> m_UserGroups;
    // The indexes into m_GroupList in the order the groups are shown.
    QVector<int> m_Order;
    bool m_ReadOnly = false;
    QString m_OwnJid;
    QString m_Region;
    // The own state the server reported; delivered while connected.
    int m_OwnState = 0;
    bool m_PresenceConnected = false;
    bool m_Loaded = false;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Contacts
} // namespace Kelvo
