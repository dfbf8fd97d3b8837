/*
 * Turns one scripted event of a world file into a WorldEvent record and writes such a record out
 * again as a JSON object. Reading settles the kind first, hands the reader the list of fields that
 * kind may have, fills the one flat record in a single pass and checks last for what the kind
 * cannot do without. Problems are reported through the WorldReader, so a caller has to look at its
 * ok() and not at the returned event, which comes back in either case. Small constant tables tie
 * names to numbers. States are looked up by name on the way in, but apart from the recording state
 * they leave as numbers.
 */
#include "world_event.h"

#include "world_reader.h"

namespace Kelvo {
namespace Sim {

namespace {

// The largest update package a world may describe: 16 GiB.
constexpr qint64 s_MaxPackageBytes = qint64(16) << 30;

// Used twice, by fieldsOf as the names a location may carry and by readLocation as the texts to
// fetch, so a name added here is both accepted and read. Like s_LocationSources it is built during
// static initialisation, so no static object of another source file may read events from its
// constructor.
const QStringList s_LocationFields{QStringLiteral("city"),     QStringLiteral("detail"),
                                   QStringLiteral("country"),  QStringLiteral("state"),
                                   QStringLiteral("timeZone"), QStringLiteral("manualText")};
// Compared with case, unlike the names in the EnumName tables: "soap" is accepted, "SOAP" is not.
const QStringList s_LocationSources{QStringLiteral("soap"), QStringLiteral("xmpp"),
                                    QStringLiteral("own")};

// One row of the table that is searched in both directions: by name when an event is read, by kind
// when it is written.
struct KindName
{
    WorldEvent::Kind kind;
    const char *name;
};

// A kind without a row here cannot be named in a world file, and kindName gives an empty string
// for it. Names and kinds must each stay unique, because read takes the last row that matches a
// name and kindName the first that matches a kind.
const KindName s_Kinds[] = {
    {WorldEvent::IncomingCall, "incomingCall"},
    {WorldEvent::CallAnswered, "callAnswered"},
    {WorldEvent::CallDeclined, "callDeclined"},
    {WorldEvent::CallEnded, "callEnded"},
    {WorldEvent::ChatMessage, "chatMessage"},
    {WorldEvent::PresenceChange, "presenceChange"},
    {WorldEvent::SessionError, "sessionError"},
    {WorldEvent::XmppDisconnect, "xmppDisconnect"},
    {WorldEvent::XmppReconnect, "xmppReconnect"},
    {WorldEvent::PasswordExpired, "passwordExpired"},
    {WorldEvent::NewVersion, "newVersion"},
    {WorldEvent::ConfigurationChange, "configurationChange"},
    {WorldEvent::CloseApplication, "closeApplication"},
    {WorldEvent::SignInFailure, "signInFailure"},
    {WorldEvent::ProxyCredentialsRequest, "proxyCredentialsRequest"},
    {WorldEvent::ForcedLogout, "forcedLogout"},
    {WorldEvent::KeyStorageError, "keyStorageError"},
    {WorldEvent::GroupCommunicationError, "groupCommunicationError"},
    {WorldEvent::SubSessionState, "subSessionState"},
    {WorldEvent::ActiveCall, "activeCall"},
    {WorldEvent::AdvancedPresenceFailed, "advancedPresenceFailed"},
    {WorldEvent::PresenceRequest, "presenceRequest"},
    {WorldEvent::Location, "location"},
    {WorldEvent::CredentialsUpdateNeeded, "credentialsUpdateNeeded"},
    {WorldEvent::ShowDisclaimerDialog, "showDisclaimerDialog"},
    {WorldEvent::ShowConfigureUpdateDialog, "showConfigureUpdateDialog"},
    {WorldEvent::ConnectorAdded, "connectorAdded"},
    {WorldEvent::ConnectorRemoved, "connectorRemoved"},
    {WorldEvent::ApiOpenWebTab, "apiOpenWebTab"},
    {WorldEvent::ApiUpdateWebTab, "apiUpdateWebTab"},
    {WorldEvent::ApiCloseWebTab, "apiCloseWebTab"},
    {WorldEvent::ApiCallVoicemail, "apiCallVoicemail"},
    {WorldEvent::NoNewUpdate, "noNewUpdate"},
    {WorldEvent::DownloadInProgress, "downloadInProgress"},
    {WorldEvent::UpdateDownloadError, "updateDownloadError"},
    {WorldEvent::ErrorInStartingUpdater, "errorInStartingUpdater"},
    {WorldEvent::CloseSession, "closeSession"},
    {WorldEvent::LdapQueryFailed, "ldapQueryFailed"},
    {WorldEvent::LdapQueryFixed, "ldapQueryFixed"},
    {WorldEvent::OutlookFeatureChange, "outlookFeatureChange"},
    {WorldEvent::NetworkState, "networkState"},
    {WorldEvent::BlfLineState, "blfLineState"},
    {WorldEvent::PresenceOnDemandEnabled, "presenceOnDemandEnabled"},
    {WorldEvent::AutoReconfigureAvailable, "autoReconfigureAvailable"},
    {WorldEvent::LyncConnected, "lyncConnected"},
    {WorldEvent::MucServerChange, "mucServerChange"},
    {WorldEvent::CallToAddress, "callToAddress"},
    {WorldEvent::ShareState, "shareState"},
    {WorldEvent::BlfAvailable, "blfAvailable"},
    {WorldEvent::ConfigUpdated, "configUpdated"},
    {WorldEvent::MicrophoneMuted, "microphoneMuted"},
    {WorldEvent::PlexaVisibility, "plexaVisibility"},
    {WorldEvent::DesktopVisible, "desktopVisible"},
    {WorldEvent::AudioDeviceError, "audioDeviceError"},
    {WorldEvent::SampleRateNotSupported, "sampleRateNotSupported"},
    {WorldEvent::MediaDebugMessage, "mediaDebugMessage"},
    {WorldEvent::VideoStartFailed, "videoStartFailed"},
    {WorldEvent::RoomJoinFailed, "roomJoinFailed"},
    {WorldEvent::ConferenceAddFailed, "conferenceAddFailed"},
    {WorldEvent::TransferFailed, "transferFailed"},
    {WorldEvent::Typing, "typing"},
    {WorldEvent::ParticipantJoined, "participantJoined"},
    {WorldEvent::GuestJoinRequest, "guestJoinRequest"},
    {WorldEvent::GuestWaiting, "guestWaiting"},
    {WorldEvent::MeetMeError, "meetMeError"},
    {WorldEvent::RoomParticipant, "roomParticipant"},
    {WorldEvent::ParticipantLeft, "participantLeft"},
    {WorldEvent::VideoDevice, "videoDevice"},
    {WorldEvent::CallRecording, "callRecording"},
    {WorldEvent::CallTransferred, "callTransferred"},
    {WorldEvent::AddVideoRequest, "addVideoRequest"},
    {WorldEvent::EarlyMedia, "earlyMedia"},
    {WorldEvent::PeerShare, "peerShare"},
    {WorldEvent::ShareError, "shareError"},
    {WorldEvent::ShareClosing, "shareClosing"},
    {WorldEvent::ShareHandlerError, "shareHandlerError"},
    {WorldEvent::Dismissed, "dismissed"},
    {WorldEvent::RoomApproval, "roomApproval"},
    {WorldEvent::ExternalShare, "externalShare"},
    {WorldEvent::VyzioMeetingsChange, "vyzioMeetingsChange"},
};

// The integer fields of each share event, with their ranges.
struct ShareField
{
    // A kind may have several rows, one for each of its fields, as ShareError has. The rows are
    // picked out by this value, so their order only decides the order in which the fields are
    // read.
    WorldEvent::Kind kind;
    const char *name;
    // The bounds go to the reader's integer(). The value is narrowed to int afterwards, which
    // loses nothing as both bounds are ints themselves.
    int min;
    int max;
};
// Adding a row is enough to have a field accepted by fieldsOf, read by readShareFields and written
// by toJson, provided the kind is already handled as a share event in those places. A missing
// field is read as 0, so each range has to include 0.
const ShareField s_ShareFields[] = {
    {WorldEvent::ShareError, "code", 0, 999},
    {WorldEvent::ShareError, "type", 0, 9},
    {WorldEvent::ShareClosing, "seconds", 0, 86400},
    {WorldEvent::ShareHandlerError, "error", 0, 99},
    {WorldEvent::Dismissed, "where", 0, 255},
    {WorldEvent::RoomApproval, "state", 0, 9},
};

// The names world files use, as the library's enumerators are called, with
// the numbers the library gives them (the server knows no client class; the
// library's tests hold every name against its enumeration). The reader needs
// no meta-objects, so it can be built on its own (as the fuzz target is).
struct EnumName
{
    // Matched without regard to case by valueOf, so two names in one table must differ in more
    // than their case.
    const char *name;
    // Must not be negative: valueOf returns -1 for a name it does not find, and its callers take a
    // value below zero as unknown.
    int value;
};

// Has a name of its own because read also uses it as the sub-session of an event that names none.
constexpr int s_JaskSubSession = 2;
const EnumName s_SubSessionKinds[] = {{"sip", 0}, {"xmpp", 1}, {"jask", s_JaskSubSession}};

// A call's recording state, numbered as the server keeps it.
const EnumName s_RecordingStates[] = {{"stopped", 0}, {"recording", 1}, {"paused", 2}};

// These numbers leave unchanged in toJson, so altering one alters what the receiver of the JSON
// sees.
const EnumName s_SessionStates[] = {{"Idle", 0},         {"Connecting", 1},    {"Connected", 2},
                                    {"Reconnecting", 3}, {"Disconnecting", 4}, {"Disconnected", 5}};

// Shared by session errors and sign-in failures, whose "error" is looked up here by name and
// written as the number, so "AccountLocked" becomes 7.
const EnumName s_SessionErrors[]
    = {{"NoError", 0},        {"NetworkError", 1},  {"AuthenticationFailed", 2},
       {"SessionExpired", 3}, {"ForcedLogout", 4},  {"ServerError", 5},
       {"UserExpired", 6},    {"AccountLocked", 7}, {"DeviceNotRegistered", 8}};

// States of a monitored line. An event that gives none is read as 2, "available".
const EnumName s_BlfStates[] = {{"unknown", 0}, {"offline", 1},  {"available", 2},
                                {"ringing", 3}, {"outgoing", 4}, {"busy", 5}};

// Serves both the "presence" of an event and presenceStateFromName. "None" is a valid name with
// the value 0, so only a negative result means that a name is unknown.
const EnumName s_PresenceStates[] = {{"None", 0},
                                     {"Pending", 1},
                                     {"Offline", 2},
                                     {"OfflineManual", 3},
                                     {"AwayIdle", 4},
                                     {"AwayOnMobile", 5},
                                     {"OfflineInCall", 6},
                                     {"Away", 7},
                                     {"AwayManual", 8},
                                     {"AvailableManual", 9},
                                     {"OnDeskPhone", 10},
                                     {"OnMobile", 11},
                                     {"Available", 12},
                                     {"BusyManual", 13},
                                     {"InMeeting", 14},
                                     {"InCalendarMeeting", 15},
                                     {"InCall", 16},
                                     {"InConference", 17},
                                     {"BusyInCall", 18},
                                     {"Busy", 19},
                                     {"Unavailable", 20},
                                     {"DoNotDisturb", 21},
                                     {"Hidden", 22},
                                     {"BusinessTrip", 23},
                                     {"GoneForDay", 24},
                                     {"Lunch", 25},
                                     {"Meeting", 26},
                                     {"OutOfOffice", 27},
                                     {"TemporarilyOut", 28},
                                     {"Training", 29},
                                     {"Vacation", 30},
                                     {"Automatic", 31}};

// Finds a name's number by a linear search that ignores case, so "incall" and "InCall" both give
// 16 in the presence table. N is deduced from the array itself, so a table can grow without a
// count to keep in step. An unknown or empty name gives -1.
template<size_t N>
int valueOf(const EnumName (&names)[N], const QString &name)
{
    for (const EnumName &entry : names) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return -1;
}

// Reads a field that holds one of the names in a table. The result is a value of the table or the
// fallback, even after a failure, so the caller never stores the -1 of valueOf. For "state":
// "pausd" the reader is failed with the bad name in the message and the fallback is returned.
template<size_t N>
int enumValue(WorldReader &reader, const QString &key, const EnumName (&names)[N], int fallback)
{
    const QString name = reader.string(key);
    // An empty text counts as not given and takes the fallback without an error. The presence
    // field in read is stricter: there an empty name is refused.
    if (name.isEmpty())
        return fallback;
    const int value = valueOf(names, name);
    if (value < 0)
        reader.fail(key, QStringLiteral("unknown value \"%1\"").arg(name));
    return value < 0 ? fallback : value;
}

// Lists the field names an event of this kind may have, for the reader's allowOnly. A field read
// or written for a kind elsewhere has to be listed here as well. The list says nothing about which
// fields are required, which is checked at the end of read.
QStringList fieldsOf(WorldEvent::Kind kind)
{
    // These belong to each kind: what the event is, the id by which others can wait for it, and
    // the two fields that readAnchor turns into its time.
    QStringList fields{QStringLiteral("kind"), QStringLiteral("id"), QStringLiteral("after"),
                       QStringLiteral("delayMs")};
    // There is no default label, so a compiler that checks switches over enums can point out a
    // kind that was added without a case here.
    switch (kind) {
    case WorldEvent::IncomingCall:
        return fields << QStringLiteral("from") << QStringLiteral("callerName")
                      << QStringLiteral("alertInfo") << QStringLiteral("video")
                      << QStringLiteral("fromUri") << QStringLiteral("transferUri")
                      << QStringLiteral("anonymous") << QStringLiteral("conference")
                      << QStringLiteral("executive") << QStringLiteral("diversion")
                      << QStringLiteral("infoUrl") << QStringLiteral("ring")
                      << QStringLiteral("secure") << QStringLiteral("autoAnswerAfterMs")
                      << QStringLiteral("controlPanelDisabled") << QStringLiteral("serverSide");
    // These act on a call that exists already and need nothing but its "call" text.
    case WorldEvent::CallAnswered:
    case WorldEvent::CallDeclined:
    case WorldEvent::CallEnded:
    case WorldEvent::CallTransferred:
    case WorldEvent::AddVideoRequest:
    case WorldEvent::EarlyMedia:
        return fields << QStringLiteral("call");
    // This "state" is a name from s_RecordingStates. The same key means a session state, a line
    // state or a plain number in other kinds, so read chooses how to take it by the kind.
    case WorldEvent::CallRecording:
        return fields << QStringLiteral("call") << QStringLiteral("state");
    case WorldEvent::ChatMessage:
        return fields << QStringLiteral("from") << QStringLiteral("text") << QStringLiteral("room");
    case WorldEvent::PresenceChange:
        return fields << QStringLiteral("from") << QStringLiteral("presence")
                      << QStringLiteral("text");
    case WorldEvent::SessionError:
        return fields << QStringLiteral("state") << QStringLiteral("error");
    case WorldEvent::PasswordExpired:
        return fields << QStringLiteral("days");
    case WorldEvent::NewVersion:
        return fields << QStringLiteral("version") << QStringLiteral("url")
                      << QStringLiteral("mandatory") << QStringLiteral("isAlreadyDownloaded")
                      << QStringLiteral("isAutomaticUpdate") << QStringLiteral("triggeredByMenu");
    case WorldEvent::DownloadInProgress:
        return fields << QStringLiteral("received") << QStringLiteral("total");
    case WorldEvent::UpdateDownloadError:
        return fields << QStringLiteral("mandatory");
    case WorldEvent::ConfigurationChange:
    case WorldEvent::ConfigUpdated:
        return fields << QStringLiteral("configuration");
    case WorldEvent::ShareState:
        return fields << QStringLiteral("active");
    case WorldEvent::Typing:
        return fields << QStringLiteral("from") << QStringLiteral("active");
    case WorldEvent::PeerShare:
        return fields << QStringLiteral("from") << QStringLiteral("active");
    case WorldEvent::ExternalShare:
        return fields << QStringLiteral("from") << QStringLiteral("url");
    // The integer names come from s_ShareFields, the same rows readShareFields goes through, so
    // what is allowed and what is read cannot drift apart. ShareClosing, for example, gets
    // "seconds" from the table.
    case WorldEvent::ShareError:
    case WorldEvent::ShareClosing:
    case WorldEvent::ShareHandlerError:
    case WorldEvent::Dismissed:
    case WorldEvent::RoomApproval:
        for (const ShareField &field : s_ShareFields) {
            if (field.kind == kind)
                fields << QLatin1String(field.name);
        }
        // Common to the five kinds above and not required: read does not ask for a sender here.
        return fields << QStringLiteral("from");
    case WorldEvent::DesktopVisible:
        return fields << QStringLiteral("visible");
    case WorldEvent::AudioDeviceError:
        return fields << QStringLiteral("devices");
    case WorldEvent::MediaDebugMessage:
        return fields << QStringLiteral("text");
    case WorldEvent::RoomJoinFailed:
        return fields << QStringLiteral("owner");
    case WorldEvent::ParticipantJoined:
        return fields << QStringLiteral("user");
    case WorldEvent::GuestJoinRequest:
        return fields << QStringLiteral("name") << QStringLiteral("jid");
    case WorldEvent::GuestWaiting:
        return fields << QStringLiteral("name") << QStringLiteral("guest");
    case WorldEvent::MeetMeError:
        return fields << QStringLiteral("type");
    case WorldEvent::RoomParticipant:
        return fields << QStringLiteral("session") << QStringLiteral("from")
                      << QStringLiteral("name") << QStringLiteral("jid")
                      << QStringLiteral("affiliation") << QStringLiteral("pending")
                      << QStringLiteral("inCall") << QStringLiteral("muted");
    case WorldEvent::ParticipantLeft:
        return fields << QStringLiteral("session") << QStringLiteral("from");
    case WorldEvent::ConferenceAddFailed:
        return fields << QStringLiteral("code") << QStringLiteral("user");
    case WorldEvent::TransferFailed:
        return fields << QStringLiteral("call") << QStringLiteral("code");
    case WorldEvent::BlfAvailable:
    case WorldEvent::VideoDevice:
        return fields << QStringLiteral("available");
    case WorldEvent::MicrophoneMuted:
        return fields << QStringLiteral("call") << QStringLiteral("muted");
    case WorldEvent::PlexaVisibility:
        return fields << QStringLiteral("call") << QStringLiteral("visible");
    case WorldEvent::SignInFailure:
        return fields << QStringLiteral("error") << QStringLiteral("pivCard");
    case WorldEvent::ProxyCredentialsRequest:
        return fields << QStringLiteral("host") << QStringLiteral("port");
    case WorldEvent::ForcedLogout:
        return fields << QStringLiteral("isFromQuillon");
    case WorldEvent::KeyStorageError:
        return fields << QStringLiteral("keyType");
    case WorldEvent::ConnectorAdded:
        return fields << QStringLiteral("name") << QStringLiteral("vendor")
                      << QStringLiteral("description") << QStringLiteral("version");
    case WorldEvent::ConnectorRemoved:
        return fields << QStringLiteral("name");
    case WorldEvent::ApiOpenWebTab:
        return fields << QStringLiteral("client") << QStringLiteral("url")
                      << QStringLiteral("name");
    case WorldEvent::ApiUpdateWebTab:
        return fields << QStringLiteral("client") << QStringLiteral("tab") << QStringLiteral("url")
                      << QStringLiteral("name");
    case WorldEvent::ApiCloseWebTab:
        return fields << QStringLiteral("client") << QStringLiteral("tab");
    case WorldEvent::ApiCallVoicemail:
        return fields << QStringLiteral("client");
    case WorldEvent::GroupCommunicationError:
        return fields << QStringLiteral("max") << QStringLiteral("existingSession");
    case WorldEvent::SubSessionState:
        return fields << QStringLiteral("subSession") << QStringLiteral("up");
    case WorldEvent::ActiveCall:
        return fields << QStringLiteral("with") << QStringLiteral("meeting")
                      << QStringLiteral("secure") << QStringLiteral("controlPanelDisabled");
    case WorldEvent::AdvancedPresenceFailed:
        return fields << QStringLiteral("isDelete");
    case WorldEvent::PresenceRequest:
        return fields << QStringLiteral("from");
    case WorldEvent::BlfLineState:
        return fields << QStringLiteral("user") << QStringLiteral("state")
                      << QStringLiteral("callerName");
    case WorldEvent::Location:
        // Appends the whole list of location fields after "source", seven names in all on top of
        // the common ones.
        return fields << QStringLiteral("source") << s_LocationFields;
    case WorldEvent::CredentialsUpdateNeeded:
        return fields << QStringLiteral("days") << QStringLiteral("onlyNotify");
    case WorldEvent::CallToAddress:
        return fields << QStringLiteral("address") << QStringLiteral("confirmationRequired");
    case WorldEvent::LdapQueryFailed:
        return fields << QStringLiteral("networkError");
    case WorldEvent::OutlookFeatureChange:
    case WorldEvent::NetworkState:
        return fields << QStringLiteral("available");
    case WorldEvent::MucServerChange:
        return fields << QStringLiteral("host");
    case WorldEvent::LyncConnected:
        return fields << QStringLiteral("connected");
    case WorldEvent::VyzioMeetingsChange:
        return fields << QStringLiteral("enabled") << QStringLiteral("personalRoomUrl");
    // These carry no data of their own, so the four common fields are the whole list.
    case WorldEvent::LdapQueryFixed:
    case WorldEvent::PresenceOnDemandEnabled:
    case WorldEvent::AutoReconfigureAvailable:
    case WorldEvent::XmppDisconnect:
    case WorldEvent::XmppReconnect:
    case WorldEvent::CloseSession:
    case WorldEvent::CloseApplication:
    case WorldEvent::ShowDisclaimerDialog:
    case WorldEvent::ShowConfigureUpdateDialog:
    case WorldEvent::NoNewUpdate:
    case WorldEvent::ErrorInStartingUpdater:
    case WorldEvent::SampleRateNotSupported:
    case WorldEvent::VideoStartFailed:
        break;
    }
    return fields;
}

// A location's source and texts; missing texts stay empty.
void readLocation(WorldReader &reader, WorldEvent *event)
{
    // The source must be given, while the texts may be left out.
    event->source = reader.requiredString(QStringLiteral("source"));
    // Checked only while the reader is still good, so a missing source is not followed by a second
    // complaint about its value. The same holds after any earlier failure in the event.
    if (reader.ok() && !s_LocationSources.contains(event->source))
        reader.fail(QStringLiteral("source"),
                    QStringLiteral("expected \"soap\", \"xmpp\" or \"own\""));
    // Each field gets an entry even when its text is empty, so the map always has the same six
    // keys and toJson sends all of them.
    for (const QString &field : s_LocationFields)
        event->location.insert(field, reader.string(field));
}

// Works out when the event is due: a starting point plus a delay. Without "after" the event counts
// from the start, so an event with only "delayMs": 500 is due half a second after it.
void readAnchor(WorldReader &reader, WorldEvent *event)
{
    const QString after = reader.string(QStringLiteral("after"), QStringLiteral("start"));
    if (after == QLatin1String("start")) {
        event->anchor = WorldEvent::AfterStart;
    } else if (after == QLatin1String("signIn")) {
        // "start" and "signIn" are tested before ids and with case, so these two words cannot
        // refer to an event, while "signin" would be taken as an event's id.
        event->anchor = WorldEvent::AfterSignIn;
    } else if (!after.isEmpty()) {
        // The id is only stored. Whether an event of that id exists cannot be told here, as only
        // one event is in hand.
        event->anchor = WorldEvent::AfterEvent;
        event->afterEvent = after;
    } else {
        // Reached only by an explicitly empty "after", since a missing one has been replaced by
        // "start" above.
        reader.fail(QStringLiteral("after"),
                    QStringLiteral("expected \"start\", \"signIn\" or an event id"));
    }
    // A negative delay is out of range, so an event cannot be placed before its anchor. The result
    // is narrowed to int, so maxDelayMs has to fit into one.
    event->delayMs = int(reader.integer(QStringLiteral("delayMs"), 0, 0, WorldReader::maxDelayMs));
}

} // namespace

// The reverse of the name search in read. A kind without a row in s_Kinds gives a null string.
QString WorldEvent::kindName(Kind kind)
{
    for (const KindName &entry : s_Kinds) {
        if (entry.kind == kind)
            return QLatin1String(entry.name);
    }
    return QString();
}

// Combines a participant's role and whether they still wait into one number. A guest is 3, or 4
// while waiting; a member is 1, or 5 while waiting. Moderators (6) and owners (7) cannot wait, so
// "owner" with pending gives -1, as any unknown name does. Names are compared with case.
int WorldEvent::roomAffiliation(const QString &name, bool pending)
{
    if (name == QLatin1String("guest"))
        return pending ? 4 : 3;
    // Guests have returned by now, so of those who wait only a member is left as valid. This must
    // stay ahead of the tests below, which no longer look at pending.
    if (pending)
        return name == QLatin1String("member") ? 5 : -1;
    if (name == QLatin1String("member"))
        return 1;
    if (name == QLatin1String("moderator"))
        return 6;
    return name == QLatin1String("owner") ? 7 : -1;
}

// Gives -1 for a name the table does not hold, which the caller has to check before storing the
// state. Case does not matter.
int presenceStateFromName(const QString &name)
{
    return valueOf(s_PresenceStates, name);
}

// Reads the integers that s_ShareFields lists for the event's kind, which must therefore be set
// already. Each listed field ends up in the map, with 0 when the file leaves it out: a
// ShareClosing without "seconds" holds "seconds" = 0. A kind without rows leaves the map empty.
void readShareFields(WorldReader &reader, WorldEvent *event)
{
    for (const ShareField &field : s_ShareFields) {
        if (field.kind == event->kind)
            event->shareFields.insert(
                QLatin1String(field.name),
                int(reader.integer(QLatin1String(field.name), 0, field.min, field.max)));
    }
}

// Reads one event from the object the reader stands on. After the kind is known, a failure does
// not stop the reading: the remaining fields are still fetched and the event is returned, so its
// contents mean something only when reader.ok() holds afterwards.
WorldEvent WorldEvent::read(WorldReader &reader)
{
    WorldEvent event;
    const QString kind = reader.requiredString(QStringLiteral("kind"));
    bool known = false;
    // The name must match exactly, case included. The loop does not stop at a match, which is
    // harmless as long as the names in the table are unique.
    for (const KindName &entry : s_Kinds) {
        if (kind == QLatin1String(entry.name)) {
            event.kind = entry.kind;
            known = true;
        }
    }
    // An event without a readable kind has already failed in requiredString, so the message about
    // an unsupported kind is kept for a name that was given but is not in the table.
    if (!known && reader.ok())
        reader.fail(QStringLiteral("kind"),
                    QStringLiteral("event kind \"%1\" is not supported by this server").arg(kind));
    // Must come before fieldsOf: without a known kind, event.kind still holds its initial value
    // and the fields would be checked against the wrong list.
    if (!reader.ok())
        return event;
    // With the list set for this kind, the lines below can ask for fields of other kinds too.
    // Those are absent from the object and simply take their defaults, which spares a switch over
    // the kinds here.
    reader.allowOnly(fieldsOf(event.kind));
    event.id = reader.string(QStringLiteral("id"));
    readAnchor(reader, &event);
    event.from = reader.string(QStringLiteral("from"));
    event.callerName = reader.string(QStringLiteral("callerName"));
    event.alertInfo = reader.string(QStringLiteral("alertInfo"));
    event.video = reader.boolean(QStringLiteral("video"));
    event.fromUri = reader.string(QStringLiteral("fromUri"));
    event.transferUri = reader.string(QStringLiteral("transferUri"));
    event.anonymous = reader.boolean(QStringLiteral("anonymous"));
    event.conference = reader.string(QStringLiteral("conference"));
    event.executive = reader.string(QStringLiteral("executive"));
    event.diversion = reader.string(QStringLiteral("diversion"));
    event.infoUrl = reader.string(QStringLiteral("infoUrl"));
    // Here and in the other flags with a default of true, leaving the field out is the ordinary
    // case, and a world file writes it only to switch it off. An incoming call rings unless it
    // says "ring": false.
    event.rings = reader.boolean(QStringLiteral("ring"), true);
    event.secure = reader.boolean(QStringLiteral("secure"));
    // -1 stands for a call that is not answered by itself, and toJson then leaves the field out.
    // The upper bound is one day, 86400000 ms, which still fits into an int.
    event.autoAnswerAfterMs
        = int(reader.integer(QStringLiteral("autoAnswerAfterMs"), -1, -1, 24 * 3600 * 1000));
    event.call = reader.string(QStringLiteral("call"));
    event.text = reader.string(QStringLiteral("text"));
    // Negative values are accepted as well, down to -36500, which is 100 times 365 days.
    event.days = int(reader.integer(QStringLiteral("days"), 0, -36500, 36500));
    event.onlyNotify = reader.boolean(QStringLiteral("onlyNotify"));
    event.version = reader.string(QStringLiteral("version"));
    event.name = reader.string(QStringLiteral("name"));
    event.vendor = reader.string(QStringLiteral("vendor"));
    event.description = reader.string(QStringLiteral("description"));
    event.url = reader.string(QStringLiteral("url"));
    event.client = reader.string(QStringLiteral("client"));
    event.tab = reader.string(QStringLiteral("tab"));
    event.mandatory = reader.boolean(QStringLiteral("mandatory"));
    event.isAlreadyDownloaded = reader.boolean(QStringLiteral("isAlreadyDownloaded"));
    event.isAutomaticUpdate = reader.boolean(QStringLiteral("isAutomaticUpdate"), true);
    event.triggeredByMenu = reader.boolean(QStringLiteral("triggeredByMenu"));
    // Neither size is narrowed to int, unlike the other numbers here, because the upper bound of
    // 17179869184 is beyond a 32-bit int. Only "total" may also be -1.
    event.received = reader.integer(QStringLiteral("received"), 0, 0, s_MaxPackageBytes);
    event.total = reader.integer(QStringLiteral("total"), 0, -1, s_MaxPackageBytes);
    event.pivCard = reader.boolean(QStringLiteral("pivCard"));
    event.max = int(reader.integer(QStringLiteral("max"), 0, 0, 10000));
    event.existingSession = reader.boolean(QStringLiteral("existingSession"));
    event.subSession
        = enumValue(reader, QStringLiteral("subSession"), s_SubSessionKinds, s_JaskSubSession);
    event.up = reader.boolean(QStringLiteral("up"), true);
    event.with = reader.string(QStringLiteral("with"));
    event.meeting = reader.boolean(QStringLiteral("meeting"));
    event.controlPanelDisabled = reader.boolean(QStringLiteral("controlPanelDisabled"));
    event.serverSide = reader.boolean(QStringLiteral("serverSide"));
    // The two flags contradict each other, so the event is refused instead of one of them being
    // dropped without notice.
    if (event.serverSide && event.video)
        reader.fail(QStringLiteral("serverSide"),
                    QStringLiteral("a call through the server's call control has no video"));
    event.devices = int(reader.integer(QStringLiteral("devices"), 0, 0, 2));
    event.code = int(reader.integer(QStringLiteral("code"), 0, 0, 699));
    event.user = reader.string(QStringLiteral("user"));
    event.owner = reader.string(QStringLiteral("owner"));
    event.isDelete = reader.boolean(QStringLiteral("isDelete"));
    event.networkError = reader.boolean(QStringLiteral("networkError"));
    event.active = reader.boolean(QStringLiteral("active"));
    event.available = reader.boolean(QStringLiteral("available"), true);
    event.connected = reader.boolean(QStringLiteral("connected"), true);
    event.muted = reader.boolean(QStringLiteral("muted"));
    event.visible = reader.boolean(QStringLiteral("visible"), true);
    event.host = reader.string(QStringLiteral("host"));
    event.room = reader.string(QStringLiteral("room"));
    // Left out, the port is 8080. Port 0 is out of range.
    event.port = int(reader.integer(QStringLiteral("port"), 8080, 1, 65535));
    event.isFromQuillon = reader.boolean(QStringLiteral("isFromQuillon"), true);
    event.keyType = int(reader.integer(QStringLiteral("keyType"), 0, 0, 255));
    event.address = reader.string(QStringLiteral("address"));
    event.confirmationRequired = reader.boolean(QStringLiteral("confirmationRequired"));
    event.jid = reader.string(QStringLiteral("jid"));
    event.type = int(reader.integer(QStringLiteral("type"), 0, 0, 99));
    event.guest = reader.boolean(QStringLiteral("guest"), true);
    event.roomSession = reader.string(QStringLiteral("session"));
    // A participant whose role is not given is a member, so "pending": true alone leads to
    // roomAffiliation("member", true), which is 5 and valid.
    event.affiliation = reader.string(QStringLiteral("affiliation"), QStringLiteral("member"));
    event.pending = reader.boolean(QStringLiteral("pending"));
    event.inCall = reader.boolean(QStringLiteral("inCall"));
    event.enabled = reader.boolean(QStringLiteral("enabled"));
    event.personalRoomUrl = reader.string(QStringLiteral("personalRoomUrl"));
    // The key "state" has several meanings, and exactly one branch runs so that it is read in the
    // right one. RoomApproval has it as an integer from s_ShareFields, CallRecording and
    // BlfLineState as names from their own tables. Any other kind takes the last branch and gets
    // the connected state unless it names another.
    if (event.isShareEvent())
        readShareFields(reader, &event);
    else if (event.kind == Location)
        readLocation(reader, &event);
    else if (event.kind == CallRecording)
        event.recording = enumValue(reader, QStringLiteral("state"), s_RecordingStates, 1);
    else if (event.kind == BlfLineState)
        event.blfState = enumValue(reader, QStringLiteral("state"), s_BlfStates, 2);
    else
        event.sessionState = enumValue(reader, QStringLiteral("state"), s_SessionStates,
                                       WorldEvent::ConnectedState);
    // ShareHandlerError has an integer called "error", read with the share fields above, so share
    // events must not have it looked up as the name of a session error.
    if (!event.isShareEvent())
        event.sessionError = enumValue(reader, QStringLiteral("error"), s_SessionErrors,
                                       WorldEvent::ServerErrorCode);
    // Not read through enumValue, because there is no fallback to return: an empty or unknown name
    // is an error, and without the field the record keeps its initial presence.
    if (reader.has(QStringLiteral("presence"))) {
        const QString name = reader.string(QStringLiteral("presence"));
        event.presence = presenceStateFromName(name);
        if (event.presence < 0)
            reader.fail(QStringLiteral("presence"),
                        QStringLiteral("unknown presence state \"%1\"").arg(name));
    }
    event.configuration = reader.configuration(QStringLiteral("configuration"));

    // From here on the checks for required fields follow. They come after the reading because they
    // test the stored values. Kinds that accept "from" without needing it, such as PeerShare, are
    // left out of this list.
    const bool needsSender = event.kind == IncomingCall || event.kind == ChatMessage
        || event.kind == PresenceChange || event.kind == PresenceRequest || event.kind == Typing;
    if (needsSender && event.from.isEmpty())
        reader.fail(QStringLiteral("from"), QStringLiteral("missing"));
    if (event.kind == CallToAddress && event.address.isEmpty())
        reader.fail(QStringLiteral("address"), QStringLiteral("missing"));
    if (event.kind == BlfLineState && event.user.isEmpty())
        reader.fail(QStringLiteral("user"), QStringLiteral("missing"));
    if (event.kind == RoomJoinFailed && event.owner.isEmpty())
        reader.fail(QStringLiteral("owner"), QStringLiteral("missing"));
    if (event.kind == ParticipantJoined && event.user.isEmpty())
        reader.fail(QStringLiteral("user"), QStringLiteral("missing"));
    if (event.kind == GuestJoinRequest && event.jid.isEmpty())
        reader.fail(QStringLiteral("jid"), QStringLiteral("missing"));
    // A name of nothing but spaces counts as missing here, whereas the connector names further
    // down are tested as they stand.
    if (event.kind == GuestWaiting && event.name.trimmed().isEmpty())
        reader.fail(QStringLiteral("name"), QStringLiteral("missing"));
    if ((event.kind == RoomParticipant || event.kind == ParticipantLeft) && event.from.isEmpty())
        reader.fail(QStringLiteral("from"), QStringLiteral("missing"));
    // Role and waiting are checked together, since each may be fine alone: "moderator" is valid
    // and so is pending, but the two together give -1 and are refused.
    if (event.kind == RoomParticipant && roomAffiliation(event.affiliation, event.pending) < 0)
        reader.fail(
            QStringLiteral("affiliation"),
            QStringLiteral(
                "\"%1\" is none of member, guest, moderator, owner (only members and guests wait)")
                .arg(event.affiliation));
    if (event.kind == ActiveCall && event.with.isEmpty())
        reader.fail(QStringLiteral("with"), QStringLiteral("missing"));
    // Asks whether the field was given and not what the record holds, because the record has a
    // presence value in either case.
    if (event.kind == PresenceChange && !reader.has(QStringLiteral("presence")))
        reader.fail(QStringLiteral("presence"), QStringLiteral("missing"));
    if (event.kind == ChatMessage && event.text.isEmpty())
        reader.fail(QStringLiteral("text"), QStringLiteral("missing"));
    if (event.kind == NewVersion && event.version.isEmpty())
        reader.fail(QStringLiteral("version"), QStringLiteral("missing"));
    // Relies on the Api kinds standing side by side in the enum, from ApiOpenWebTab to
    // ApiCallVoicemail. A kind inserted between them would be asked for a "client" too.
    if (event.kind >= ApiOpenWebTab && event.kind <= ApiCallVoicemail && event.client.isEmpty())
        reader.fail(QStringLiteral("client"), QStringLiteral("missing"));
    if ((event.kind == ApiUpdateWebTab || event.kind == ApiCloseWebTab) && event.tab.isEmpty())
        reader.fail(QStringLiteral("tab"), QStringLiteral("missing"));
    if ((event.kind == ConnectorAdded || event.kind == ConnectorRemoved) && event.name.isEmpty())
        reader.fail(QStringLiteral("name"), QStringLiteral("missing"));
    if (event.kind == ProxyCredentialsRequest && event.host.isEmpty())
        reader.fail(QStringLiteral("host"), QStringLiteral("missing"));
    // One message names one field, so when both are missing "from" is reported and "url" only
    // shows up after that is mended.
    if (event.kind == ExternalShare && (event.from.isEmpty() || event.url.isEmpty()))
        reader.fail(event.from.isEmpty() ? QStringLiteral("from") : QStringLiteral("url"),
                    QStringLiteral("missing"));
    if (event.kind == MucServerChange && event.host.isEmpty())
        reader.fail(QStringLiteral("host"), QStringLiteral("missing"));
    // The stored error cannot tell, as a missing one has already become ServerErrorCode above.
    // Only the object itself shows that it was left out.
    if (event.kind == SignInFailure && !reader.has(QStringLiteral("error")))
        reader.fail(QStringLiteral("error"), QStringLiteral("missing"));
    return event;
}

// Writes the event with the fields of its kind under the keys read uses. It is not the exact
// reverse of read: the anchor and delay are left out, and presence, session and line states are
// numbers here where a world file has names.
QJsonObject WorldEvent::toJson() const
{
    QJsonObject json{{QStringLiteral("kind"), kindName(kind)}};
    // Texts are written only when they hold something, so for a receiver a missing key and an
    // empty text are the same. Flags and numbers go through json.insert and are present even when
    // false or 0.
    auto put = [&json](const char *key, const QString &value) {
        if (!value.isEmpty())
            json.insert(QLatin1String(key), value);
    };
    // These texts are tried for any kind. Fields a kind does not have were left empty by read, so
    // they drop out without a test of the kind.
    put("id", id);
    put("from", from);
    put("callerName", callerName);
    put("alertInfo", alertInfo);
    put("call", call);
    put("text", text);
    put("version", version);
    put("name", name);
    put("vendor", vendor);
    put("description", description);
    put("host", host);
    put("room", room);
    put("with", with);
    put("client", client);
    put("tab", tab);
    // Depends on ApiOpenWebTab and ApiUpdateWebTab being neighbours in the enum. The other kinds
    // with an address, NewVersion and ExternalShare, write it in their own cases.
    if (kind >= ApiOpenWebTab && kind <= ApiUpdateWebTab)
        put("url", url);
    switch (kind) {
    case IncomingCall:
        json.insert(QStringLiteral("video"), video);
        put("fromUri", fromUri);
        put("transferUri", transferUri);
        put("conference", conference);
        put("executive", executive);
        put("diversion", diversion);
        put("infoUrl", infoUrl);
        json.insert(QStringLiteral("anonymous"), anonymous);
        json.insert(QStringLiteral("ring"), rings);
        json.insert(QStringLiteral("secure"), secure);
        json.insert(QStringLiteral("controlPanelDisabled"), controlPanelDisabled);
        json.insert(QStringLiteral("serverSide"), serverSide);
        // A negative value means that the call is not answered by itself, which is told by the
        // missing key. 0 is kept, as it means answering at once.
        if (autoAnswerAfterMs >= 0)
            json.insert(QStringLiteral("autoAnswerAfterMs"), autoAnswerAfterMs);
        break;
    case CallRecording:
        // The only state that goes out as a name. The number is used as an index, so it has to be
        // 0, 1 or 2, which enumValue in read ensures.
        put("state", QLatin1String(s_RecordingStates[recording].name));
        break;
    case PresenceChange:
        // The number and not the name: an event read with "InMeeting" is written with 14.
        json.insert(QStringLiteral("presence"), presence);
        break;
    case SessionError:
        // Both are numbers, so "Reconnecting" with "NetworkError" leaves as state 3 and error 1.
        json.insert(QStringLiteral("state"), sessionState);
        json.insert(QStringLiteral("error"), sessionError);
        break;
    case PasswordExpired:
        json.insert(QStringLiteral("days"), days);
        break;
    case CredentialsUpdateNeeded:
        json.insert(QStringLiteral("days"), days);
        json.insert(QStringLiteral("onlyNotify"), onlyNotify);
        break;
    case SignInFailure:
        json.insert(QStringLiteral("error"), sessionError);
        json.insert(QStringLiteral("pivCard"), pivCard);
        break;
    case ProxyCredentialsRequest:
        json.insert(QStringLiteral("port"), port);
        break;
    case NewVersion:
        json.insert(QStringLiteral("mandatory"), mandatory);
        json.insert(QStringLiteral("isAlreadyDownloaded"), isAlreadyDownloaded);
        json.insert(QStringLiteral("isAutomaticUpdate"), isAutomaticUpdate);
        json.insert(QStringLiteral("triggeredByMenu"), triggeredByMenu);
        put("url", url);
        break;
    case DownloadInProgress:
        // Both sizes are at most 2 to the power of 34 after reading, so they stay exact even where
        // a JSON number is kept as a double.
        json.insert(QStringLiteral("received"), received);
        json.insert(QStringLiteral("total"), total);
        break;
    case UpdateDownloadError:
        json.insert(QStringLiteral("mandatory"), mandatory);
        break;
    case ForcedLogout:
        json.insert(QStringLiteral("isFromQuillon"), isFromQuillon);
        break;
    case KeyStorageError:
        json.insert(QStringLiteral("keyType"), keyType);
        break;
    case SubSessionState:
        json.insert(QStringLiteral("subSession"), subSession);
        json.insert(QStringLiteral("up"), up);
        break;
    case ActiveCall:
        json.insert(QStringLiteral("meeting"), meeting);
        json.insert(QStringLiteral("secure"), secure);
        json.insert(QStringLiteral("controlPanelDisabled"), controlPanelDisabled);
        break;
    case AdvancedPresenceFailed:
        json.insert(QStringLiteral("isDelete"), isDelete);
        break;
    case LdapQueryFailed:
        json.insert(QStringLiteral("networkError"), networkError);
        break;
    case BlfLineState:
        put("user", user);
        // Written under "state" as the number from s_BlfStates, "ringing" as 3 for instance. The
        // caller's name, if any, is already in from the common texts.
        json.insert(QStringLiteral("state"), blfState);
        break;
    case OutlookFeatureChange:
    case NetworkState:
        json.insert(QStringLiteral("available"), available);
        break;
    case LyncConnected:
        json.insert(QStringLiteral("connected"), connected);
        break;
    case VyzioMeetingsChange:
        json.insert(QStringLiteral("enabled"), enabled);
        put("personalRoomUrl", personalRoomUrl);
        break;
    case Location:
        // Inserted directly and not through put, so texts that are empty are sent too and the
        // receiver finds each location field. No location field is called "source", so the next
        // insert replaces none of them.
        for (auto it = location.begin(); it != location.end(); ++it)
            json.insert(it.key(), it.value());
        json.insert(QStringLiteral("source"), source);
        break;
    case CallToAddress:
        put("address", address);
        json.insert(QStringLiteral("confirmationRequired"), confirmationRequired);
        break;
    case GroupCommunicationError:
        json.insert(QStringLiteral("max"), max);
        json.insert(QStringLiteral("existingSession"), existingSession);
        break;
    case ShareState:
    case Typing:
        json.insert(QStringLiteral("active"), active);
        break;
    case DesktopVisible:
        json.insert(QStringLiteral("visible"), visible);
        break;
    case AudioDeviceError:
        json.insert(QStringLiteral("devices"), devices);
        break;
    case RoomJoinFailed:
        put("owner", owner);
        break;
    case ParticipantJoined:
        put("user", user);
        break;
    case GuestJoinRequest:
        put("jid", jid);
        break;
    case GuestWaiting:
        json.insert(QStringLiteral("guest"), guest);
        break;
    case MeetMeError:
        json.insert(QStringLiteral("type"), type);
        break;
    case RoomParticipant:
        put("session", roomSession);
        put("name", name);
        put("jid", jid);
        // The role goes out as its name with the pending flag beside it. The number they make
        // together comes from roomAffiliation and is not part of the JSON.
        put("affiliation", affiliation);
        json.insert(QStringLiteral("pending"), pending);
        json.insert(QStringLiteral("inCall"), inCall);
        json.insert(QStringLiteral("muted"), muted);
        break;
    case ParticipantLeft:
        put("session", roomSession);
        break;
    // Both kinds share this case. A failed transfer has no "user" field, so put drops it there,
    // and its "call" was written with the common texts.
    case ConferenceAddFailed:
    case TransferFailed:
        json.insert(QStringLiteral("code"), code);
        put("user", user);
        break;
    case BlfAvailable:
    case VideoDevice:
        json.insert(QStringLiteral("available"), available);
        break;
    case PeerShare:
        json.insert(QStringLiteral("active"), active);
        break;
    case ExternalShare:
        put("url", url);
        break;
    case ShareError:
    case ShareClosing:
    case ShareHandlerError:
    case Dismissed:
    case RoomApproval:
        // Writes what readShareFields stored, zeros included, so a receiver gets each integer of
        // the kind even when the world file left it out.
        for (auto it = shareFields.begin(); it != shareFields.end(); ++it)
            json.insert(it.key(), it.value());
        break;
    case MicrophoneMuted:
        json.insert(QStringLiteral("muted"), muted);
        break;
    case PlexaVisibility:
        json.insert(QStringLiteral("visible"), visible);
        break;
    case ConfigurationChange:
    case ConfigUpdated: {
        QJsonObject items;
        // Object keys in JSON are texts, so the item number 42 becomes the key "42". An empty
        // configuration is still written, as an empty object.
        for (auto it = configuration.begin(); it != configuration.end(); ++it)
            items.insert(QString::number(it.key()), QJsonValue::fromVariant(it.value()));
        json.insert(QStringLiteral("configuration"), items);
        break;
    }
    // Kinds without data, and those whose texts are covered by the common part such as
    // ChatMessage, end here. The default also keeps a compiler from pointing out a forgotten kind,
    // so a new one with flags or numbers needs its case added by hand.
    default:
        break;
    }
    return json;
}

} // namespace Sim
} // namespace Kelvo
