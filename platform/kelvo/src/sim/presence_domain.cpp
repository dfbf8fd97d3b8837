// The server's handling of presence: the signed-in user's own (its state,
// text, location and avatar, and who asks to see it) and the presence of the
// world's users.
#include "presence_domain.h"

#include "server.h"

#include <quor/apache_logger.h>

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Sim {

namespace {

// The text contacts see: what the user typed, else the city and the country.
QString locationText(const QJsonObject &args)
{
    // A key that is missing or holds something other than text reads as an empty string, so absent
    // and empty fields are treated alike below.
    auto field = [&args](const char *key) { return args.value(QLatin1String(key)).toString(); };
    if (!field("manualText").isEmpty())
        return field("manualText");
    // Empty parts are left out before joining, so no stray comma appears: "Oslo" and "Norway" give
    // "Oslo, Norway", a country alone gives "Norway", and neither gives an empty text.
    QStringList parts;
    for (const char *key : {"city", "country"})
        if (!field(key).isEmpty())
            parts.append(field(key));
    return parts.join(QStringLiteral(", "));
}

} // namespace

// The presence rules come with "fetchPresenceRules"; asking for them is a notice.
void PresenceDomain::registerWith(RequestTable &requests, EventRoutes &events)
{
    // These handlers answer from m_State, so they keep add()'s default of Needs::WholeWorld and
    // are not marked as servable from the request rules alone.
    requests.add(QStringLiteral("publishPresence"), this, &PresenceDomain::handlePublishPresence);
    requests.add(QStringLiteral("setStatusText"), this, &PresenceDomain::handleSetStatusText);
    requests.add(QStringLiteral("setLocation"), this, &PresenceDomain::handleSetLocation);
    requests.add(QStringLiteral("setAvatar"), this, &PresenceDomain::handleSetAvatar);
    requests.add(QStringLiteral("presenceRequest"), this, &PresenceDomain::handlePresenceRequest);
    requests.add(QStringLiteral("watchPresence"), this, &PresenceDomain::handleWatchPresence);
    requests.add(QStringLiteral("fetchPresence"), this, &PresenceDomain::handleFetchPresence);
    requests.add(QStringLiteral("fetchSuperPresence"), this,
                 &PresenceDomain::handleFetchSuperPresence);
    requests.add(QStringLiteral("fetchPresenceRules"), this,
                 &PresenceDomain::handleFetchPresenceRules);
    // No handler of this class runs for it: accept() registers a stub that returns a default Reply
    // and needs the request rules only.
    requests.accept({"requestPresenceRules"});

    events.add({WorldEvent::PresenceChange}, this, &PresenceDomain::carryOutPresenceChange,
               EventRoutes::Needs::Nothing);
    // The handler takes whatever is not a Location for a presence request, so a further kind
    // routed here needs a branch of its own there.
    events.add({WorldEvent::PresenceRequest, WorldEvent::Location}, this,
               &PresenceDomain::carryOutOwnPresenceEvent);
    events.add({WorldEvent::AdvancedPresenceFailed, WorldEvent::PresenceOnDemandEnabled}, this,
               &PresenceDomain::carryOutPresenceNotice);
}

// Changes the state alone in the user's record. The text that handleSetStatusText stored there
// stays and goes out with the signal. A "state" that is missing or no number is taken as 0.
PresenceDomain::Reply PresenceDomain::handlePublishPresence(const QJsonObject &args)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const int state = args.value(QStringLiteral("state")).toInt();
    const DirectoryEntry *own = m_State.ownEntry(*account);
    // The record's key is the directory id, or the lower-case user name for an account without a
    // directory entry. handleSetStatusText has to pick the key in the same way, or state and text
    // would end up in two records.
    const QString key = own ? own->id : account->username.toLower();
    m_State.presence[key].state = state;
    // Listeners are told the address, not the key: the directory's jid, or the user name as the
    // account spells it.
    const QString jid = own ? own->jid : account->username;
    emit m_Server.presenceChanged(jid, state, m_State.presence.value(key).text);
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("state"), state}}};
}

PresenceDomain::Reply PresenceDomain::handleSetStatusText(const QJsonObject &args)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const DirectoryEntry *own = m_State.ownEntry(*account);
    // Writes into the existing record, or a new one when the user has none yet, and leaves its
    // state as it was.
    m_State.presence[own ? own->id : account->username.toLower()].text = text(args, "text");
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("text"), text(args, "text")}}};
}

PresenceDomain::Reply PresenceDomain::handleSetLocation(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    // The text is composed for the answer; m_State is not changed by it.
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("location"), locationText(args)}}};
}

PresenceDomain::Reply PresenceDomain::handleSetAvatar(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    // isFile() also turns down folders and paths that do not exist. The content is not decoded
    // here, so the check is about access, not about the picture's format.
    const QFileInfo file(text(args, "file"));
    if (!file.isFile() || !file.isReadable())
        return Reply::failure(ServerLink::BadRequest,
                              QStringLiteral("The picture cannot be read."));
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("id"), m_State.nextId(QStringLiteral("avatar"))}}};
}

// "answer": "accept", "decline" or "handled"; the request is answered once.
PresenceDomain::Reply PresenceDomain::handlePresenceRequest(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    // Checked before the pending list is touched, so a misspelt answer is refused and the request
    // can still be answered. The three valid answers have the same effect here: the request leaves
    // the list.
    const QString answer = text(args, "answer");
    if (!QStringList{QStringLiteral("accept"), QStringLiteral("decline"), QStringLiteral("handled")}
             .contains(answer))
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("Unknown answer."));
    // The list holds directory ids, as carryOutOwnPresenceEvent puts them there, so "contact" has
    // to be such an id. A second answer finds nothing to remove and gets NotFound.
    if (!m_State.presenceRequests.removeOne(text(args, "contact")))
        return Reply::failure(ServerLink::NotFound, QStringLiteral("No such request."));
    return Reply();
}

// A session follows (watch true) or stops following the presence of its
// peer; the peer must be a user of the world.
PresenceDomain::Reply PresenceDomain::handleWatchPresence(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    const QString contact = args.value(QLatin1String("contact")).toString();
    if (!m_State.findUser(contact))
        return Reply::failure(ServerLink::NotFound, QStringLiteral("No such user."));
    // Only a real JSON boolean passes: the text "true" or a missing "watch" is a bad request. Both
    // values are then answered with the peer's present state.
    if (!args.value(QLatin1String("watch")).isBool())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("Watch or not?"));
    return Reply{
        ServerLink::Ok, QString(), {{QStringLiteral("presence"), m_State.presenceOf(contact)}}};
}

// "users": addresses; the answer's "presence" holds each one's state by address.
PresenceDomain::Reply PresenceDomain::handleFetchPresence(const QJsonObject &args)
{
    // Keyed by the address as it was sent, so an address listed twice yields one entry, and a
    // missing "users" yields an empty object.
    QJsonObject states;
    for (const QJsonValue &user : args.value(QStringLiteral("users")).toArray())
        states.insert(user.toString(), m_State.presenceOf(user.toString()));
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("presence"), states}}};
}

PresenceDomain::Reply PresenceDomain::handleFetchSuperPresence(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    return Reply{
        ServerLink::Ok, QString(), {{QStringLiteral("superPresence"), account->superPresence}}};
}

PresenceDomain::Reply PresenceDomain::handleFetchPresenceRules(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("enabled"), account->presenceRules}}};
}

// Serves two event kinds. A location goes straight out; a presence request is first matched with
// the directory and then held in m_State.presenceRequests until handlePresenceRequest removes it.
void PresenceDomain::carryOutOwnPresenceEvent(const WorldEvent &event)
{
    if (event.kind == WorldEvent::Location) {
        emit m_Server.locationReceived(event.source, event.location);
        return;
    }
    const DirectoryEntry *user = m_State.findUser(event.from);
    if (!user) {
        LOG_WARNING << "Presence request of " << event.from << " dropped: not in the directory";
        return;
    }
    // Keeps an id in the list at most once. With a duplicate, removeOne() would take out one copy
    // and the answered request would still look pending.
    if (m_State.presenceRequests.contains(user->id)) {
        LOG_WARNING << "Presence request of " << user->id << " is pending already";
        return;
    }
    // Stored before the signal goes out, so a directly connected slot that answers at once finds
    // the request pending.
    m_State.presenceRequests.append(user->id);
    emit m_Server.presenceRequested(m_State.userJson(*user));
}

// A user's presence changes: kept, and told to whoever follows it.
void PresenceDomain::carryOutPresenceChange(const WorldEvent &event)
{
    const DirectoryEntry *user = m_State.findUser(event.from);
    // Replaces the whole record, unlike the two handlers for the own presence: an event without
    // text clears the text kept before.
    m_State.presence.insert(m_State.userKey(event.from), {event.presence, event.text});
    emit m_Server.presenceChanged(user ? user->jid : event.from, event.presence, event.text);
}

// What the presence service reports of the own presence's features.
void PresenceDomain::carryOutPresenceNotice(const WorldEvent &event)
{
    // The other branch stands for PresenceOnDemandEnabled without testing for it, which holds as
    // long as registerWith routes just these two kinds here.
    if (event.kind == WorldEvent::AdvancedPresenceFailed)
        emit m_Server.advancedPresenceFailed(event.isDelete);
    else
        emit m_Server.presenceOnDemandEnabled();
}

} // namespace Sim
} // namespace Kelvo
