// The web-portal context of a communication session: one JSON object that
// tells the page in the session's portal pane who the user and the other
// party are and what goes on (a chat, a call and its last event, a share).
#include "session_portal.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Web/plexa_url_loader.h"

#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/apache_logger.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace Utils {
namespace Communications {

using Kelvo::Configuration::ConfigItem;
using Kelvo::Contacts::IContact;
using Kelvo::Contacts::Properties;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Setting::SettingKey;

namespace {

// Writes into a variant map, nested keys creating their objects, and tells
// whether the map differs from what it held before: a key written twice in
// one update (the chat part clears "type", the call part sets it again) is no
// change.
class JsonBuilder
{
public:
    // The map is held by reference and must outlive the builder. The copy taken here is the
    // baseline for hasChanges(); QVariantMap shares its data implicitly, so the copy costs little
    // until the first write.
    explicit JsonBuilder(QVariantMap &root)
        : m_Root(root)
        , m_Before(root)
    { }

    void set(const QString &key, const QVariant &value) { set(QStringList{key}, value); }
    void set(const QStringList &path, const QVariant &value) { setIn(m_Root, path, 0, value); }
    QString text(const QString &key) const { return m_Root.value(key).toString(); }
    bool contains(const QString &key) const { return m_Root.contains(key); }
    // Compares whole maps, so writes made to the same map through another builder count too, and a
    // value changed and set back does not. If "type" goes from "call" to "" and back to "call",
    // the result is false.
    bool hasChanges() const { return m_Root != m_Before; }

    static QString toString(const QVariantMap &root)
    {
        return QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(root)).toJson(QJsonDocument::Compact));
    }

private:
    // Walks the path recursively and returns whether something was written. QVariantMap::value()
    // returns a copy, so a changed child has to be put back into its parent on the way up. For
    // user_profile, address, city, the city is set in a copy of address, that copy goes into a
    // copy of user_profile, and this one into the root. The path must not be empty.
    static bool setIn(QVariantMap &map, const QStringList &path, int index, const QVariant &value)
    {
        const QString &key = path.at(index);
        if (index == path.size() - 1) {
            if (map.contains(key) && map.value(key) == value)
                return false;
            map.insert(key, value);
            return true;
        }
        // A missing key, or one that holds plain text, gives an empty map here, so the nested
        // object is started afresh.
        QVariantMap child = map.value(key).toMap();
        const bool changed = setIn(child, path, index + 1, value);
        if (changed || !map.contains(key)) {
            map.insert(key, child);
            return true;
        }
        return false;
    }

    QVariantMap &m_Root;
    const QVariantMap m_Before;
};

// A hash of the context for the log: the context holds personal data.
QString logHash(const QString &json)
{
    // The first 12 hex digits, 48 bits of the SHA-256, let two log lines be compared without
    // writing the content itself.
    return QString::fromLatin1(
        QCryptographicHash::hash(json.toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
}

QString text(const IContact *contact, Properties::Key key)
{
    // A missing contact reads as an empty text, so the helpers built on this accept null for
    // either party.
    return contact ? contact->getPropertyValue(key).toString() : QString();
}

// The contact's typed phone list: (type, number) for work, mobile and personal.
QVector<QPair<int, QString>> typedPhones(const IContact *contact)
{
    QVector<QPair<int, QString>> phones;
    // The order matters: phone() and the number keys take the first entry as the contact's main
    // number, so work goes before mobile and mobile before home. Empty numbers are left out: a
    // contact with a mobile and a home number yields two entries, the mobile one first.
    for (Properties::Key key :
         {Properties::WorkPhone, Properties::MobilePhone, Properties::HomePhone}) {
        const QString number = text(contact, key);
        if (!number.isEmpty())
            phones.append({int(key), number});
    }
    return phones;
}

QString phoneKeySuffix(int type)
{
    // The suffix completes keys such as user_phone_work or remote_phone_mobile; HomePhone becomes
    // "personal".
    switch (type) {
    case Properties::WorkPhone:
        return QStringLiteral("work");
    case Properties::MobilePhone:
        return QStringLiteral("mobile");
    case Properties::HomePhone:
        return QStringLiteral("personal");
    default:
        return QString();
    }
}

// "First,Last" with both names set, else the contact's name.
QString compositeName(const IContact *contact)
{
    if (!contact)
        return QString();
    // Both parts are needed for the comma form: A and B give "A,B", while A alone falls back to
    // the display name.
    const QString first = text(contact, Properties::FirstName);
    const QString last = text(contact, Properties::LastName);
    if (!first.isEmpty() && !last.isEmpty())
        return first + QLatin1Char(',') + last;
    return contact->getDisplayName();
}

QString name(const IContact *contact)
{
    return contact ? contact->getDisplayName() : QString();
}

QString serverUserId(const IContact *contact)
{
    return text(contact, Properties::QuillonUid);
}

QString sipAddress(const IContact *contact)
{
    return text(contact, Properties::Uri);
}

QString phone(const IContact *contact)
{
    const QVector<QPair<int, QString>> phones = typedPhones(contact);
    return phones.isEmpty() ? QString() : phones.first().second;
}

const QStringList s_AddressKeys
    = {QStringLiteral("street"), QStringLiteral("city"), QStringLiteral("state"),
       QStringLiteral("country"), QStringLiteral("postal")};

void emptyAddress(JsonBuilder &builder, const QString &profile)
{
    for (const QString &key : s_AddressKeys)
        builder.set({profile, QStringLiteral("address"), key}, QString());
}

// The number keys of both contacts, under the profiles when nested, else at the root.
void updateJsonForContactNumbers(JsonBuilder &builder, const IContact *own, const IContact *other,
                                 bool nested)
{
    // Builds the path for either layout: user_sip lands in user_profile when nested, and directly
    // at the root otherwise.
    const auto key = [nested](const QString &profile, const QString &name) {
        return nested ? QStringList{profile, name} : QStringList{name};
    };
    const QString user = QStringLiteral("user_profile");
    const QString buddy = QStringLiteral("buddy_profile");
    const QVector<QPair<int, QString>> ownPhones = typedPhones(own);
    // user_Number repeats the first typed phone. Phone keys are written just for numbers that
    // exist, while the two sip keys are written even if empty.
    if (!ownPhones.isEmpty()) {
        builder.set(key(user, QStringLiteral("user_Number")), ownPhones.first().second);
        for (const auto &entry : ownPhones)
            builder.set(key(user, QStringLiteral("user_phone_") + phoneKeySuffix(entry.first)),
                        entry.second);
    }
    builder.set(key(user, QStringLiteral("user_sip")), sipAddress(own));
    for (const auto &entry : typedPhones(other))
        builder.set(key(buddy, QStringLiteral("remote_phone_") + phoneKeySuffix(entry.first)),
                    entry.second);
    builder.set(key(buddy, QStringLiteral("remote_sip")), sipAddress(other));
}

void updateJsonForChatCtx(JsonBuilder &builder, uint oldState, uint newState, const IContact *own,
                          const IContact *other)
{
    if (!(oldState & CommunicationSession::Chat) && !(newState & CommunicationSession::Chat)) {
        LOG_DEBUG << "No chat.";
        builder.set(QStringLiteral("type"), QString());
        return;
    }
    // A chat that has just ended still counts as chat for this update, because the bit in either
    // state is enough.
    builder.set(QStringLiteral("type"), QStringLiteral("chat"));
    builder.set(QStringLiteral("subtype"), QString());
    builder.set(QStringLiteral("qlId"), serverUserId(own));
    builder.set(QStringLiteral("contextId"), SessionPortal::getContactContextId(other));
    const QString user = QStringLiteral("user_profile");
    builder.set({user, QStringLiteral("jid")}, own ? own->jid() : QString());
    builder.set({user, QStringLiteral("name")}, compositeName(own));
    builder.set({user, QStringLiteral("email")}, own ? own->email() : QString());
    const QString buddy = QStringLiteral("buddy_profile");
    builder.set({buddy, QStringLiteral("jid")}, other ? other->jid() : QString());
    builder.set({buddy, QStringLiteral("name")}, name(other));
    builder.set({buddy, QStringLiteral("email")}, other ? other->email() : QString());
    updateJsonForContactNumbers(builder, own, other, true);
}

void updateJsonForCallCtx(JsonBuilder &builder, const CommunicationSession *session, uint oldState,
                          uint newState, const IContact *own, const IContact *other)
{
    const bool hadCall = oldState & CommunicationSession::Call;
    const bool hasCall = newState & CommunicationSession::Call;
    if (!hadCall && !hasCall) {
        LOG_DEBUG << "No call.";
        builder.set(QStringLiteral("remote_Number"), QString());
        builder.set(QStringLiteral("callerId"), QString());
        return;
    }
    const CallBasePtr *call = session->getCall();
    builder.set(QStringLiteral("type"), QStringLiteral("call"));
    builder.set(QStringLiteral("qlId"), serverUserId(own));
    // A call that has just begun gives callIncoming or callOutgoing by its direction, and without
    // a call object it counts as outgoing. An ended call gives callEnded. A running call is
    // refined by its hold state; in other states it keeps the opening value.
    const QString opened = call && call->isIncoming() ? QStringLiteral("callIncoming")
                                                      : QStringLiteral("callOutgoing");
    QString subtype = opened;
    if (hadCall && !hasCall) {
        subtype = QStringLiteral("callEnded");
    } else if (hadCall && hasCall && call) {
        switch (call->getCallState()) {
        case CallBasePtr::OnHold:
        case CallBasePtr::OnHoldByPeer:
        case CallBasePtr::PuttingOnHold:
            subtype = QStringLiteral("callHold");
            break;
        case CallBasePtr::ReleasingHold:
            subtype = QStringLiteral("callUnHold");
            break;
        default:
            break;
        }
    }
    builder.set(QStringLiteral("subtype"), subtype);
    if (!session->chatActive())
        updateJsonForContactNumbers(builder, own, other, false);
    // After the end of a call there may be no call object, and these two keys then become empty.
    builder.set(QStringLiteral("remote_Number"), call ? call->getPhoneNumber() : QString());
    builder.set(QStringLiteral("callerId"), call ? call->getCallerName() : QString());
}

void updateJsonForShareCtx(JsonBuilder &builder, const CommunicationSession *session, uint oldState,
                           uint newState, bool received, const IContact *own, const IContact *other)
{
    const bool hadShare = oldState & CommunicationSession::Webcollab;
    const bool hasShare = newState & CommunicationSession::Webcollab;
    if (!hadShare && !hasShare) {
        LOG_DEBUG << "No share.";
        for (const char *key : {"userJid", "userName", "srcId", "srcName", "shareRoomId"})
            builder.set(QLatin1String(key), QString());
        return;
    }
    // This part runs last of the three, so with a chat, a call and a share together "type" and
    // "subtype" end up describing the share.
    builder.set(QStringLiteral("type"), QStringLiteral("share"));
    builder.set(QStringLiteral("qlId"), serverUserId(own));
    // The bit just in the new state means a share began, just in the old state that it ended, and
    // in both an update. received matters for the first case alone: it turns shareStarted into
    // shareReceived.
    QString subtype = QStringLiteral("shareUpdate");
    if (hadShare && !hasShare)
        subtype = QStringLiteral("shareEnd");
    else if (!hadShare && hasShare)
        subtype = received ? QStringLiteral("shareReceived") : QStringLiteral("shareStarted");
    builder.set(QStringLiteral("subtype"), subtype);
    builder.set(QStringLiteral("userJid"), own ? own->jid() : QString());
    builder.set(QStringLiteral("userName"), compositeName(own));
    builder.set(QStringLiteral("srcId"), other ? other->jid() : QString());
    builder.set(QStringLiteral("srcName"), compositeName(other));
    // Without a share object shareRoomId keeps the value it had, so a shareEnd can still carry the
    // id of the share that ended.
    if (const Kelvo::Webcollab::WebcollabNew *share = session->getWebCollab())
        builder.set(QStringLiteral("shareRoomId"), share->getShareId());
}

} // namespace

// paneVisible is called from the contact signal handlers to choose between a reload and a plain
// change, so it must hold a callable: an empty std::function throws when called.
SessionPortal::SessionPortal(CommunicationSession *session,
                             Kelvo::Sessions::SessionManagerBase *sessionManager,
                             std::function<bool()> paneVisible, QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_SessionManager(sessionManager)
    , m_PaneVisible(std::move(paneVisible))
{ }

QObject *SessionPortal::urlLoader() const
{
    return m_UrlLoader;
}

void SessionPortal::start()
{
    // The loader comes first: enablePlexaForSession() returns at once when there is none.
    createPlexaUrlLoader();
    enablePlexaForSession();
}

QString SessionPortal::getContactContextId(const IContact *contact)
{
    if (!contact)
        return QString();
    // Takes the first identifier that is filled, in the order jid, server user id, email, first
    // phone number. A contact with neither jid nor server user id but with an email is identified
    // by the email; with none of the four the result is empty.
    for (const QString &id : {contact->jid(), serverUserId(contact), contact->email()})
        if (!id.isEmpty())
            return id;
    return phone(contact);
}

QString SessionPortal::getPlexaGroupContextId() const
{
    if (!m_Session || !m_Session->isGroup()) {
        LOG_DEBUG << "No context id available.";
        return QString();
    }
    const QString room = m_Session->getAddress();
    // Keeps the part before the first @: with the @ at index 4 the id is the first four
    // characters, and an address without one is used whole.
    const int at = room.indexOf(QLatin1Char('@'));
    return at < 0 ? room : room.left(at);
}

IContact *SessionPortal::plexaOwnContact() const
{
    Kelvo::Contacts::Contacts *contacts
        = m_SessionManager ? m_SessionManager->contactsManager() : nullptr;
    return contacts ? contacts->ownContact() : nullptr;
}

void SessionPortal::initializePlexaJson(bool notify)
{
    // A filled root is kept as it is and at most announced again. An empty one, at the start or
    // after sessionChangedPlexaJsonNotNeeded() cleared it, is built from the skeleton below.
    if (!m_JsonRoot.isEmpty()) {
        if (notify)
            emit contextualJsonChanged();
        return;
    }
    if (!m_Session)
        return;
    LOG_INFO << "Initializing plexa json for session "
             << (m_Session ? m_Session->getSessionId() : QString());
    // The root can be cleared and initialized again, so the flag keeps the signals from being
    // connected a second time, which would run the handlers twice.
    if (!m_JsonConnected) {
        m_JsonConnected = true;
        CONNECT(m_Session.data(), &CommunicationSession::contactChanged, this, [this] {
            LOG_DEBUG << "Manage plexa json, contact changed.";
            // With the pane visible this asks for a reload; otherwise it sends the change signal,
            // and just if something differs.
            plexaJsonModified(m_PaneVisible());
        });
        if (IContact *own = plexaOwnContact())
            CONNECT(own, &IContact::modified, this, [this] {
                LOG_DEBUG << "Manage plexa json, own contact modified.";
                plexaJsonModified(m_PaneVisible());
            });
        // The call's events (hold, resume) are part of the context.
        CONNECT(m_Session.data(), &CommunicationSession::callStateChanged, this, [this] {
            // Passing the current state as both old and new marks the call as running, so
            // updateJsonForCallCtx() looks at the hold state instead of reporting a new call.
            if (m_Session
                && updateJsonFromSessionStateChanged(
                    m_Session, static_cast<uint>(m_Session->getState()),
                    static_cast<uint>(m_Session->getState()), false)) {
                LOG_DEBUG << "Emitting change.";
                emit contextualJsonChanged();
            }
        });
    }
    // The skeleton goes in first, so that plexaJsonModified() finds a root that is not empty and
    // writes the real values over it. That method writes no avatar or address into the two
    // profiles, so those stay empty.
    JsonBuilder builder(m_JsonRoot);
    if (m_Session->isGroup()) {
        builder.set(QStringLiteral("type"),
                    m_Session->isMyRoomSession() ? QStringLiteral("myRoom")
                                                 : QStringLiteral("groupChat"));
    } else {
        builder.set(QStringLiteral("type"), QStringLiteral("gadget"));
        builder.set(QStringLiteral("subtype"), QStringLiteral("expanded"));
        builder.set({QStringLiteral("buddy_profile"), QStringLiteral("phone")}, QString());
        builder.set({QStringLiteral("buddy_profile"), QStringLiteral("avatar")}, QString());
        emptyAddress(builder, QStringLiteral("buddy_profile"));
    }
    for (const char *key : {"name", "phone", "avatar"})
        builder.set({QStringLiteral("user_profile"), QLatin1String(key)}, QString());
    emptyAddress(builder, QStringLiteral("user_profile"));
    plexaJsonModified(false);
}

void SessionPortal::plexaJsonModified(bool notify)
{
    if (!m_Session) {
        LOG_WARNING << "m_Session failed. Returning from failed assertion";
        return;
    }
    const bool group = m_Session->isGroup() || m_Session->isMyRoomSession();
    IContact *other = m_Session->getContact();
    // A one-to-one session without a contact has nobody to describe, so the context is dropped and
    // the pane disabled.
    if (!group && !other) {
        sessionChangedPlexaJsonNotNeeded();
        return;
    }
    if (m_JsonRoot.isEmpty())
        LOG_WARNING << "!m_JsonRoot.isEmpty() failed";
    IContact *own = plexaOwnContact();
    // Returns before the first write, so without an own contact the context stays as it was.
    if (!own) {
        LOG_WARNING << "ownContact failed. Returning from failed assertion";
        return;
    }
    JsonBuilder builder(m_JsonRoot);
    builder.set(QStringLiteral("qlId"), serverUserId(own));
    builder.set({QStringLiteral("user_profile"), QStringLiteral("email")}, own->email());
    builder.set({QStringLiteral("user_profile"), QStringLiteral("jid")}, own->jid());
    bool participantsChanged = false;
    if (!group) {
        const uint state = static_cast<uint>(m_Session->getState());
        builder.set(QStringLiteral("contextId"), getContactContextId(other));
        const QString buddy = QStringLiteral("buddy_profile");
        builder.set({buddy, QStringLiteral("jid")}, other->jid());
        builder.set({buddy, QStringLiteral("name")}, name(other));
        builder.set({buddy, QStringLiteral("phone")}, phone(other));
        builder.set({buddy, QStringLiteral("email")}, other->email());
        // Old state 0 makes whatever is going on look as if it had just begun: a running call is
        // written as callIncoming or callOutgoing and a share as shareStarted. Chat, call and
        // share run in this order and overwrite "type", so the last active one wins.
        updateJsonForChatCtx(builder, 0, state, own, other);
        updateJsonForCallCtx(builder, m_Session, 0, state, own, other);
        updateJsonForShareCtx(builder, m_Session, 0, state, false, own, other);
    } else {
        builder.set(QStringLiteral("contextId"), getPlexaGroupContextId());
        builder.set(QStringLiteral("type"),
                    m_Session->isMyRoomSession() ? QStringLiteral("myRoom")
                                                 : QStringLiteral("groupChat"));
        builder.set({QStringLiteral("user_profile"), QStringLiteral("name")}, compositeName(own));
        // The first pass for a group marks the context as initial and the following ones as
        // update: an absent or other subtype becomes initial, initial becomes update, and update
        // stays. This must happen before the participants are written, because
        // updatePlexaJsonParticipants() reads the subtype.
        const QString subtype = builder.text(QStringLiteral("subtype"));
        if (subtype == QLatin1String("initial"))
            builder.set(QStringLiteral("subtype"), QStringLiteral("update"));
        else if (subtype != QLatin1String("update"))
            builder.set(QStringLiteral("subtype"), QStringLiteral("initial"));
        LOG_DEBUG << "Json modified.";
        updatePlexaJsonParticipants(m_JsonRoot, participantsChanged, own);
    }
    // A requested reload goes out even when nothing differs; without one the change signal needs a
    // difference in the map or the participants.
    if (notify)
        emit reloadComponent();
    else if (builder.hasChanges() || participantsChanged)
        emit contextualJsonChanged();
}

// Rebuilds the whole list from the model and replaces the old one under "participants". changed is
// added to, not reset, so a true passed in stays true. Callers must have checked m_Session, which
// is used here without a test.
void SessionPortal::updatePlexaJsonParticipants(QVariantMap &root, bool &changed,
                                                const IContact *own)
{
    Kelvo::Models::CommsSessionParticipants *model = m_Session->getParticipants();
    if (!model)
        return;
    const CallBasePtr *call = m_Session->getCall();
    QVariantList participants;
    for (const Kelvo::Data::CommsSessionParticipant *participant : model->participants()) {
        if (participant->isOwnParticipant())
            continue;
        const IContact *contact = participant->getContact();
        // A participant without a contact has nothing to tell the page.
        if (!contact)
            continue;
        const int callState = participant->getParticipantCallState();
        LOG_DEBUG << "Call role: " << callState << "; call: " << (call != nullptr);
        // The number comes from the session's call, not from the participant: those whose call
        // state is not 0 get that same number, the others an empty text.
        const QString callNumber = call && callState != 0 ? call->getPhoneNumber() : QString();
        QVariantMap profile{
            {QStringLiteral("jid"), contact->jid()},
            {QStringLiteral("name"), compositeName(contact)},
            {QStringLiteral("email"), contact->email()},
            {QStringLiteral("phone"), callNumber},
            {QStringLiteral("remote_Number"), callNumber},
            {QStringLiteral("remote_sip"), sipAddress(contact)},
            {QStringLiteral("avatar"), QString()},
            {QStringLiteral("addr"),
             QVariantMap{{QStringLiteral("street"), text(contact, Properties::StreetAddress)},
                         {QStringLiteral("city"), text(contact, Properties::City)},
                         {QStringLiteral("state"), QString()},
                         {QStringLiteral("country"), text(contact, Properties::Country)},
                         {QStringLiteral("postal"), text(contact, Properties::PostalCode)}}}};
        for (const auto &entry : typedPhones(contact))
            profile.insert(QStringLiteral("remote_phone_") + phoneKeySuffix(entry.first),
                           entry.second);
        participants.append(QVariantMap{{QStringLiteral("contextId"), getContactContextId(contact)},
                                        {QStringLiteral("qlId"), serverUserId(own)},
                                        {QStringLiteral("contextQlId"), serverUserId(contact)},
                                        {QStringLiteral("buddy_profile"), profile}});
    }
    JsonBuilder builder(root);
    builder.set(QStringLiteral("participants"), participants);
    // This builder started from the root as passed in, so it reports a difference in the
    // participants alone, whatever the caller's builder wrote before.
    changed = changed || builder.hasChanges();
    if (builder.text(QStringLiteral("subtype")) == QLatin1String("initial"))
        connect(
            model, &Kelvo::Models::CommsSessionParticipants::participantsChanged, this,
            [this] {
                if (m_Session && m_Session->isGroup()) {
                    LOG_DEBUG << "Handling participant change, no reload.";
                    plexaJsonModified(false);
                }
            },
            Qt::UniqueConnection);
}

bool SessionPortal::updateJsonFromSessionStateChanged(CommunicationSession *session, uint oldState,
                                                      uint newState, bool incoming)
{
    // Works on a context that initializePlexaJson() has filled; before that there is nothing to
    // update. The return value tells whether the context differs, and sending
    // contextualJsonChanged is left to the caller.
    if (m_JsonRoot.isEmpty()) {
        LOG_DEBUG << "Plexa json not ready yet.";
        return false;
    }
    IContact *other = session ? session->getContact() : nullptr;
    // With neither the group bit nor a contact the context is released and the pane disabled, and
    // no change is reported.
    if (!(newState & CommunicationSession::Group) && !other) {
        sessionChangedPlexaJsonNotNeeded();
        return false;
    }
    IContact *own = plexaOwnContact();
    if (!own) {
        LOG_WARNING << "No own contact for the plexa json.";
        return false;
    }
    JsonBuilder builder(m_JsonRoot);
    bool participantsChanged = false;
    if (newState & CommunicationSession::Group) {
        // A session that was a group already, or whose context is marked as update, gets update. A
        // chat that turns into a group, from Chat to Chat and Group, has no such mark and gets
        // initial.
        if ((oldState & CommunicationSession::Group)
            || builder.text(QStringLiteral("subtype")) == QLatin1String("update"))
            builder.set(QStringLiteral("subtype"), QStringLiteral("update"));
        else
            builder.set(QStringLiteral("subtype"), QStringLiteral("initial"));
        LOG_DEBUG << "State updated.";
        updatePlexaJsonParticipants(m_JsonRoot, participantsChanged, own);
    } else {
        updateJsonForChatCtx(builder, oldState, newState, own, other);
        updateJsonForCallCtx(builder, session, oldState, newState, own, other);
        updateJsonForShareCtx(builder, session, oldState, newState, incoming, own, other);
    }
    const bool changed = builder.hasChanges() || participantsChanged;
    LOG_DEBUG << "Json changed: " << changed << " " << logHash(JsonBuilder::toString(m_JsonRoot));
    return changed;
}

// The loader exists only when the server enables the session pane, so that
// the web engine stays off the path of sessions without one.
void SessionPortal::createPlexaUrlLoader()
{
    const Kelvo::Configuration::Config *config
        = m_SessionManager ? m_SessionManager->getConfig() : nullptr;
    // Without a configuration, or with the item off, m_UrlLoader is not created, and
    // enablePlexaForSession() then does nothing.
    if (!config || !config->value(ConfigItem::SessionPlexa).toBool())
        return;
    m_UrlLoader = new PlexaUrlLoader(config->value(ConfigItem::SessionPlexaUrl).toString(), true,
                                     m_SessionManager, this);
    m_UrlLoader->reload();
    // The default is true, so the pane counts as shown until a stored choice says otherwise.
    const bool shown = Kelvo::Setting::Settings(SettingKey::ApplicationType)
                           .value(SettingKey::PlexaShown, true)
                           .toBool();
    auto *setting = new Kelvo::Utils::SettingsValueBool(SettingKey::PlexaShown, shown,
                                                        m_SessionManager, this);
    CONNECT(setting, &Kelvo::Utils::SettingsValueBool::valueChanged, this,
            &SessionPortal::setPlexaEnabled);
}

// A session with a contact (other than the user's own), a group with a
// contact or a group whose chat is active gets the pane as the user left it.
void SessionPortal::enablePlexaForSession()
{
    if (!m_UrlLoader || !m_Session)
        return;
    const bool hasContact = m_Session->getContact() != nullptr;
    // A session with the user's own contact passes just as a group, and a group without a contact
    // needs an active chat. When no case fits, the enabled state is left alone rather than
    // switched off.
    if ((hasContact && !m_Session->isOwnContactSession()) || (hasContact && m_Session->isGroup())
        || (m_Session->isGroup() && m_Session->chatActive())) {
        setPlexaEnabled(Kelvo::Setting::Settings(SettingKey::ApplicationType)
                            .value(SettingKey::PlexaShown, true)
                            .toBool());
    }
}

void SessionPortal::sessionChangedPlexaJsonNotNeeded()
{
    LOG_INFO << "releasing plexa json root for session "
             << (m_Session ? m_Session->getSessionId() : QString());
    // Emptying the root is what lets initializePlexaJson() build a new context later; until then
    // updates from state changes are ignored.
    m_JsonRoot.clear();
    setPlexaEnabled(false);
}

void SessionPortal::setPlexaEnabled(bool enabled)
{
    // Enabling needs a live session, disabling does not, so the pane can be switched off after the
    // session is gone. A repeated value emits nothing.
    if (enabled == m_Enabled || (enabled && !m_Session))
        return;
    LOG_INFO << "Handling change for plexa enabled state: " << enabled;
    m_Enabled = enabled;
    emit plexaEnabledChanged(enabled);
    // The pane opens again if the user left it open, with open as the default; when disabling, the
    // setting is not read and visible is false. The enabled signal goes out before the visibility
    // one.
    const bool visible = enabled
        && Kelvo::Setting::Settings(SettingKey::UserType,
                                    m_SessionManager ? m_SessionManager->getUsername() : QString())
               .value(SettingKey::SessionPlexaPaneOpen, true)
               .toBool();
    emit paneVisibilityRestored(visible);
}

void SessionPortal::onSessionStateChanged(CommunicationSession *session, uint oldState,
                                          uint newState, bool incoming)
{
    // The update has already written the new context when the signal goes out, so a listener that
    // calls getContextualJson() reads the new one.
    if (updateJsonFromSessionStateChanged(session, oldState, newState, incoming)) {
        LOG_DEBUG << "Emitting change.";
        emit contextualJsonChanged();
    }
}

QString SessionPortal::getContextualJson() const
{
    // A session with neither contact nor group gives an empty text, which is not the same as "{}",
    // the text of an empty context.
    if (!m_Session || (!m_Session->getContact() && !m_Session->isGroup()))
        return QString();
    const QString json = JsonBuilder::toString(m_JsonRoot);
    LOG_DEBUG << "Returning JSON for Plexa webview: " << logHash(json);
    return json;
}

} // namespace Communications
} // namespace Utils
