#pragma once

#include "world_event.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVector>

namespace Kelvo {
namespace Sim {

// A user of the world acting on its own, as its directory entry says.
struct PeerBehaviour
{
    struct PresenceStep
    {
        int afterMs = 0;
        int state = 0;
        QString text;
    };

    // Answers a call of the user after this delay; -1: does not answer.
    int answerAfterMs = -1;
    // Declines a call of the user after this delay; -1: does not decline.
    int declineAfterMs = -1;
    // Replies to each chat message of the user with this text (none when empty).
    QString chatReply;
    int replyAfterMs = 1000;
    // Presence changes, each a delay after the user signed in.
    QVector<PresenceStep> presenceChanges;
};

struct DirectoryEntry
{
    QString id;
    QString firstName;
    QString lastName;
    QString title;
    QString department;
    QString email;
    QString phone;
    QString mobile;
    QString extension;
    // The chat and presence address; the e-mail address unless given.
    QString jid;
    int presence = 0;
    QString statusText;
    // An image file, relative to the world file's folder unless absolute.
    QString picture;
    PeerBehaviour behaviour;

    QString displayName() const
    {
        const QString name = firstName + QLatin1Char(' ') + lastName;
        return name.trimmed().isEmpty() ? jid : name.trimmed();
    }
};

struct ContactGroup
{
    QString name;
    // Directory ids.
    QStringList members;
};

// A user's contact list: personal groups, favourites and the contacts whose
// presence the user does not follow (directory ids).
struct ContactList
{
    QVector<ContactGroup> groups;
    QStringList favorites;
    QStringList unsubscribed;
    // Directory ids: the lines the user monitors (busy lamp field), and the
    // executives on whose behalf the user may call.
    QStringList blf;
    QStringList executives;
    // The user may not change the list's groups (edit, remove, reorder).
    bool readOnly = false;
    // Contacts the user added that the directory does not know (a dialled
    // number), by the key the client gave, with their fields.
    QMap<QString, QJsonObject> personal;
    // The fields the user changed of a listed contact, by its key.
    QMap<QString, QJsonObject> edited;
};

// A chat room: its address (id), owner and members (directory ids) and its
// configuration as the room's form shows it.
struct Room
{
    QString id;
    QString name;
    QString owner;
    QStringList members;
    // Empty: no password is asked for.
    QString password;
    bool membersOnly = false;
    // Found by everybody's room search ("muc#roomconfig_publicroom").
    bool listed = true;
    // Messages a newcomer gets ("muc#maxhistoryfetch").
    int history = 0;
    QString description;
    // Who sees the participants' addresses: "moderators" or "anyone".
    QString whois = QStringLiteral("moderators");
    // Directory ids that may not enter.
    QStringList banned;
    // False for a room reserved by its owner and not yet configured.
    bool configured = true;
};

struct VoicemailMessage
{
    QString id;
    QString account;
    QString from;
    QDateTime time;
    int durationSec = 0;
    bool heard = false;
    // A video message; its media is the file `media` (relative to the world
    // file), or a clip the server makes when that is empty.
    bool video = false;
    QString media;
};

struct HistoryEntry
{
    enum Kind { Call, Chat };
    QString id;
    Kind kind = Call;
    QString account;
    // A directory id or a number; in a group conversation the sender.
    QString peer;
    // A chat of a group conversation: the other members (directory ids).
    QStringList group;
    QDateTime time;
    bool outgoing = false;
    bool missed = false;
    int durationSec = 0;
    QString text;
    // A missed call the user has seen.
    bool seen = false;
};

// A directory of the account's own outside the server ("outlook" type 6,
// "ldap" type 7): whether the client may use it, what it holds (each entry
// the result fields and further data, as texts) and the error every search
// of it ends in (code 0: none).
struct SearchBackEnd
{
    bool available = false;
    bool enabled = false;
    bool allowed = false;
    QVector<QMap<QString, QString>> entries;
    int errorCode = 0;
    QString errorText;
};

struct Account
{
    enum SignInMethod { Password = 1, SingleSignOn = 2, SmartCard = 4 };

    QString username;
    QString password;
    QString displayName;
    // The account's own entry in the directory.
    QString contactId;
    int signInMethods = Password;
    bool locked = false;
    bool expired = false;
    bool passwordExpired = false;
    // Days until the password expires; the session reports it when at most 14.
    int passwordExpiresInDays = 365;
    // Configuration items by number, over the company's.
    QMap<int, QVariant> configuration;
    // Call services by type (1 do not disturb ... 12 automatic callback) with their values.
    QMap<int, QVariantMap> callServices;
    // The own presence state at sign-in (available unless given).
    int presence = 12;
    // The personal assistant's status the session reports (configuration item PersonalAssistant).
    bool personalAssistant = false;
    // The call-centre agent service is assigned to the account.
    bool callCenterAgent = false;
    // Presence is combined from several services, the own location among them.
    bool superPresence = false;
    // The personal assistant offers "alert me first", with at most this many rings.
    bool alertMeFirstEnabled = false;
    int numberOfRingsForAlertingRangeMax = 5;
    // The number that calls the account's voice mail box.
    QString voiceMailNumber;
    // The account has presence rules (reported once chat and presence connected).
    bool presenceRules = false;
    // The link by which guests join the own room ("myRoom": {"guestLink"}); empty without.
    QString guestLink;
    // The own room's dial-in number and PINs ("myRoom": "confNumber",
    // "hostPin", "pin1", "pin2"); empty without.
    QString myRoomConfNumber;
    QString myRoomHostPin;
    QString myRoomPin1;
    QString myRoomPin2;
    // The own room lets people in only after the user's approval ("moderated"),
    // and whom that asks ("approval": "guests", "all" or "none").
    bool myRoomModerated = false;
    QString myRoomApproval;
    // The account's external meeting platform and the user's personal room there.
    bool vyzioEnabled = false;
    QString vyzioPersonalRoomUrl;
    // How many communication sessions may be open at once; 0: no limit.
    int maxCommunications = 0;
    // How the account records calls ("callRecordingMode"): 0 not at all, 3 and
    // 4 one start or pause button, 5 start and stop.
    int callRecordingMode = 0;
    // The outside directories by search type; a type without one is neither
    // available, enabled nor allowed.
    QMap<int, SearchBackEnd> searchBackEnds;
    // The desktop integrations: a "lync" object makes the chat integration
    // known, connected or not; the Outlook plug-in's set-up failed; the LDAP
    // directory refused the user's credentials, or the server provides them.
    bool hasLync = false;
    bool lyncConnected = true;
    bool outlookPluginError = false;
    bool ldapAuthenticated = true;
    bool ldapCredentialsProvided = false;
    // The numbers the service refuses to dial ("emergencyNumbers").
    QStringList emergencyNumbers;
    // The feature codes dialled to retrieve a parked call, to pull a call and
    // to pick up a call ringing elsewhere ("featureCodes").
    QString retrieveParkedCallCode;
    QString pullCallCode;
    // Dialled before a monitored line's address to pick up its call ("callPickupCode", else
    // "featureCodes" "callPickup").
    QString callPickupCode;
    // The web portal's sign-in ("plexaLogin": {"token", "tokenInQuery"}); without it the
    // session has no portal login.
    bool plexaLogin = false;
    QString plexaToken;
    bool plexaTokenInQuery = false;
    // How long after a web view's failed load it is asked to reload ("reloadAfterMs").
    int reloadAfterMs = 10000;
    // What the account's own entry lists ("history", "rooms"); the world
    // moves them to its lists once read.
    QVector<HistoryEntry> history;
    QVector<VoicemailMessage> voicemail;
    QVector<Room> rooms;
};

struct AvailableUpdate
{
    QString version;
    QString url;
    bool mandatory = false;
    bool isAlreadyDownloaded = false;
};

// How the server treats a request by name: an extra delay, or a refusal.
struct RequestRule
{
    int delayMs = 0;
    bool fails = false;
    int failCode = 0;
    QString failText;
};

// The simulated company and its server, parsed once from JSON into typed
// records; the server's state starts from it.
struct World
{
    QString name;
    int latencyMs = 0;
    QString companyName;
    // The company's country (ISO 3166 alpha-2, "NO"): the region its numbers
    // are read in when compared; empty when the world names none.
    QString country;
    QString domain;
    QString serverAddress;
    QMap<QString, QString> brandingColors;
    QString brandingImagesSource;
    QMap<int, QVariant> configuration;
    QVector<Account> accounts;
    QVector<DirectoryEntry> directory;
    // Contact lists by account user name.
    QMap<QString, ContactList> contactLists;
    QVector<Room> rooms;
    QVector<VoicemailMessage> voicemail;
    QVector<HistoryEntry> history;
    QVector<AvailableUpdate> updates;
    // By request name; "refuse": [names] makes the server refuse those requests.
    QMap<QString, RequestRule> requests;
    QVector<WorldEvent> events;
    // The conference bridges' numbers ("bridges": {"number", "kind"}), by kind:
    // dialled directly, or the Ulvo bridge.
    QStringList directDialBridges;
    QStringList ulvoBridges;
    // The user's rights on the simulated computer.
    bool userIsAdministrator = true;
    bool installationCanBeTriggered = false;

    // Empty error means success; otherwise it names the field at fault.
    // Each large part of json is let go once read (pass it with std::move to free it so).
    static World fromJson(QJsonObject json, QString *error);
    // The text is released once parsed, so a large world is not held as text,
    // document and records at the same time (pass it with std::move).
    static World fromBytes(QByteArray bytes, QString *error);
    // What the server needs before the rest of the world: the latency, the
    // request rules and the branding ("latencyMs", "requests", "refuse",
    // "branding"), read from the text's top-level members alone; false when
    // those do not read as a world.
    static bool headFromBytes(const QByteArray &bytes, World *head);
    // Reads a world file: only a regular file of at most maxFileSize bytes.
    static bool readFile(const QString &path, QByteArray *bytes, QString *error);
    // The same file mapped rather than copied where it can be: bytes then
    // refer to the mapping, which lasts while file is open.
    static bool mapFile(const QString &path, QFile *file, QByteArray *bytes, QString *error);
    static constexpr qint64 maxFileSize = 64 * 1024 * 1024;

    Account *findAccount(const QString &username);
    const Account *findAccount(const QString &username) const;

private:
    // Opens a world file for reading once it proved a regular file of at most maxFileSize bytes.
    static bool openFile(const QString &path, QFile *file, QString *error);
};

// Each entry's numbers, addresses and id in their normal form
// (Utils::PhoneNumberParser::addressKey in region) to the entry's place in
// directory; a key of two entries names the later one.
QHash<QString, int> addressIndexOf(const QVector<DirectoryEntry> &directory, const QString &region);

} // namespace Sim
} // namespace Kelvo
