/*
 * Lets a caller script what happens at the simulated server: load a world, make requests fail or
 * wait, raise events and read the journal. Most event methods fill in a WorldEvent of one kind and
 * hand it to dispatchEvent(), which passes it to the server. callRecording() builds JSON instead
 * and goes through dispatch(), which parses and checks it first. The server is fetched through
 * server() at the time of use, which logs an error and gives null once the client is gone.
 */
#include "kelvo/sim/scenario.h"

#include "server.h"
#include "world_reader.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sim {

namespace {

// Stands in for a missing server, so a scenario of a destroyed client fails
// loudly rather than crashing.
Server *missing()
{
    LOG_ERROR << "Scenario used after its client was destroyed";
    return nullptr;
}

// Sets the kind and leaves the other fields at WorldEvent's defaults; callers then fill in just
// the fields their kind uses.
WorldEvent event(WorldEvent::Kind kind)
{
    WorldEvent result;
    result.kind = kind;
    return result;
}

} // namespace

Scenario::Scenario(Kelvo::Client &client)
    : m_Server(serverOf(client))
{
    // Done at construction, before this object can dispatch anything. A client without a server is
    // tolerated here without a log line; the error comes with the first use.
    if (m_Server)
        m_Server->journal().keepEntries();
}

Server *Scenario::server() const
{
    // Tested at each use, as the client, and the server with it, may be destroyed while the
    // scenario is still held.
    return m_Server ? m_Server.data() : missing();
}

void Scenario::reset()
{
    // The journal is cleared last, so whatever the first two steps write to it is dropped as well.
    if (Server *s = server()) {
        s->clearOverrides();
        s->loadDefaultWorld();
        s->journal().clear();
    }
}

bool Scenario::loadWorld(const QJsonObject &world)
{
    // False has two causes: the server refused the world, or there is no server, in which case
    // missing() has logged it.
    Server *s = server();
    return s && s->loadWorldJson(world);
}

bool Scenario::loadWorldFile(const QString &path)
{
    Server *s = server();
    return s && s->loadWorldFile(path);
}

QString Scenario::worldSource() const
{
    Server *s = server();
    // An empty string may thus also mean that the server is gone.
    return s ? s->worldSource() : QString();
}

QString Scenario::worldName() const
{
    Server *s = server();
    return s ? s->world().name : QString();
}

void Scenario::setLatency(int milliseconds)
{
    // Like the two methods after it, this calls the server directly and raises no event.
    if (Server *s = server())
        s->setLatency(milliseconds);
}

void Scenario::failNext(const QString &request, int code, const QString &text)
{
    if (Server *s = server())
        s->failNext(request, code, text);
}

void Scenario::setRequestDelay(const QString &request, int milliseconds)
{
    if (Server *s = server())
        s->setRequestDelay(request, milliseconds);
}

void Scenario::dispatchEvent(const WorldEvent &event) const
{
    // The common way out for events built in code. They skip the reader's checks that dispatch()
    // applies to JSON, and without a server they are dropped after the logged error.
    if (Server *s = server())
        s->dispatch(event);
}

// Returns the new call's id, which the caller passes to callAnswered(), callEnded() and the like
// to refer to this call.
QString Scenario::incomingCall(const QString &from, const QString &alertInfo, bool video,
                               const QString &callerName)
{
    WorldEvent call = event(WorldEvent::IncomingCall);
    call.from = from;
    call.alertInfo = alertInfo;
    call.video = video;
    call.callerName = callerName;
    return ring(call);
}

QString Scenario::incomingServerCall(const QString &from)
{
    WorldEvent call = event(WorldEvent::IncomingCall);
    call.from = from;
    // Sets this call apart from one made by incomingCall(), which leaves the flag at its default.
    call.serverSide = true;
    return ring(call);
}

// Takes the event by reference because it writes the id into it. The counter goes up with each
// call, so ids do not repeat within one Scenario: at 3 the id is "scenario-call-3" and the next
// one ends in 4. The id is returned even when no server was there to take the event.
QString Scenario::ring(WorldEvent &call)
{
    call.id = QStringLiteral("scenario-call-%1").arg(m_NextEvent++);
    dispatchEvent(call);
    return call.id;
}

void Scenario::roomParticipant(const QString &from, const QString &affiliation, bool pending,
                               bool inCall, bool muted, const QString &session)
{
    WorldEvent record = event(WorldEvent::RoomParticipant);
    record.from = from;
    record.affiliation = affiliation;
    record.pending = pending;
    record.inCall = inCall;
    record.muted = muted;
    // participantLeft() fills the same field, so a participant's coming and going can name the
    // same session.
    record.roomSession = session;
    dispatchEvent(record);
}

void Scenario::participantLeft(const QString &from, const QString &session)
{
    WorldEvent record = event(WorldEvent::ParticipantLeft);
    record.from = from;
    record.roomSession = session;
    dispatchEvent(record);
}

void Scenario::callAnswered(const QString &call)
{
    dispatchCallEvent(WorldEvent::CallAnswered, call);
}

void Scenario::callDeclined(const QString &call)
{
    dispatchCallEvent(WorldEvent::CallDeclined, call);
}

void Scenario::callEnded(const QString &call)
{
    dispatchCallEvent(WorldEvent::CallEnded, call);
}

// Goes through JSON rather than a WorldEvent filled in here, so the reader checks the state's text
// and a refusal can be logged with its reason.
void Scenario::callRecording(const QString &state, const QString &call)
{
    QJsonObject json{{QStringLiteral("kind"), QStringLiteral("callRecording")},
                     {QStringLiteral("state"), state}};
    // Without a call the key is left out altogether, so the reader sees an absent value and not an
    // empty one.
    if (!call.isEmpty())
        json.insert(QStringLiteral("call"), call);
    QString error;
    if (!dispatch(json, &error))
        LOG_WARNING << "Scenario callRecording refused: " << error;
}

void Scenario::callTransferred(const QString &call)
{
    dispatchCallEvent(WorldEvent::CallTransferred, call);
}

void Scenario::addVideoRequest(const QString &call)
{
    dispatchCallEvent(WorldEvent::AddVideoRequest, call);
}

void Scenario::earlyMedia(const QString &call)
{
    dispatchCallEvent(WorldEvent::EarlyMedia, call);
}

// Shared by the events that carry a call id and nothing else. The kind comes as a plain int and
// the cast does not check it, so pass WorldEvent::Kind values only.
void Scenario::dispatchCallEvent(int kind, const QString &call) const
{
    WorldEvent happened = event(static_cast<WorldEvent::Kind>(kind));
    happened.call = call;
    dispatchEvent(happened);
}

void Scenario::activeCall(const QString &with, bool meeting)
{
    WorldEvent call = event(WorldEvent::ActiveCall);
    call.with = with;
    call.meeting = meeting;
    dispatchEvent(call);
}

void Scenario::chatMessage(const QString &from, const QString &text, const QString &room)
{
    WorldEvent message = event(WorldEvent::ChatMessage);
    message.from = from;
    message.text = text;
    message.room = room;
    dispatchEvent(message);
}

void Scenario::typing(const QString &from, bool active)
{
    WorldEvent typing = event(WorldEvent::Typing);
    typing.from = from;
    typing.active = active;
    dispatchEvent(typing);
}

void Scenario::roomConfigurationForm(const QString &jid)
{
    Server *target = server();
    target->push(target, [target, jid] { target->pushRoomConfigurationForm(jid); });
}

void Scenario::presenceChange(const QString &user, int state, const QString &text)
{
    WorldEvent change = event(WorldEvent::PresenceChange);
    change.from = user;
    change.presence = state;
    change.text = text;
    dispatchEvent(change);
}

void Scenario::sessionError(int state, int error)
{
    WorldEvent failure = event(WorldEvent::SessionError);
    // The state goes into sessionState, apart from the presence and line states that other events
    // carry in fields of their own.
    failure.sessionState = state;
    failure.sessionError = error;
    dispatchEvent(failure);
}

void Scenario::signInFails(int error, bool pivCard)
{
    WorldEvent failure = event(WorldEvent::SignInFailure);
    // Uses the same field as sessionError(); the event's kind tells the two apart, and
    // sessionState stays at its default here.
    failure.sessionError = error;
    failure.pivCard = pivCard;
    dispatchEvent(failure);
}

void Scenario::proxyCredentialsRequest(const QString &host, int port)
{
    WorldEvent request = event(WorldEvent::ProxyCredentialsRequest);
    request.host = host;
    request.port = port;
    dispatchEvent(request);
}

void Scenario::audioDeviceError(int devices)
{
    WorldEvent error = event(WorldEvent::AudioDeviceError);
    error.devices = devices;
    dispatchEvent(error);
}

void Scenario::sampleRateNotSupported()
{
    dispatchEvent(event(WorldEvent::SampleRateNotSupported));
}

void Scenario::mediaDebugMessage(const QString &text)
{
    WorldEvent message = event(WorldEvent::MediaDebugMessage);
    message.text = text;
    dispatchEvent(message);
}

void Scenario::videoStartFailed()
{
    dispatchEvent(event(WorldEvent::VideoStartFailed));
}

void Scenario::roomJoinFailed(const QString &owner)
{
    WorldEvent failure = event(WorldEvent::RoomJoinFailed);
    failure.owner = owner;
    dispatchEvent(failure);
}

void Scenario::conferenceAddFailed(int code, const QString &user)
{
    WorldEvent failure = event(WorldEvent::ConferenceAddFailed);
    failure.code = code;
    failure.user = user;
    dispatchEvent(failure);
}

void Scenario::transferFailed(int code, const QString &call)
{
    // Built by hand because dispatchCallEvent() has no room for the code.
    WorldEvent failure = event(WorldEvent::TransferFailed);
    failure.code = code;
    failure.call = call;
    dispatchEvent(failure);
}

namespace {

// Prepares the share events whose details are numbers: the value goes into the shareFields object
// under the given name instead of a member of its own. A name that differs from what the receiver
// reads would still compile, so keep the two in step.
WorldEvent shareEvent(WorldEvent::Kind kind, const QString &from, const char *field, int value)
{
    WorldEvent result = event(kind);
    result.from = from;
    result.shareFields.insert(QLatin1String(field), value);
    return result;
}

} // namespace

void Scenario::peerShare(const QString &from, bool active)
{
    // On or off is a plain flag, so this one uses the active member, as typing() does, and leaves
    // shareFields empty.
    WorldEvent share = event(WorldEvent::PeerShare);
    share.from = from;
    share.active = active;
    dispatchEvent(share);
}

void Scenario::shareError(int code, int type, const QString &from)
{
    // The helper takes one number, so the second is added afterwards: code 5 and type 2 give the
    // fields "code": 5 and "type": 2.
    WorldEvent error = shareEvent(WorldEvent::ShareError, from, "code", code);
    error.shareFields.insert(QStringLiteral("type"), type);
    dispatchEvent(error);
}

void Scenario::shareClosing(int seconds, const QString &from)
{
    // For 30 seconds the event carries "seconds": 30 along with the sharer in from.
    dispatchEvent(shareEvent(WorldEvent::ShareClosing, from, "seconds", seconds));
}

void Scenario::shareHandlerError(int error, const QString &from)
{
    dispatchEvent(shareEvent(WorldEvent::ShareHandlerError, from, "error", error));
}

void Scenario::dismissed(const QString &from, int where)
{
    dispatchEvent(shareEvent(WorldEvent::Dismissed, from, "where", where));
}

void Scenario::roomApproval(int state, const QString &from)
{
    // The approval state travels in shareFields too, though the event concerns a room.
    dispatchEvent(shareEvent(WorldEvent::RoomApproval, from, "state", state));
}

void Scenario::externalShare(const QString &from, const QString &url)
{
    WorldEvent invitation = event(WorldEvent::ExternalShare);
    invitation.from = from;
    invitation.url = url;
    dispatchEvent(invitation);
}

void Scenario::groupCommunicationError(int max, bool existingSession)
{
    WorldEvent error = event(WorldEvent::GroupCommunicationError);
    error.max = max;
    error.existingSession = existingSession;
    dispatchEvent(error);
}

void Scenario::subSessionState(int type, bool up)
{
    WorldEvent change = event(WorldEvent::SubSessionState);
    change.subSession = type;
    change.up = up;
    dispatchEvent(change);
}

void Scenario::advancedPresenceFailed(bool isDelete)
{
    WorldEvent failure = event(WorldEvent::AdvancedPresenceFailed);
    failure.isDelete = isDelete;
    dispatchEvent(failure);
}

void Scenario::presenceRequest(const QString &from)
{
    WorldEvent request = event(WorldEvent::PresenceRequest);
    request.from = from;
    dispatchEvent(request);
}

void Scenario::location(const QString &source, const QJsonObject &fields)
{
    WorldEvent location = event(WorldEvent::Location);
    // The source is kept beside the fields, not inside them; the presence domain passes both on as
    // two arguments of one signal.
    location.source = source;
    location.location = fields;
    dispatchEvent(location);
}

void Scenario::vyzioMeetingsChange(bool enabled, const QString &personalRoomUrl)
{
    WorldEvent change = event(WorldEvent::VyzioMeetingsChange);
    change.enabled = enabled;
    change.personalRoomUrl = personalRoomUrl;
    dispatchEvent(change);
}

void Scenario::xmppDisconnect()
{
    dispatchEvent(event(WorldEvent::XmppDisconnect));
}

void Scenario::xmppReconnect()
{
    dispatchEvent(event(WorldEvent::XmppReconnect));
}

void Scenario::passwordExpired(int days)
{
    WorldEvent expired = event(WorldEvent::PasswordExpired);
    expired.days = days;
    dispatchEvent(expired);
}

void Scenario::credentialsUpdateNeeded(int days, bool onlyNotify)
{
    WorldEvent needed = event(WorldEvent::CredentialsUpdateNeeded);
    needed.days = days;
    needed.onlyNotify = onlyNotify;
    dispatchEvent(needed);
}

void Scenario::showDisclaimerDialog()
{
    dispatchEvent(event(WorldEvent::ShowDisclaimerDialog));
}

void Scenario::showConfigureUpdateDialog()
{
    dispatchEvent(event(WorldEvent::ShowConfigureUpdateDialog));
}

// An automatic update, not yet downloaded, found by the periodic check.
void Scenario::newVersion(const QString &version, bool mandatory, const QString &url)
{
    // The four flags stand side by side as bare booleans, so a swapped pair would compile
    // unnoticed; keep them in the order of newVersionFound().
    newVersionFound(version, false, mandatory, true, false, url);
}

// The full form of newVersion(), for updates that are already downloaded, not automatic or started
// from the menu.
void Scenario::newVersionFound(const QString &version, bool isAlreadyDownloaded, bool mandatory,
                               bool isAutomaticUpdate, bool triggeredByMenu, const QString &url)
{
    WorldEvent found = event(WorldEvent::NewVersion);
    found.version = version;
    found.isAlreadyDownloaded = isAlreadyDownloaded;
    found.mandatory = mandatory;
    found.isAutomaticUpdate = isAutomaticUpdate;
    found.triggeredByMenu = triggeredByMenu;
    found.url = url;
    dispatchEvent(found);
}

void Scenario::noNewUpdate()
{
    dispatchEvent(event(WorldEvent::NoNewUpdate));
}

void Scenario::downloadInProgress(qint64 received, qint64 total)
{
    WorldEvent progress = event(WorldEvent::DownloadInProgress);
    // Both counts are 64-bit and are passed on as given; nothing here checks that received stays
    // within total.
    progress.received = received;
    progress.total = total;
    dispatchEvent(progress);
}

void Scenario::updateDownloadError(bool mandatory)
{
    WorldEvent failure = event(WorldEvent::UpdateDownloadError);
    // The same field as in newVersionFound(), so a failure can be marked mandatory like the update
    // it belongs to.
    failure.mandatory = mandatory;
    dispatchEvent(failure);
}

void Scenario::errorInStartingUpdater()
{
    dispatchEvent(event(WorldEvent::ErrorInStartingUpdater));
}

void Scenario::forcedLogout(bool isFromQuillon)
{
    WorldEvent logout = event(WorldEvent::ForcedLogout);
    logout.isFromQuillon = isFromQuillon;
    dispatchEvent(logout);
}

void Scenario::desktopVisible(bool visible)
{
    WorldEvent desktop = event(WorldEvent::DesktopVisible);
    desktop.visible = visible;
    dispatchEvent(desktop);
}

void Scenario::blfLineState(const QString &user, int state, const QString &callerName)
{
    WorldEvent line = event(WorldEvent::BlfLineState);
    // The watched user goes into user, not into from, which this event leaves empty.
    line.user = user;
    line.blfState = state;
    line.callerName = callerName;
    dispatchEvent(line);
}

void Scenario::blfAvailable(bool available)
{
    WorldEvent blf = event(WorldEvent::BlfAvailable);
    // videoDeviceAvailable() sets the same field; the kind alone says what has become available.
    blf.available = available;
    dispatchEvent(blf);
}

void Scenario::videoDeviceAvailable(bool available)
{
    WorldEvent camera = event(WorldEvent::VideoDevice);
    camera.available = available;
    dispatchEvent(camera);
}

void Scenario::closeSession()
{
    dispatchEvent(event(WorldEvent::CloseSession));
}

void Scenario::callToAddress(const QString &address, bool confirmationRequired)
{
    WorldEvent call = event(WorldEvent::CallToAddress);
    call.address = address;
    call.confirmationRequired = confirmationRequired;
    dispatchEvent(call);
}

void Scenario::keyStorageError(int keyType)
{
    WorldEvent lost = event(WorldEvent::KeyStorageError);
    lost.keyType = keyType;
    dispatchEvent(lost);
}

void Scenario::connectorAdded(const QString &name, const QString &vendor,
                              const QString &description, const QString &version)
{
    WorldEvent added = event(WorldEvent::ConnectorAdded);
    added.name = name;
    added.vendor = vendor;
    added.description = description;
    added.version = version;
    dispatchEvent(added);
}

void Scenario::connectorRemoved(const QString &name)
{
    WorldEvent removed = event(WorldEvent::ConnectorRemoved);
    removed.name = name;
    dispatchEvent(removed);
}

void Scenario::configurationChange(const QMap<int, QVariant> &items)
{
    WorldEvent change = event(WorldEvent::ConfigurationChange);
    // Hands over the given items as one event, so several settings can change together.
    change.configuration = items;
    dispatchEvent(change);
}

// Parses the JSON into an event and dispatches it only if the reader found no error. True means
// the server was given the event; false means that the JSON was refused or that the server is
// gone.
bool Scenario::dispatch(const QJsonObject &json, QString *error)
{
    WorldReader reader(json);
    const WorldEvent parsed = WorldEvent::read(reader);
    // Written whether or not the reading succeeded, so a text left from an earlier call does not
    // linger. It tells of reading errors only, not of a missing server.
    if (error)
        *error = reader.error();
    // Has to follow the reading, as the reader gathers its error there; a refused event is dropped
    // whole.
    if (!reader.ok()) {
        LOG_ERROR << "Scenario event refused: " << reader.error();
        return false;
    }
    Server *s = server();
    if (s)
        s->dispatch(parsed);
    return s != nullptr;
}

QVector<QJsonObject> Scenario::journal() const
{
    Server *s = server();
    // An empty list stands both for a journal without entries and for a missing server; the log
    // tells them apart.
    return s ? s->journal().entries() : QVector<QJsonObject>();
}

QStringList Scenario::callParties(const QString &call) const
{
    Server *s = server();
    return s ? s->callParties(call) : QStringList();
}

void Scenario::clearJournal()
{
    // Unlike reset(), this leaves the loaded world and the overrides in place, which suits looking
    // at the entries of one step at a time.
    if (Server *s = server())
        s->journal().clear();
}

void Scenario::setJournalFile(const QString &path)
{
    if (Server *s = server())
        s->journal().setFilePath(path);
}

} // namespace Sim
} // namespace Kelvo
