#pragma once

#include "kelvo/actions/source.h"
#include "kelvo/contacts/properties.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Presence {
class PresenceData;
}

namespace Contacts {

// A contact as lists, cards and menus show it: numbered properties, its
// presence and, for a monitored line, its busy-lamp-field state. Identifier 0
// is the user's own contact. As an action source (type 6) it offers what a
// selection of this one contact offers; every change of the contact may
// change that (actionsChanged follows modified).
class KELVO_EXPORT IContact : public Actions::Source
{
    Q_OBJECT
    Q_PROPERTY(int id READ getId CONSTANT)
    // The name views show: a contact known only by a number reads as that number.
    Q_PROPERTY(QString name READ getCallDisplayName NOTIFY modified)
    // The fields a contact card edits, each one numbered property.
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName NOTIFY modified)
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY modified)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY modified)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY modified)
    Q_PROPERTY(QString department READ department WRITE setDepartment NOTIFY modified)
    Q_PROPERTY(
        QString extensionNumber READ extensionNumber WRITE setExtensionNumber NOTIFY modified)
    // The same number, by the name the contact selection views use.
    Q_PROPERTY(QString extension READ extensionNumber NOTIFY modified)
    Q_PROPERTY(QString jid READ jid WRITE setJid NOTIFY modified)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY modified)
    Q_PROPERTY(QString workPhone READ workPhone WRITE setWorkPhone NOTIFY modified)
    Q_PROPERTY(QString homePhone READ homePhone WRITE setHomePhone NOTIFY modified)
    Q_PROPERTY(QString mobilePhone READ mobilePhone WRITE setMobilePhone NOTIFY modified)
    Q_PROPERTY(QString webAddress READ webAddress WRITE setWebAddress NOTIFY modified)
    Q_PROPERTY(QString callAddress READ callAddress NOTIFY modified)
    Q_PROPERTY(bool favourite READ isFavorite NOTIFY modified)
    Q_PROPERTY(QString myRoomConfNumber READ myRoomConfNumber NOTIFY modified)
    Q_PROPERTY(QString myRoomConfHostPin READ myRoomConfHostPin NOTIFY modified)
    Q_PROPERTY(QString myRoomConfPin1 READ myRoomConfPin1 NOTIFY modified)
    Q_PROPERTY(QString myRoomConfPin2 READ myRoomConfPin2 NOTIFY modified)
    Q_PROPERTY(bool isAnonymous READ isAnonymous NOTIFY modified)
    Q_PROPERTY(bool isTemporary READ isTemporary NOTIFY modified)
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY modified)
    Q_PROPERTY(bool isSearchResult READ isSearchResult NOTIFY modified)
    Q_PROPERTY(bool useVyzioMeetingPlatform READ useVyzioMeetingPlatform NOTIFY
                   useVyzioMeetingPlatformChanged)
    Q_PROPERTY(QString vyzioMyPersonalRoomUrl READ vyzioMyPersonalRoomUrl NOTIFY
                   vyzioMyPersonalRoomUrlChanged)
    Q_PROPERTY(Kelvo::Presence::PresenceData *presence READ getPresence NOTIFY presenceChanged)
    Q_PROPERTY(Kelvo::Contacts::IContact::BlfState blfState READ getBlfState NOTIFY blfStateChanged)
public:
    enum BlfState {
        BlfUnknown = 0,
        BlfOffline = 1,
        BlfAvailable = 2,
        // The monitored line rings.
        BlfIncomingCall = 3,
        BlfOutgoingCall = 4,
        BlfBusyInCall = 5
    };
    Q_ENUM(BlfState)

    enum Kind { Regular = 0, Anonymous = 1, Temporary = 2, Guest = 4 };
    Q_DECLARE_FLAGS(Kinds, Kind)

    explicit IContact(int id, QObject *parent = nullptr);

    // The contact's own actions: being marked a favourite or no longer, and
    // deletion, for one of the user's contacts (not the own contact, not a
    // typed number); following its presence, or no longer, with a chat
    // address; the calls to its first number (one sub action per number) and
    // copying that number; opening its web address.
    QList<Actions::ActionData> getActions() const override;
    int getSourceType() const override;

    int getId() const { return m_Id; }
    QVariant getPropertyValue(Properties::Key key) const { return m_Properties.value(key); }
    void setPropertyValue(Properties::Key key, const QVariant &value);
    QHash<int, QVariant> getProperties() const { return m_Properties; }
    // Takes over the given properties (by Properties::Key), keeping the others.
    void updateProperties(const QHash<int, QVariant> &properties);
    // Replaces the properties; refused (false) for none at all. The
    // attributes are the library's own and not kept here.
    bool setProperties(const QHash<int, QVariant> &properties,
                       const QHash<int, QVariant> &attributes);
    // A contact a directory search found, with the text it was found by.
    bool isSearchResult() const { return m_SearchResult; }
    void setSearchResult(bool searchResult);
    QString getSearchText() const { return m_SearchText; }
    void setSearchText(const QString &text) { m_SearchText = text; }
    // A contact made for a typed or dialled number (its work phone, property 20), in no list.
    bool isAdHoc() const { return m_AdHoc; }
    void setAdHoc(bool adHoc) { m_AdHoc = adHoc; }
    // Whether the contact's presence is asked for (off for the entries of a large directory).
    bool fetchesPresence() const { return m_FetchPresence; }
    void setFetchPresence(bool fetch) { m_FetchPresence = fetch; }
    // Whether the directory can complete the contact: not for anonymous
    // callers and guests.
    bool canBeSynchronized() const { return !isAnonymous() && !isGuest(); }

    // The display name property, else first and last name, else the IM address.
    QString getDisplayName() const;
    // The name a call shows: the display name, else the contact's first
    // number (a contact known only by a number reads as that number).
    QString getCallDisplayName() const;
    // A contact the library made for a number outside the directory and the contacts.
    bool isCallOnly() const { return m_CallOnly; }
    // Whether a call may give the contact its caller's name: only contacts
    // the library made for a call or a guest, never the user's own.
    bool canBeRenamed() const { return isTemporary() || isCallOnly(); }
    void setName(const QString &name) { setPropertyValue(Properties::DisplayName, name); }
    void setCallOnly(bool callOnly) { m_CallOnly = callOnly; }
    // The text lists order the contact by: last and first name, else the display name.
    QString getSortingName() const;
    QString displayName() const { return text(Properties::DisplayName); }
    QString firstName() const { return text(Properties::FirstName); }
    QString lastName() const { return text(Properties::LastName); }
    QString title() const { return text(Properties::Title); }
    QString department() const { return text(Properties::Department); }
    QString extensionNumber() const { return text(Properties::ExtensionNumber); }
    void setDisplayName(const QString &value) { setPropertyValue(Properties::DisplayName, value); }
    void setFirstName(const QString &value) { setPropertyValue(Properties::FirstName, value); }
    void setLastName(const QString &value) { setPropertyValue(Properties::LastName, value); }
    void setTitle(const QString &value) { setPropertyValue(Properties::Title, value); }
    void setDepartment(const QString &value) { setPropertyValue(Properties::Department, value); }
    void setExtensionNumber(const QString &value)
    {
        setPropertyValue(Properties::ExtensionNumber, value);
    }
    void setJid(const QString &value) { setPropertyValue(Properties::Jid, value); }
    void setEmail(const QString &value) { setPropertyValue(Properties::Email, value); }
    void setWorkPhone(const QString &value) { setPropertyValue(Properties::WorkPhone, value); }
    void setHomePhone(const QString &value) { setPropertyValue(Properties::HomePhone, value); }
    void setMobilePhone(const QString &value) { setPropertyValue(Properties::MobilePhone, value); }
    void setWebAddress(const QString &value) { setPropertyValue(Properties::WebAddress, value); }
    QString jid() const { return text(Properties::Jid); }
    QString email() const { return text(Properties::Email); }
    QString workPhone() const { return text(Properties::WorkPhone); }
    QString homePhone() const { return text(Properties::HomePhone); }
    QString mobilePhone() const { return text(Properties::MobilePhone); }
    QString webAddress() const { return text(Properties::WebAddress); }
    // The number a call to the contact dials: its first number of work,
    // mobile, home, extension, pager and room dial-in; its property key, or
    // Properties::Invalid without any.
    Properties::Key callNumberType() const;
    QString callAddress() const;
    QString myRoomConfNumber() const { return text(Properties::ConferenceNumber); }
    // A room's PINs: the moderator's, the conference id and the security PIN.
    QString myRoomConfHostPin() const { return text(Properties::ConferenceHostPin); }
    QString myRoomConfPin1() const { return text(Properties::ConferenceId); }
    QString myRoomConfPin2() const { return text(Properties::SecurityPin); }

    bool isAnonymous() const { return m_Kinds.testFlag(Anonymous); }
    bool isTemporary() const { return m_Kinds.testFlag(Temporary); }
    bool isGuest() const { return m_Kinds.testFlag(Guest); }
    // The own contact stays in the list whatever the user selects.
    bool isExemptFromRemoval() const { return m_Id == 0; }
    void setKinds(Kinds kinds);

    // Not owned: presence lives with the presence controller; null until known.
    Presence::PresenceData *getPresence() const;
    void setPresence(Presence::PresenceData *presence);

    bool isFavorite() const { return m_Favorite; }
    // Whether the user follows the contact's presence.
    bool isSubscribed() const { return m_Subscribed; }
    // Set by the library once the server took the change.
    void setFavorite(bool favorite);
    void setSubscribed(bool subscribed);

    // A pending request of this contact to see the user's availability:
    // accepting it takes setBlocked(false), requestPresenceSubscription() and
    // acceptPresenceRequest(), in this order; declinePresenceRequest() refuses
    // it; setPresenceRequestState(2, true) puts it aside as handled. The
    // server hears the answer and the request leaves the pending list.
    Q_INVOKABLE void setBlocked(bool blocked);
    bool isBlocked() const { return m_Blocked; }
    // Ask to follow the contact's availability in return.
    Q_INVOKABLE void requestPresenceSubscription();
    bool isPresenceSubscriptionRequested() const { return m_SubscriptionRequested; }
    Q_INVOKABLE void acceptPresenceRequest();
    Q_INVOKABLE void declinePresenceRequest();
    // state 2: handled (no answer); notify: tell the server.
    Q_INVOKABLE void setPresenceRequestState(int state, bool notify);

    BlfState getBlfState() const { return m_BlfState; }
    void setBlfState(BlfState state);

    // The own contact's external meeting platform and personal room there,
    // as the account has them; each signal only on a change.
    bool useVyzioMeetingPlatform() const { return m_UseVyzio; }
    QString vyzioMyPersonalRoomUrl() const { return m_VyzioRoomUrl; }
    void setVyzioMeetings(bool enabled, const QString &personalRoomUrl);

    // Whether names show their reading aids (furigana): only in Japanese.
    // The first choice follows the given language, later ones the interface
    // language (application setting 52).
    static void initializeFuriganaSelected(const QString &language);
    static void updateFuriganaSelected();
    static bool isFuriganaSelected();

signals:
    void modified();
    // The names and numbers come with modified; these follow it.
    void nameChanged();
    void callDisplayNameChanged();
    void presenceChanged();
    void blfStateChanged(Kelvo::Contacts::IContact::BlfState state);
    void useVyzioMeetingPlatformChanged();
    void vyzioMyPersonalRoomUrlChanged(const QString &url);
    // The contact was added to the user's contacts.
    void contactAdded();
    // The contact joined or left one of the user's groups.
    void groupIdsChanged();
    // The user answered the contact's presence request: "accept", "decline" or "handled".
    void presenceRequestAnswered(const QString &answer);

private:
    QString text(Properties::Key key) const { return m_Properties.value(key).toString(); }

    const int m_Id;
    QHash<int, QVariant> m_Properties;
    Kinds m_Kinds = Regular;
    QPointer<Presence::PresenceData> m_Presence;
    BlfState m_BlfState = BlfUnknown;
    bool m_UseVyzio = false;
    QString m_VyzioRoomUrl;
    bool m_Favorite = false;
    bool m_Subscribed = true;
    bool m_Blocked = false;
    bool m_SubscriptionRequested = false;
    bool m_SearchResult = false;
    bool m_FetchPresence = true;
    bool m_AdHoc = false;
    bool m_CallOnly = false;
    QString m_SearchText;
};

} // namespace Contacts
} // namespace Kelvo

Q_DECLARE_OPERATORS_FOR_FLAGS(Kelvo::Contacts::IContact::Kinds)
