/*
 * Turns the JSON text of a world into a World value and finds accounts and addresses in it. The
 * bytes come from readFile() or mapFile(), fromBytes() parses them, and fromJson() hands each
 * section to a reader function of its own. Those functions report trouble to their WorldReader and
 * carry on with a fallback, so the verdict is taken once, at the end of fromJson(), where a failed
 * world is replaced by an empty one. What accounts hold of history, voice mail and rooms is moved
 * into the world's own lists on the way. headFromBytes() is a short cut that cuts a few top-level
 * members out of the text and parses those alone.
 */
#include "world.h"

#include "world_reader.h"

#include "kelvo/utils/phone_number_parser.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>

#include <cerrno>
#include <cstring>
#include <utility>

#ifdef Q_OS_UNIX
#    include <fcntl.h>
#    include <sys/stat.h>
#    include <unistd.h>
#endif

namespace Kelvo {
namespace Sim {

namespace {

// Upper bounds for the numbers of a world. They also keep the narrowing to int harmless: seven
// days are 604800 seconds, far below the int limit.
constexpr qint64 s_MaxLatencyMs = 60 * 1000;
constexpr qint64 s_MaxDurationSec = 7LL * 24 * 3600;
// A history reaches back a year at the most.
constexpr qint64 s_MaxMinutesAgo = 366LL * 24 * 60;

// A chat of a group conversation names the group's other members ("group",
// directory ids, the sender among them); other entries have none.
void readGroup(WorldReader &reader, HistoryEntry *entry)
{
    entry->group = reader.strings(QStringLiteral("group"));
    // The entry's kind must be set before this runs, as both callers see to. After an earlier
    // failure the check is skipped, so a misspelt kind does not bring a second complaint about the
    // group.
    if (!entry->group.isEmpty() && entry->kind != HistoryEntry::Chat && reader.ok())
        reader.fail(QStringLiteral("group"), QStringLiteral("only a chat has a group"));
}

// An account's history, each entry so many minutes before the world was read:
// {"kind": "call" | "missed" | "voicemail" | "chat", "with", "direction": "in" | "out",
// "minutesAgo", "seconds", "text", "group"}; a voicemail also "video" and "media".
void readAccountHistory(WorldReader &reader, Account *account)
{
    // One point in time serves the whole history, so entries keep their exact distance: 5 and 10
    // minutes ago lie 300 seconds apart however long the reading takes.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int number = 0;
    for (WorldReader &item : reader.objects(QStringLiteral("history"))) {
        item.allowOnly({QStringLiteral("kind"), QStringLiteral("with"), QStringLiteral("direction"),
                        QStringLiteral("minutesAgo"), QStringLiteral("seconds"),
                        QStringLiteral("text"), QStringLiteral("video"), QStringLiteral("media"),
                        QStringLiteral("group")});
        // The number counts every entry, voice mails included, so an id is unique within the
        // account: the third entry of "demo" becomes "demo-h3". Inserting an entry earlier in the
        // list renumbers those behind it.
        const QString id = QStringLiteral("%1-h%2").arg(account->username).arg(++number);
        const QString kind = item.requiredString(QStringLiteral("kind"));
        const QString with = item.requiredString(QStringLiteral("with"));
        const QString direction = item.string(QStringLiteral("direction"), QStringLiteral("in"));
        if (direction != QLatin1String("in") && direction != QLatin1String("out"))
            item.fail(QStringLiteral("direction"), QStringLiteral("expected \"in\" or \"out\""));
        // Minutes become negative seconds: 90 minutes ago is now plus -5400 seconds.
        const QDateTime time
            = now.addSecs(-60 * item.integer(QStringLiteral("minutesAgo"), 0, 0, s_MaxMinutesAgo));
        const int seconds = int(item.integer(QStringLiteral("seconds"), 0, 0, s_MaxDurationSec));
        // A voice mail goes to a list of its own and skips the rest of the loop, so its text and
        // group are not read. Its direction has been checked like that of the other kinds.
        if (kind == QLatin1String("voicemail")) {
            account->voicemail.append({id, account->username, with, time, seconds, false,
                                       item.boolean(QStringLiteral("video")),
                                       item.string(QStringLiteral("media"))});
            continue;
        }
        HistoryEntry entry;
        entry.id = id;
        entry.account = account->username;
        entry.peer = with;
        entry.time = time;
        entry.outgoing = direction == QLatin1String("out");
        entry.durationSec = seconds;
        entry.text = item.string(QStringLiteral("text"));
        // A plain call has no branch that sets a kind; it keeps the one a new HistoryEntry starts
        // with. The last branch therefore has to let "call" through before it reports an unknown
        // kind.
        if (kind == QLatin1String("chat")) {
            entry.kind = HistoryEntry::Chat;
        } else if (kind == QLatin1String("missed")) {
            // A missed call counts as incoming even when its direction says "out".
            entry.missed = true;
            entry.outgoing = false;
        } else if (kind != QLatin1String("call") && item.ok()) {
            item.fail(QStringLiteral("kind"),
                      QStringLiteral("expected \"call\", \"missed\", \"voicemail\" or \"chat\""));
        }
        readGroup(item, &entry);
        account->history.append(entry);
    }
}

// Collects the call services by their type number. The names inside a service are not compared
// with a list: each scalar is stored under the name the world gives it.
QMap<int, QVariantMap> readCallServices(WorldReader reader)
{
    QMap<int, QVariantMap> services;
    for (const auto &type : reader.numberedKeys(
             1, 12, QStringLiteral("a call service is named by its type, 1 to 12"))) {
        WorldReader service = reader.object(type.second);
        QVariantMap values;
        for (const QString &name : service.keys())
            values.insert(name, service.scalar(name));
        services.insert(type.first, values);
    }
    return services;
}

// Combines the named methods into a set of flags, so naming one twice changes nothing. A missing
// list means password only, whereas an empty list gives 0, an account without a sign-in method.
int readSignInMethods(WorldReader &reader)
{
    if (!reader.has(QStringLiteral("signInMethods")))
        return Account::Password;
    int methods = 0;
    for (const QString &name : reader.strings(QStringLiteral("signInMethods"))) {
        if (name == QLatin1String("password"))
            methods |= Account::Password;
        else if (name == QLatin1String("singleSignOn"))
            methods |= Account::SingleSignOn;
        else if (name == QLatin1String("smartCard"))
            methods |= Account::SmartCard;
        else
            reader.fail(QStringLiteral("signInMethods"),
                        QStringLiteral("unknown sign-in method \"%1\"").arg(name));
    }
    return methods;
}

// Reads a presence state by name. A missing key and an unknown name both give the fallback, but
// the unknown name also fails the reader. The negative result of the name lookup thus never
// reaches the caller.
int readPresence(WorldReader &reader, const QString &key, int fallback)
{
    if (!reader.has(key))
        return fallback;
    const QString name = reader.string(key);
    const int state = presenceStateFromName(name);
    if (state < 0 && reader.ok())
        reader.fail(key, QStringLiteral("unknown presence state \"%1\"").arg(name));
    return state < 0 ? fallback : state;
}

// Reads the settings and entries the search back ends have in common. The caller passes in further
// the names of fields it reads itself from the same object; without that, allowOnly() would not
// know them. The three switches default to true, so an empty object describes a working back end
// without entries.
SearchBackEnd readSearchBackEnd(WorldReader reader, const QStringList &further = QStringList())
{
    reader.allowOnly(QStringList{QStringLiteral("available"), QStringLiteral("enabled"),
                                 QStringLiteral("allowed"), QStringLiteral("entries"),
                                 QStringLiteral("error")}
                     + further);
    SearchBackEnd backEnd;
    backEnd.available = reader.boolean(QStringLiteral("available"), true);
    backEnd.enabled = reader.boolean(QStringLiteral("enabled"), true);
    backEnd.allowed = reader.boolean(QStringLiteral("allowed"), true);
    for (WorldReader &entry : reader.objects(QStringLiteral("entries"))) {
        QMap<QString, QString> fields;
        // The fields of an entry are open, so they are copied under whatever name they have.
        // "comment" is left out: it is a note in the world's file and not a field to be searched.
        for (const QString &key : entry.keys()) {
            if (key != QLatin1String("comment"))
                fields.insert(key, entry.scalar(key).toString());
        }
        backEnd.entries.append(fields);
    }
    // An error object without a code gets code 1, and a written code must lie between 1 and 999,
    // so a scripted error has a code other than 0.
    if (reader.has(QStringLiteral("error"))) {
        WorldReader error = reader.object(QStringLiteral("error"));
        error.allowOnly({QStringLiteral("code"), QStringLiteral("text")});
        backEnd.errorCode = int(error.integer(QStringLiteral("code"), 1, 1, 999));
        backEnd.errorText = error.string(QStringLiteral("text"));
    }
    return backEnd;
}

void readPlexaLogin(WorldReader &reader, Account *account)
{
    // Read before the early return below, because the reload delay applies to accounts without a
    // portal sign-in as well. From there on the mere presence of "plexaLogin" switches the sign-in
    // on, even when the object is empty.
    account->reloadAfterMs
        = int(reader.integer(QStringLiteral("reloadAfterMs"), 10000, 0, WorldReader::maxDelayMs));
    if (!reader.has(QStringLiteral("plexaLogin")))
        return;
    WorldReader login = reader.object(QStringLiteral("plexaLogin"));
    login.allowOnly({QStringLiteral("token"), QStringLiteral("tokenInQuery")});
    account->plexaLogin = true;
    account->plexaToken = login.string(QStringLiteral("token"));
    account->plexaTokenInQuery = login.boolean(QStringLiteral("tokenInQuery"));
}

// The fields every room entry has; idKey names its address, extra the
// fields of its kind of entry.
Room readRoomFields(WorldReader &reader, const QString &idKey, const QStringList &extra = {})
{
    reader.allowOnly(QStringList{idKey, QStringLiteral("name"), QStringLiteral("members"),
                                 QStringLiteral("password"), QStringLiteral("membersOnly"),
                                 QStringLiteral("listed"), QStringLiteral("history"),
                                 QStringLiteral("description"), QStringLiteral("whois"),
                                 QStringLiteral("banned")}
                     + extra);
    Room room;
    room.id = reader.requiredString(idKey);
    // The name falls back to the address, so the id has to be read first.
    room.name = reader.string(QStringLiteral("name"), room.id);
    room.members = reader.strings(QStringLiteral("members"));
    room.password = reader.string(QStringLiteral("password"));
    room.membersOnly = reader.boolean(QStringLiteral("membersOnly"), false);
    room.listed = reader.boolean(QStringLiteral("listed"), true);
    room.history = int(reader.integer(QStringLiteral("history"), 0, 0, 1000));
    room.description = reader.string(QStringLiteral("description"));
    room.whois = reader.string(QStringLiteral("whois"), QStringLiteral("moderators"));
    room.banned = reader.strings(QStringLiteral("banned"));
    return room;
}

// Reads one account with everything nested in it. A new field has to be named in the allowOnly()
// list as well as read below. The order matters in places: the history needs the username, the
// rooms need the contact id, and the account's own pick-up code has to come after the feature
// codes.
Account readAccount(WorldReader &reader)
{
    reader.allowOnly({QStringLiteral("username"),
                      QStringLiteral("password"),
                      QStringLiteral("displayName"),
                      QStringLiteral("contactId"),
                      QStringLiteral("signInMethods"),
                      QStringLiteral("locked"),
                      QStringLiteral("expired"),
                      QStringLiteral("passwordExpired"),
                      QStringLiteral("passwordExpiresInDays"),
                      QStringLiteral("configuration"),
                      QStringLiteral("callServices"),
                      QStringLiteral("presence"),
                      QStringLiteral("personalAssistant"),
                      QStringLiteral("callCenterAgent"),
                      QStringLiteral("history"),
                      QStringLiteral("rooms"),
                      QStringLiteral("voiceMail"),
                      QStringLiteral("superPresence"),
                      QStringLiteral("alertMeFirstEnabled"),
                      QStringLiteral("numberOfRingsForAlertingRangeMax"),
                      QStringLiteral("presenceRules"),
                      QStringLiteral("myRoom"),
                      QStringLiteral("maxCommunications"),
                      QStringLiteral("callRecordingMode"),
                      QStringLiteral("featureCodes"),
                      QStringLiteral("emergencyNumbers"),
                      QStringLiteral("outlook"),
                      QStringLiteral("ldap"),
                      QStringLiteral("lync"),
                      QStringLiteral("outlookPluginError"),
                      QStringLiteral("plexaLogin"),
                      QStringLiteral("callPickupCode"),
                      QStringLiteral("reloadAfterMs"),
                      QStringLiteral("vyzioMeetings")});
    Account account;
    account.username = reader.requiredString(QStringLiteral("username"));
    account.password = reader.requiredString(QStringLiteral("password"));
    account.displayName = reader.string(QStringLiteral("displayName"));
    account.contactId = reader.string(QStringLiteral("contactId"));
    account.signInMethods = readSignInMethods(reader);
    account.locked = reader.boolean(QStringLiteral("locked"));
    account.expired = reader.boolean(QStringLiteral("expired"));
    account.passwordExpired = reader.boolean(QStringLiteral("passwordExpired"));
    // Negative values are accepted so that a world can describe a password whose last day has
    // passed: -3 is three days ago.
    account.passwordExpiresInDays
        = int(reader.integer(QStringLiteral("passwordExpiresInDays"), 365, -36500, 36500));
    account.configuration = reader.configuration(QStringLiteral("configuration"));
    account.callServices = readCallServices(reader.object(QStringLiteral("callServices")));
    account.presence = readPresence(reader, QStringLiteral("presence"), account.presence);
    account.personalAssistant = reader.boolean(QStringLiteral("personalAssistant"));
    account.callCenterAgent = reader.boolean(QStringLiteral("callCenterAgent"));
    account.superPresence = reader.boolean(QStringLiteral("superPresence"));
    account.alertMeFirstEnabled = reader.boolean(QStringLiteral("alertMeFirstEnabled"));
    account.numberOfRingsForAlertingRangeMax
        = int(reader.integer(QStringLiteral("numberOfRingsForAlertingRangeMax"), 5, 0, 20));
    account.voiceMailNumber = reader.string(QStringLiteral("voiceMail"));
    account.presenceRules = reader.boolean(QStringLiteral("presenceRules"));
    account.maxCommunications
        = int(reader.integer(QStringLiteral("maxCommunications"), 0, 0, 1000));
    account.callRecordingMode = int(reader.integer(QStringLiteral("callRecordingMode"), 0, 0, 5));
    // A missing list is told apart from an empty one: without the key the account gets 112 and
    // 911, with an empty list it has no emergency numbers.
    account.emergencyNumbers = reader.has(QStringLiteral("emergencyNumbers"))
        ? reader.strings(QStringLiteral("emergencyNumbers"))
        : QStringList{QStringLiteral("112"), QStringLiteral("911")};
    WorldReader codes = reader.object(QStringLiteral("featureCodes"));
    codes.allowOnly({QStringLiteral("retrieveParkedCall"), QStringLiteral("pullCall"),
                     QStringLiteral("callPickup")});
    account.retrieveParkedCallCode = codes.string(QStringLiteral("retrieveParkedCall"));
    account.pullCallCode = codes.string(QStringLiteral("pullCall"));
    account.callPickupCode = codes.string(QStringLiteral("callPickup"));
    WorldReader myRoom = reader.object(QStringLiteral("myRoom"));
    myRoom.allowOnly({QStringLiteral("guestLink"), QStringLiteral("confNumber"),
                      QStringLiteral("hostPin"), QStringLiteral("pin1"), QStringLiteral("pin2"),
                      QStringLiteral("moderated"), QStringLiteral("approval")});
    account.guestLink = myRoom.string(QStringLiteral("guestLink"));
    account.myRoomConfNumber = myRoom.string(QStringLiteral("confNumber"));
    account.myRoomHostPin = myRoom.string(QStringLiteral("hostPin"));
    account.myRoomPin1 = myRoom.string(QStringLiteral("pin1"));
    account.myRoomPin2 = myRoom.string(QStringLiteral("pin2"));
    account.myRoomModerated = myRoom.boolean(QStringLiteral("moderated"));
    account.myRoomApproval = myRoom.string(QStringLiteral("approval"), QStringLiteral("guests"));
    // The default "guests" passes this check, so the failure can only come from a value the world
    // itself gives.
    if (!QStringList{QStringLiteral("guests"), QStringLiteral("all"), QStringLiteral("none")}
             .contains(account.myRoomApproval))
        myRoom.fail(
            QStringLiteral("approval"),
            QStringLiteral("\"%1\" is none of guests, all, none").arg(account.myRoomApproval));
    // A back end is entered in the map only when its section exists, under key 6 for "outlook" and
    // 7 for "ldap". An account without the section therefore has no entry, which differs from an
    // entry whose "available" is false.
    if (reader.has(QStringLiteral("outlook")))
        account.searchBackEnds.insert(6,
                                      readSearchBackEnd(reader.object(QStringLiteral("outlook"))));
    if (reader.has(QStringLiteral("ldap"))) {
        WorldReader ldap = reader.object(QStringLiteral("ldap"));
        account.searchBackEnds.insert(
            7,
            readSearchBackEnd(
                ldap, {QStringLiteral("authenticated"), QStringLiteral("credentialsProvided")}));
        // These two fields belong to the same object the back end was read from, which is why
        // their names were passed to readSearchBackEnd() above.
        account.ldapAuthenticated = ldap.boolean(QStringLiteral("authenticated"), true);
        account.ldapCredentialsProvided = ldap.boolean(QStringLiteral("credentialsProvided"));
    }
    WorldReader vyzio = reader.object(QStringLiteral("vyzioMeetings"));
    vyzio.allowOnly({QStringLiteral("enabled"), QStringLiteral("personalRoomUrl")});
    account.vyzioEnabled = vyzio.boolean(QStringLiteral("enabled"));
    account.vyzioPersonalRoomUrl = vyzio.string(QStringLiteral("personalRoomUrl"));
    // The presence of the section is what counts: an empty "lync" object means installed and
    // connected, while without it lyncConnected keeps its initial value.
    account.hasLync = reader.has(QStringLiteral("lync"));
    if (account.hasLync) {
        WorldReader lync = reader.object(QStringLiteral("lync"));
        lync.allowOnly({QStringLiteral("connected")});
        account.lyncConnected = lync.boolean(QStringLiteral("connected"), true);
    }
    account.outlookPluginError = reader.boolean(QStringLiteral("outlookPluginError"));
    readPlexaLogin(reader, &account);
    // The pick-up code as the account names it, else as its feature codes do.
    if (reader.has(QStringLiteral("callPickupCode")))
        account.callPickupCode = reader.string(QStringLiteral("callPickupCode"));
    // Runs after the username is set, because the entries' ids and their account field are made
    // from it.
    readAccountHistory(reader, &account);
    // The account's own rooms: the account owns them and is their member.
    for (WorldReader &entry : reader.objects(QStringLiteral("rooms"))) {
        Room room = readRoomFields(entry, QStringLiteral("jid"));
        room.owner = account.contactId;
        // The owner is put in front only when the list does not name it yet: owner "a" with
        // members "b" and "c" gives "a", "b", "c", while "b", "a" stays as written. That keeps the
        // owner from being listed twice.
        if (!room.members.contains(account.contactId))
            room.members.prepend(account.contactId);
        account.rooms.append(room);
    }
    return account;
}

PeerBehaviour readBehaviour(WorldReader reader)
{
    reader.allowOnly({QStringLiteral("answerAfterMs"), QStringLiteral("declineAfterMs"),
                      QStringLiteral("chatReply"), QStringLiteral("replyAfterMs"),
                      QStringLiteral("presenceChanges")});
    PeerBehaviour behaviour;
    // The fallback -1 lies outside the accepted range of 0 and up, so a delay that is not given
    // can be told from a delay of 0. The same holds for declineAfterMs.
    behaviour.answerAfterMs
        = int(reader.integer(QStringLiteral("answerAfterMs"), -1, 0, WorldReader::maxDelayMs));
    behaviour.declineAfterMs
        = int(reader.integer(QStringLiteral("declineAfterMs"), -1, 0, WorldReader::maxDelayMs));
    behaviour.chatReply = reader.string(QStringLiteral("chatReply"));
    behaviour.replyAfterMs
        = int(reader.integer(QStringLiteral("replyAfterMs"), 1000, 0, WorldReader::maxDelayMs));
    for (WorldReader &step : reader.objects(QStringLiteral("presenceChanges"))) {
        step.allowOnly(
            {QStringLiteral("afterMs"), QStringLiteral("presence"), QStringLiteral("text")});
        PeerBehaviour::PresenceStep change;
        change.afterMs
            = int(step.integer(QStringLiteral("afterMs"), 0, 0, WorldReader::maxDelayMs));
        // readPresence() would quietly turn a missing key into state 0, so a step without a
        // presence has to be refused before it is called.
        if (!step.has(QStringLiteral("presence")))
            step.fail(QStringLiteral("presence"), QStringLiteral("missing"));
        change.state = readPresence(step, QStringLiteral("presence"), 0);
        change.text = step.string(QStringLiteral("text"));
        behaviour.presenceChanges.append(change);
    }
    return behaviour;
}

DirectoryEntry readDirectoryEntry(WorldReader &reader)
{
    reader.allowOnly({QStringLiteral("id"), QStringLiteral("firstName"), QStringLiteral("lastName"),
                      QStringLiteral("title"), QStringLiteral("department"),
                      QStringLiteral("email"), QStringLiteral("phone"), QStringLiteral("mobile"),
                      QStringLiteral("extension"), QStringLiteral("jid"),
                      QStringLiteral("presence"), QStringLiteral("statusText"),
                      QStringLiteral("picture"), QStringLiteral("behaviour")});
    DirectoryEntry entry;
    entry.id = reader.requiredString(QStringLiteral("id"));
    entry.firstName = reader.string(QStringLiteral("firstName"));
    entry.lastName = reader.string(QStringLiteral("lastName"));
    entry.title = reader.string(QStringLiteral("title"));
    entry.department = reader.string(QStringLiteral("department"));
    entry.email = reader.string(QStringLiteral("email"));
    entry.phone = reader.string(QStringLiteral("phone"));
    entry.mobile = reader.string(QStringLiteral("mobile"));
    entry.extension = reader.string(QStringLiteral("extension"));
    // Without an address of its own the entry is reached by its e-mail address, so the e-mail has
    // to be read first.
    entry.jid = reader.string(QStringLiteral("jid"), entry.email);
    entry.presence = readPresence(reader, QStringLiteral("presence"), 2);
    entry.statusText = reader.string(QStringLiteral("statusText"));
    entry.picture = reader.string(QStringLiteral("picture"));
    entry.behaviour = readBehaviour(reader.object(QStringLiteral("behaviour")));
    return entry;
}

// An absent or empty time is allowed and gives an invalid QDateTime; only text that cannot be
// parsed fails the reader. A time that ends in Z is taken as UTC, one without an offset as local
// time.
QDateTime readTime(WorldReader &reader, const QString &key)
{
    const QString text = reader.string(key);
    if (text.isEmpty())
        return QDateTime();
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        reader.fail(key, QStringLiteral("expected an ISO 8601 time, found \"%1\"").arg(text));
    return time;
}

// Reads an entry of the world's own history. Unlike an entry inside an account, it carries its id,
// its account and an absolute time, and a missed call is a "call" with the "missed" flag instead
// of a kind of its own.
HistoryEntry readHistoryEntry(WorldReader &reader)
{
    reader.allowOnly({QStringLiteral("id"), QStringLiteral("kind"), QStringLiteral("account"),
                      QStringLiteral("peer"), QStringLiteral("time"), QStringLiteral("outgoing"),
                      QStringLiteral("missed"), QStringLiteral("durationSec"),
                      QStringLiteral("text"), QStringLiteral("group")});
    HistoryEntry entry;
    entry.id = reader.requiredString(QStringLiteral("id"));
    const QString kind = reader.requiredString(QStringLiteral("kind"));
    if (kind == QLatin1String("chat"))
        entry.kind = HistoryEntry::Chat;
    else if (kind != QLatin1String("call") && reader.ok())
        reader.fail(QStringLiteral("kind"), QStringLiteral("expected \"call\" or \"chat\""));
    entry.account = reader.requiredString(QStringLiteral("account"));
    entry.peer = reader.requiredString(QStringLiteral("peer"));
    entry.time = readTime(reader, QStringLiteral("time"));
    entry.outgoing = reader.boolean(QStringLiteral("outgoing"));
    entry.missed = reader.boolean(QStringLiteral("missed"));
    entry.durationSec = int(reader.integer(QStringLiteral("durationSec"), 0, 0, s_MaxDurationSec));
    entry.text = reader.string(QStringLiteral("text"));
    readGroup(reader, &entry);
    return entry;
}

// A voice mail listed here can be marked as heard, which the short form inside an account's
// history does not offer.
VoicemailMessage readVoicemail(WorldReader &reader)
{
    reader.allowOnly({QStringLiteral("id"), QStringLiteral("account"), QStringLiteral("from"),
                      QStringLiteral("time"), QStringLiteral("durationSec"),
                      QStringLiteral("heard"), QStringLiteral("video"), QStringLiteral("media")});
    VoicemailMessage message;
    message.id = reader.requiredString(QStringLiteral("id"));
    message.account = reader.requiredString(QStringLiteral("account"));
    message.from = reader.requiredString(QStringLiteral("from"));
    message.time = readTime(reader, QStringLiteral("time"));
    message.durationSec
        = int(reader.integer(QStringLiteral("durationSec"), 0, 0, s_MaxDurationSec));
    message.heard = reader.boolean(QStringLiteral("heard"));
    message.video = reader.boolean(QStringLiteral("video"));
    message.media = reader.string(QStringLiteral("media"));
    return message;
}

// A room of the world itself: its address is called "id" instead of "jid", and its owner is named
// freely, may be empty and is not added to the members.
Room readRoom(WorldReader &reader)
{
    Room room = readRoomFields(reader, QStringLiteral("id"), {QStringLiteral("owner")});
    room.owner = reader.string(QStringLiteral("owner"));
    return room;
}

// Reads one account's contact list. A group must have a name but may be without members. The ids
// are taken as written and are not compared with the directory here.
ContactList readContactList(WorldReader reader)
{
    reader.allowOnly({QStringLiteral("groups"), QStringLiteral("favorites"),
                      QStringLiteral("unsubscribed"), QStringLiteral("readOnly"),
                      QStringLiteral("blf"), QStringLiteral("executives")});
    ContactList list;
    for (WorldReader &group : reader.objects(QStringLiteral("groups"))) {
        group.allowOnly({QStringLiteral("name"), QStringLiteral("members")});
        list.groups.append({group.requiredString(QStringLiteral("name")),
                            group.strings(QStringLiteral("members"))});
    }
    list.favorites = reader.strings(QStringLiteral("favorites"));
    list.unsubscribed = reader.strings(QStringLiteral("unsubscribed"));
    list.blf = reader.strings(QStringLiteral("blf"));
    list.executives = reader.strings(QStringLiteral("executives"));
    list.readOnly = reader.boolean(QStringLiteral("readOnly"));
    return list;
}

// Whether a request fails depends on "failCode" being present, so a "failText" alone changes
// nothing. With only "delayMs": 500 the rule has a delay of 500, fails is false and the code is 0.
// The range starts at 1, so 0 remains the mark of a code that was not given.
RequestRule readRequestRule(WorldReader reader)
{
    reader.allowOnly(
        {QStringLiteral("delayMs"), QStringLiteral("failCode"), QStringLiteral("failText")});
    RequestRule rule;
    rule.delayMs = int(reader.integer(QStringLiteral("delayMs"), 0, 0, WorldReader::maxDelayMs));
    rule.fails = reader.has(QStringLiteral("failCode"));
    rule.failCode = int(reader.integer(QStringLiteral("failCode"), 0, 1, 999999));
    rule.failText = reader.string(QStringLiteral("failText"));
    return rule;
}

// Reads the array under key into a vector, one call of read per element. The order of the file is
// kept, and it has a meaning: the last of the updates is the one the server offers. The element
// readers sit in a local vector because read takes its reader by non-const reference.
template<typename T, typename Read>
QVector<T> readAll(WorldReader &reader, const QString &key, Read read)
{
    QVector<WorldReader> readers = reader.objects(key);
    QVector<T> items;
    items.reserve(readers.size());
    for (WorldReader &item : readers)
        items.append(read(item));
    return items;
}

void readCompany(WorldReader reader, World *world)
{
    reader.allowOnly({QStringLiteral("name"), QStringLiteral("domain"),
                      QStringLiteral("serverAddress"), QStringLiteral("country")});
    world->companyName = reader.string(QStringLiteral("name"));
    world->domain = reader.string(QStringLiteral("domain"));
    world->serverAddress = reader.string(QStringLiteral("serverAddress"));
    world->country = reader.string(QStringLiteral("country"));
    // The country is optional. When it is given it has to be a region the phone number parser
    // knows, so an unknown code is refused when the world is read and not when a number is first
    // looked at.
    if (!world->country.isEmpty() && !Utils::PhoneNumberParser::isKnownRegion(world->country))
        reader.fail(QStringLiteral("country"),
                    QStringLiteral("expected an ISO 3166 alpha-2 country code such as \"NO\", "
                                   "found \"%1\"")
                        .arg(world->country));
}

void readBranding(WorldReader reader, World *world)
{
    reader.allowOnly({QStringLiteral("colors"), QStringLiteral("imagesSource")});
    WorldReader colors = reader.object(QStringLiteral("colors"));
    // The names of the colors are not checked; each is passed on as the world writes it.
    for (const QString &key : colors.keys())
        world->brandingColors.insert(key, colors.string(key));
    world->brandingImagesSource = reader.string(QStringLiteral("imagesSource"));
}

// "system": the user's rights on the simulated computer.
void readSystem(WorldReader reader, World *world)
{
    reader.allowOnly(
        {QStringLiteral("userIsAdministrator"), QStringLiteral("installationCanBeTriggered")});
    world->userIsAdministrator = reader.boolean(QStringLiteral("userIsAdministrator"), true);
    world->installationCanBeTriggered
        = reader.boolean(QStringLiteral("installationCanBeTriggered"));
}

// "bridges": each a "number" and its "kind", "directDial" (the default) or "ulvo".
void readBridges(WorldReader &reader, World *world)
{
    for (WorldReader &bridge : reader.objects(QStringLiteral("bridges"))) {
        bridge.allowOnly({QStringLiteral("number"), QStringLiteral("kind")});
        const QString number = bridge.requiredString(QStringLiteral("number"));
        const QString kind = bridge.string(QStringLiteral("kind"), QStringLiteral("directDial"));
        if (kind == QLatin1String("directDial"))
            world->directDialBridges.append(number);
        else if (kind == QLatin1String("ulvo"))
            world->ulvoBridges.append(number);
        else
            bridge.fail(QStringLiteral("kind"),
                        QStringLiteral("\"%1\" is neither directDial nor ulvo").arg(kind));
    }
}

// Whether following "after" from event start leads back to it: such an event
// would never happen, nor would any of the chain.
bool afterChainReturns(const QVector<WorldEvent> &events, const QHash<QString, int> &eventOfId,
                       int start)
{
    // Follows the chain for at most as many steps as there are events, so it ends even in a loop
    // that does not contain start. If event 0 waits for 1 while 1 and 2 wait for each other, the
    // walk from 0 stops after three steps with false, and the loop is reported for 1 and 2. An
    // event that waits for itself returns at the first step.
    int current = start;
    for (int step = 0; step < events.size(); ++step) {
        const WorldEvent &event = events.at(current);
        if (event.anchor != WorldEvent::AfterEvent || !eventOfId.contains(event.afterEvent))
            return false;
        current = eventOfId.value(event.afterEvent);
        if (current == start)
            return true;
    }
    return false;
}

// Checks what can only be judged once all events are read, since "after" may name an event further
// down the list. Failures name the event by its index from 0, as in "events[3].after".
void checkReferences(WorldReader &reader, const World &world)
{
    QHash<QString, int> eventOfId;
    for (int i = 0; i < world.events.size(); ++i) {
        // When two events share an id, the first one keeps it, and "after" refers to that one.
        if (!world.events.at(i).id.isEmpty() && !eventOfId.contains(world.events.at(i).id))
            eventOfId.insert(world.events.at(i).id, i);
    }
    for (int i = 0; i < world.events.size(); ++i) {
        const WorldEvent &event = world.events.at(i);
        const QString field = QStringLiteral("events[%1].after").arg(i);
        if (event.anchor != WorldEvent::AfterEvent)
            continue;
        // An unknown id is reported only for the event that names it. For events further along
        // such a chain the walk ends at the gap and finds no loop.
        if (!eventOfId.contains(event.afterEvent))
            reader.fail(field, QStringLiteral("no event has the id \"%1\"").arg(event.afterEvent));
        else if (afterChainReturns(world.events, eventOfId, i))
            reader.fail(
                field,
                QStringLiteral("the chain of \"after\" from \"%1\" comes back to this event")
                    .arg(event.afterEvent));
    }
}

// The closing quote of the JSON string whose opening quote is data[at], or -1.
// Most of a world is text, so the quotes are found with memchr.
int endOfJsonString(const char *data, int size, int at)
{
    // Each round looks at the next quote. The search begins behind the opening quote and, after an
    // escaped quote, continues just behind that one.
    for (int i = at + 1; i < size;) {
        const void *quote = std::memchr(data + i, '"', size_t(size - i));
        if (!quote)
            return -1;
        const int end = int(static_cast<const char *>(quote) - data);
        // A quote after an odd number of backslashes is part of the text.
        int backslashes = 0;
        while (end - 1 - backslashes > at && data[end - 1 - backslashes] == '\\')
            ++backslashes;
        // Backslashes pair up from the left, so an even number leaves the quote bare: one
        // backslash before it escapes the quote, two are an escaped backslash followed by the
        // closing quote.
        if (backslashes % 2 == 0)
            return end;
        i = end + 1;
    }
    return -1;
}

// The end of the JSON value that begins at text[at] (after any white space), or -1
// when the text ends first. Only brackets and strings are followed: what the
// value holds is checked when the whole document is parsed.
int endOfJsonValue(const QByteArray &text, int at)
{
    const char *data = text.constData();
    const int size = text.size();
    int depth = 0;
    // The result is one past the value, so the value is text from at up to but not including it.
    // Brackets are counted together without telling the two kinds apart.
    for (int i = at; i < size; ++i) {
        const char c = data[i];
        if (c == '"') {
            // Jumps to the closing quote, so that brackets and commas inside a string are not
            // taken for structure. A string outside brackets is the whole value.
            i = endOfJsonString(data, size, i);
            if (i < 0)
                return -1;
            if (depth == 0)
                return i + 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            // A closing bracket at depth 0 belongs to the object around the value and ends a
            // number or a word: in {"latencyMs":20} the value 20 ends at the brace.
            if (depth == 0)
                return i;
            if (--depth == 0)
                return i + 1;
        } else if (depth == 0 && (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t')) {
            return i;
        }
    }
    // A number or a word may run up to the end of the text, but a bracket that is still open means
    // the text was cut short.
    return depth == 0 ? size : -1;
}

int skipJsonSpace(const QByteArray &text, int at)
{
    while (at < text.size()
           && (text.at(at) == ' ' || text.at(at) == '\n' || text.at(at) == '\r'
               || text.at(at) == '\t'))
        ++at;
    return at;
}

// The members named in keys of the document's top-level object, as a JSON object
// text of their own; empty when the document is not laid out as an object.
// Finding them walks the text once without building anything.
QByteArray topLevelMembers(const QByteArray &text, const QVector<QByteArray> &keys)
{
    // Walks from member to member by their ends. From {"name":"x","latencyMs":20} with the key
    // latencyMs it makes {"latencyMs":20}. When no key matches, the result is "{}", which is not
    // empty and so differs from a text that is no object.
    int at = skipJsonSpace(text, 0);
    if (at >= text.size() || text.at(at) != '{')
        return QByteArray();
    QByteArray found = "{";
    at = skipJsonSpace(text, at + 1);
    while (at < text.size() && text.at(at) == '"') {
        const int keyEnd = endOfJsonValue(text, at);
        const int valueStart = keyEnd < 0 ? -1 : skipJsonSpace(text, keyEnd);
        if (valueStart < 0 || valueStart >= text.size() || text.at(valueStart) != ':')
            return QByteArray();
        const int valueEnd = endOfJsonValue(text, skipJsonSpace(text, valueStart + 1));
        if (valueEnd < 0)
            return QByteArray();
        // The key is compared without its quotes: for "refuse" the distance from at to keyEnd is
        // 8, so 6 bytes are taken from at + 1.
        if (keys.contains(text.mid(at + 1, keyEnd - at - 2))) {
            // The result starts as a lone brace, so a size above 1 means that a member is there
            // already and a comma is due.
            if (found.size() > 1)
                found += ',';
            found += text.mid(at, valueEnd - at);
        }
        at = skipJsonSpace(text, valueEnd);
        if (at < text.size() && text.at(at) == ',')
            at = skipJsonSpace(text, at + 1);
    }
    // The walk must have stopped at the closing brace of the object; anything else in its place
    // makes the layout invalid, and the members found so far are dropped.
    return at < text.size() && text.at(at) == '}' ? found + '}' : QByteArray();
}

} // namespace

// Builds the world section by section and takes the JSON over by value, so that it can shrink
// while the records grow. The error must point to a string, as it is written on success too.
World World::fromJson(QJsonObject json, QString *error)
{
    WorldReader reader(std::move(json));
    reader.allowOnly(
        {QStringLiteral("name"), QStringLiteral("latencyMs"), QStringLiteral("company"),
         QStringLiteral("branding"), QStringLiteral("configuration"), QStringLiteral("accounts"),
         QStringLiteral("directory"), QStringLiteral("contacts"), QStringLiteral("rooms"),
         QStringLiteral("voicemail"), QStringLiteral("history"), QStringLiteral("updates"),
         QStringLiteral("requests"), QStringLiteral("refuse"), QStringLiteral("events"),
         QStringLiteral("system"), QStringLiteral("bridges")});
    World world;
    world.name = reader.string(QStringLiteral("name"));
    world.latencyMs = int(reader.integer(QStringLiteral("latencyMs"), 0, 0, s_MaxLatencyMs));
    readCompany(reader.object(QStringLiteral("company")), &world);
    readBranding(reader.object(QStringLiteral("branding")), &world);
    world.configuration = reader.configuration(QStringLiteral("configuration"));
    world.accounts = readAll<Account>(reader, QStringLiteral("accounts"), readAccount);
    // The large sections are let go as soon as their records exist, so that both forms are not
    // held in memory together. Whatever is needed from a section has to be read before its
    // release.
    reader.release(QStringLiteral("accounts"));
    world.directory
        = readAll<DirectoryEntry>(reader, QStringLiteral("directory"), readDirectoryEntry);
    reader.release(QStringLiteral("directory"));
    for (auto &member : reader.members(QStringLiteral("contacts")))
        world.contactLists.insert(member.first, readContactList(member.second));
    reader.release(QStringLiteral("contacts"));
    world.rooms = readAll<Room>(reader, QStringLiteral("rooms"), readRoom);
    world.voicemail = readAll<VoicemailMessage>(reader, QStringLiteral("voicemail"), readVoicemail);
    world.history = readAll<HistoryEntry>(reader, QStringLiteral("history"), readHistoryEntry);
    reader.release(QStringLiteral("history"));
    // Moves the accounts' own entries behind the world's, account by account. This has to follow
    // the assignments above, which would otherwise overwrite what was added. std::exchange leaves
    // the account's lists empty, so each entry exists once: with 2 entries in the world and 3 and
    // 1 in its accounts, history ends up with 6.
    for (Account &account : world.accounts) {
        world.history += std::exchange(account.history, {});
        world.voicemail += std::exchange(account.voicemail, {});
        world.rooms += std::exchange(account.rooms, {});
    }
    world.updates = readAll<AvailableUpdate>(reader, QStringLiteral("updates"), [](WorldReader &r) {
        r.allowOnly({QStringLiteral("version"), QStringLiteral("url"), QStringLiteral("mandatory"),
                     QStringLiteral("isAlreadyDownloaded")});
        return AvailableUpdate{r.requiredString(QStringLiteral("version")),
                               r.string(QStringLiteral("url")),
                               r.boolean(QStringLiteral("mandatory")),
                               r.boolean(QStringLiteral("isAlreadyDownloaded"))};
    });
    readSystem(reader.object(QStringLiteral("system")), &world);
    readBridges(reader, &world);
    for (auto &member : reader.members(QStringLiteral("requests")))
        world.requests.insert(member.first, readRequestRule(member.second));
    // "refuse" is the short form of a failing rule and is applied after "requests", so it wins. An
    // existing rule keeps its delay: delayMs 200 with failCode 7 becomes delay 200 with code 500.
    for (const QString &request : reader.strings(QStringLiteral("refuse"))) {
        RequestRule &rule = world.requests[request];
        rule.fails = true;
        rule.failCode = 500;
        rule.failText = QStringLiteral("The server refuses \"%1\".").arg(request);
    }
    // The references are checked directly after the events are read, while a failure can still
    // reach the verdict below.
    world.events = readAll<WorldEvent>(reader, QStringLiteral("events"), WorldEvent::read);
    checkReferences(reader, world);

    *error = reader.error();
    // A single failure discards the whole world, so a half-read one does not reach the caller.
    return reader.ok() ? world : World();
}

// Parses the text and passes the object on to fromJson(). The bytes are taken by value: a caller
// that moves them in has the buffer freed right after parsing, while one that keeps its own copy
// keeps the memory as well.
World World::fromBytes(QByteArray bytes, QString *error)
{
    QJsonParseError parseError;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // The text is not needed once parsed: the records are read from the document alone.
    bytes = QByteArray();
    if (parseError.error != QJsonParseError::NoError) {
        *error = parseError.errorString() + QStringLiteral(" at offset ")
            + QString::number(parseError.offset);
        return World();
    }
    if (!document.isObject()) {
        *error = QStringLiteral("the world is not a JSON object");
        return World();
    }
    QJsonObject json = document.object();
    // JSON values share their data, so the document is cleared to leave json as the only holder.
    // With a second holder, the sections fromJson() releases would stay in memory.
    document = QJsonDocument();
    return fromJson(std::move(json), error);
}

// Reads only the latency and the request rules, without parsing the rest of the text. A result of
// true therefore says nothing about the other sections. When the text has no object layout, head
// is left untouched; when the members themselves are wrong, it is set to an empty world and the
// result is false.
bool World::headFromBytes(const QByteArray &bytes, World *head)
{
    const QByteArray members
        = topLevelMembers(bytes,
                          {QByteArrayLiteral("latencyMs"), QByteArrayLiteral("requests"),
                           QByteArrayLiteral("refuse")});
    if (members.isEmpty())
        return false;
    QString error;
    *head = fromBytes(members, &error);
    return error.isEmpty();
}

// Opens the file for the two functions below and refuses one that is larger than maxFileSize. On
// success the file is open for reading; on failure error holds the reason.
bool World::openFile(const QString &path, QFile *file, QString *error)
{
#ifdef Q_OS_UNIX
    // A path that begins with a colon names a Qt resource, which has no file descriptor and is
    // opened by name further down. For a real file the flags also keep the descriptor out of
    // programs started later and keep a terminal from becoming the controlling one.
    if (!path.startsWith(QLatin1Char(':'))) {
        // Opened without blocking and checked before reading: a FIFO or a
        // device named as the world must not stall the start.
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            *error = QString::fromLocal8Bit(strerror(errno));
            return false;
        }
        struct stat status;
        // The open descriptor is examined, not the path, so the file that was checked is the one
        // that is read even if the path is replaced in between. The status is used only when
        // fstat() succeeded.
        const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
        const qint64 size = regular ? qint64(status.st_size) : 0;
        if (!regular || size > maxFileSize) {
            ::close(fd);
            *error = regular ? QStringLiteral("the file is larger than %1 bytes").arg(maxFileSize)
                             : QStringLiteral("not a regular file");
            return false;
        }
        // From here on the QFile owns the descriptor and closes it. Until then each failure has to
        // close it by hand. Opened this way, the file object carries no name.
        if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            *error = file->errorString();
            return false;
        }
        return true;
    }
#endif
    file->setFileName(path);
    if (!file->open(QIODevice::ReadOnly)) {
        *error = file->errorString();
        return false;
    }
    if (file->size() > maxFileSize) {
        *error = QStringLiteral("the file is larger than %1 bytes").arg(maxFileSize);
        return false;
    }
    return true;
}

// Gives the caller bytes of its own, which stay valid after the file is closed.
bool World::readFile(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file;
    if (!openFile(path, &file, error))
        return false;
    *bytes = file.read(maxFileSize + 1);
    // One byte more than the limit was asked for, so a file that has grown since openFile()
    // checked its size is noticed here.
    if (bytes->size() > maxFileSize) {
        *error = QStringLiteral("the file is larger than %1 bytes").arg(maxFileSize);
        return false;
    }
    return true;
}

// Gives access to the file without copying it where possible. The bytes then point into the
// mapping and do not own it, so the caller must keep the file object alive as long as the bytes or
// a shallow copy of them are in use; destroying it removes the mapping.
bool World::mapFile(const QString &path, QFile *file, QByteArray *bytes, QString *error)
{
    if (!openFile(path, file, error))
        return false;
    const qint64 size = file->size();
    // An empty file cannot be mapped, and mapping can fail for others too. Both cases go on to
    // plain reading below, where the bytes are a real copy.
    if (const uchar *data = size > 0 ? file->map(0, size) : nullptr) {
        *bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
        return true;
    }
    *bytes = file->read(maxFileSize + 1);
    if (bytes->size() > maxFileSize) {
        *error = QStringLiteral("the file is larger than %1 bytes").arg(maxFileSize);
        return false;
    }
    return true;
}

// Usernames are compared without regard to case, so "Demo" finds "demo"; if two accounts match,
// the first wins. The result is null when there is none, and otherwise points into accounts, so it
// holds only until that list changes.
Account *World::findAccount(const QString &username)
{
    for (Account &account : accounts) {
        if (account.username.compare(username, Qt::CaseInsensitive) == 0)
            return &account;
    }
    return nullptr;
}

// Borrows the search of the other overload, so that both follow the same matching rule, and hands
// the result out as const.
const Account *World::findAccount(const QString &username) const
{
    return const_cast<World *>(this)->findAccount(username);
}

// Maps each address of an entry to the entry's position in the directory. Because these are
// positions, the index has to be built again when the directory changes. A lookup must form its
// key with addressKey() and the same region, or it will miss.
QHash<QString, int> addressIndexOf(const QVector<DirectoryEntry> &directory, const QString &region)
{
    QHash<QString, int> index;
    for (int i = 0; i < directory.size(); ++i) {
        const DirectoryEntry &entry = directory.at(i);
        for (const QString *key :
             {&entry.phone, &entry.mobile, &entry.extension, &entry.email, &entry.jid, &entry.id}) {
            // Empty fields are skipped, as otherwise entries without a mobile number, for example,
            // would all compete for one key. When two entries share an address the later one
            // replaces the earlier: with extension 101 in entries 2 and 5, the index gives 5.
            if (!key->isEmpty())
                index.insert(Utils::PhoneNumberParser::addressKey(*key, region), i);
        }
    }
    return index;
}

} // namespace Sim
} // namespace Kelvo
