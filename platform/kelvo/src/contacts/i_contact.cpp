/*
 * Holds one contact's properties, flags and presence, and works out from them its names, the
 * number to call and the actions offered for it. These results are computed on each read, so a
 * change of properties, kinds, favorite or subscription only has to emit modified, which the
 * constructor passes on to the action and name signals. Presence and BLF state have signals of
 * their own. The furigana flag is the one value here shared by all contacts. Answers to a presence
 * request leave as signals for the owner of the contact to handle.
 */
#include "kelvo/contacts/i_contact.h"

#include "kelvo/presence/presence_data.h"
#include "kelvo/setting/settings.h"

namespace Kelvo {
namespace Contacts {

namespace {

using Actions::Action;
using Actions::ActionData;

bool s_FuriganaSelected = false;

const int s_ContactsSourceType = 6;

// The first number of the contact, by the order a call prefers.
Properties::Key numberKeyOf(const IContact &contact)
{
    for (Properties::Key key :
         {Properties::WorkPhone, Properties::MobilePhone, Properties::HomePhone}) {
        if (!contact.getPropertyValue(key).toString().isEmpty())
            return key;
    }
    return Properties::Invalid;
}

// One sub action per number the contact has, in this order.
QVariantList subActionsOf(const IContact &contact)
{
    QVariantList subActions;
    for (Properties::Key key :
         {Properties::WorkPhone, Properties::MobilePhone, Properties::HomePhone,
          Properties::ExtensionNumber, Properties::Pager}) {
        const QString number = contact.getPropertyValue(key).toString();
        if (!number.isEmpty())
            subActions.append(QVariantMap{{QStringLiteral("address"), number},
                                          {QStringLiteral("propertyType"), int(key)}});
    }
    return subActions;
}

} // namespace

// Looks further than numberKeyOf: extension, pager and conference number also count, after the
// three phone numbers. A contact with only an extension therefore has a callAddress, while
// getActions offers it no call.
Properties::Key IContact::callNumberType() const
{
    for (Properties::Key key :
         {Properties::WorkPhone, Properties::MobilePhone, Properties::HomePhone,
          Properties::ExtensionNumber, Properties::Pager, Properties::ConferenceNumber}) {
        if (!text(key).isEmpty())
            return key;
    }
    return Properties::Invalid;
}

QString IContact::callAddress() const
{
    const Properties::Key key = callNumberType();
    return key == Properties::Invalid ? QString() : text(key);
}

IContact::IContact(int id, QObject *parent)
    : Actions::Source(parent)
    , m_Id(id)
{
    // Setters emit only modified; these links refresh everything derived from the properties, so a
    // new setter that affects names or actions needs no other signal.
    connect(this, &IContact::modified, this, &Source::actionsChanged);
    connect(this, &IContact::modified, this, &IContact::nameChanged);
    connect(this, &IContact::modified, this, &IContact::callDisplayNameChanged);
}

QList<ActionData> IContact::getActions() const
{
    QList<ActionData> actions;
    // Id 0 is the user's own entry. It and ad hoc contacts get no favorite, subscription, chat,
    // vCard or delete action, but can still be called or have their web address opened.
    const bool listed = m_Id != 0 && !m_AdHoc;
    if (listed)
        actions.append(ActionData(m_Favorite ? Action::RemoveFavorite : Action::SetFavorite));
    if (listed && !jid().isEmpty())
        actions.append(ActionData(m_Subscribed ? Action::Unsubscribe : Action::Subscribe));
    if (listed && !jid().isEmpty())
        actions.append(ActionData(Action::Chat, {{QStringLiteral("address"), jid()}}));
    const Properties::Key numberKey = numberKeyOf(*this);
    // The main address is the first of work, mobile and home, while the sub actions list every
    // number found, extension and pager included. With home 555 and pager 77, the address is 555
    // and there are two sub actions.
    if (numberKey != Properties::Invalid) {
        const QVariantMap call{{QStringLiteral("address"), text(numberKey)},
                               {QStringLiteral("subActions"), subActionsOf(*this)}};
        for (Action::Id id : {Action::Call, Action::VideoCall, Action::JaskCall})
            actions.append(ActionData(id, call));
        actions.append(ActionData(Action::CopyPhoneNumber,
                                  {{QStringLiteral("propertyType"), int(numberKey)}}));
    }
    if (listed)
        actions.append(ActionData(Action::VCardContact));
    if (listed)
        actions.append(ActionData(Action::DeleteContact));
    if (!webAddress().isEmpty())
        actions.append(
            ActionData(Action::OpenActionUrl, {{QStringLiteral("property"), webAddress()}}));
    return actions;
}

int IContact::getSourceType() const
{
    return s_ContactsSourceType;
}

void IContact::setPropertyValue(Properties::Key key, const QVariant &value)
{
    // A missing key reads as an invalid QVariant, so removing a property that isn't there stops
    // here without a signal.
    if (m_Properties.value(key) == value)
        return;
    if (value.isValid())
        m_Properties.insert(key, value);
    else
        m_Properties.remove(key);
    emit modified();
}

QString IContact::getDisplayName() const
{
    const QString displayName = text(Properties::DisplayName);
    if (!displayName.isEmpty())
        return displayName;
    // Trimming removes the space that join leaves when one part is missing: "Mia" with no last
    // name gives "Mia " and then "Mia". With both missing the result is empty and the jid is used.
    const QString fullName = QStringList{text(Properties::FirstName), text(Properties::LastName)}
                                 .join(QLatin1Char(' '))
                                 .trimmed();
    return fullName.isEmpty() ? jid() : fullName;
}

// Falls back to a phone number only when display name, first and last name and jid are all empty;
// the result can still be empty.
QString IContact::getCallDisplayName() const
{
    const QString name = getDisplayName();
    if (!name.isEmpty())
        return name;
    for (const Properties::Key key :
         {Properties::WorkPhone, Properties::MobilePhone, Properties::HomePhone}) {
        if (!text(key).isEmpty())
            return text(key);
    }
    return QString();
}

// Puts the last name first and ignores DisplayName unless both name parts are empty: "Mia" "Berg"
// sorts as "Berg Mia" whatever the display name says.
QString IContact::getSortingName() const
{
    const QString name = QStringList{text(Properties::LastName), text(Properties::FirstName)}
                             .join(QLatin1Char(' '))
                             .trimmed();
    return name.isEmpty() ? getDisplayName() : name;
}

void IContact::setKinds(Kinds kinds)
{
    if (m_Kinds == kinds)
        return;
    m_Kinds = kinds;
    emit modified();
}

// Swaps the pointer without deleting the previous object, and emits presenceChanged rather than
// modified, so names and actions are not refreshed.
void IContact::setPresence(Presence::PresenceData *presence)
{
    if (m_Presence == presence)
        return;
    m_Presence = presence;
    emit presenceChanged();
}

bool IContact::setProperties(const QHash<int, QVariant> &properties, const QHash<int, QVariant> &)
{
    if (properties.isEmpty())
        return false;
    // Replaces the whole map, so keys absent from the new one are lost; updateProperties merges
    // instead. An empty map is refused above and leaves the old properties in place.
    m_Properties = properties;
    emit modified();
    return true;
}

void IContact::setSearchResult(bool searchResult)
{
    if (m_SearchResult == searchResult)
        return;
    m_SearchResult = searchResult;
    emit modified();
}

void IContact::updateProperties(const QHash<int, QVariant> &properties)
{
    bool changed = false;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        // Invalid values are skipped, so a merge can't remove a property; setPropertyValue can.
        if (!it.value().isValid() || m_Properties.value(it.key()) == it.value())
            continue;
        m_Properties.insert(it.key(), it.value());
        changed = true;
    }
    // One signal covers the whole batch. With {1: a, 2: b} stored, an update of {2: b, 3: c}
    // inserts only key 3 and emits modified once.
    if (changed)
        emit modified();
}

void IContact::setFavorite(bool favorite)
{
    if (m_Favorite == favorite)
        return;
    m_Favorite = favorite;
    emit modified();
}

void IContact::setSubscribed(bool subscribed)
{
    if (m_Subscribed == subscribed)
        return;
    m_Subscribed = subscribed;
    emit modified();
}

void IContact::setBlfState(BlfState state)
{
    if (m_BlfState == state)
        return;
    m_BlfState = state;
    emit blfStateChanged(state);
}

Presence::PresenceData *IContact::getPresence() const
{
    return m_Presence;
}

void IContact::initializeFuriganaSelected(const QString &language)
{
    // A prefix test, so "ja" and "ja_JP" both switch it on.
    s_FuriganaSelected = language.startsWith(QLatin1String("ja"));
}

// Rereads the language setting but tells no one; ContactsImpl::updateFuriganaSelected calls this
// and then signals its contacts.
void IContact::updateFuriganaSelected()
{
    initializeFuriganaSelected(
        Setting::Settings().value(Setting::SettingKey::InterfaceLanguage, QString()).toString());
}

bool IContact::isFuriganaSelected()
{
    return s_FuriganaSelected;
}

void IContact::setBlocked(bool blocked)
{
    m_Blocked = blocked;
}

void IContact::requestPresenceSubscription()
{
    m_SubscriptionRequested = true;
}

// Changes nothing in the contact. For contacts made by PresenceRequests, the word is passed to
// PresenceRequests::answer, which sends it to the server.
void IContact::acceptPresenceRequest()
{
    emit presenceRequestAnswered(QStringLiteral("accept"));
}

void IContact::declinePresenceRequest()
{
    emit presenceRequestAnswered(QStringLiteral("decline"));
}

void IContact::setPresenceRequestState(int state, bool notify)
{
    // Only state 2 with notify set is reported; any other combination is ignored.
    if (state == 2 && notify)
        emit presenceRequestAnswered(QStringLiteral("handled"));
}

void IContact::setVyzioMeetings(bool enabled, const QString &personalRoomUrl)
{
    // The URL is updated before the switch, so a listener to the platform change already finds the
    // new URL. Each signal is sent only if its own value changed.
    if (m_VyzioRoomUrl != personalRoomUrl) {
        m_VyzioRoomUrl = personalRoomUrl;
        emit vyzioMyPersonalRoomUrlChanged(personalRoomUrl);
    }
    if (m_UseVyzio != enabled) {
        m_UseVyzio = enabled;
        emit useVyzioMeetingPlatformChanged();
    }
}

} // namespace Contacts
} // namespace Kelvo
