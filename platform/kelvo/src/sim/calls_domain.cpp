// The server's handling of the user's calls: placing and answering them,
// their state during the call, their leaving the user (transferred, parked,
// pushed to an executive), and what peers and the media engine do to them.
#include "calls_domain.h"

#include "server.h"

#include <quor/apache_logger.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonArray>

#include <algorithm>

namespace Kelvo {
namespace Sim {

namespace {

// Dialled numbers go to the log only hashed.
QByteArray hashedNumber(const QString &number)
{
    return QCryptographicHash::hash(number.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
}

// The dial action of a second call placed from the user's desk phone.
constexpr int s_DeskPhoneAction = 6;

} // namespace

// The notices of the media engine's sounds and of the call debug window are journaled only.
void CallsDomain::registerWith(RequestTable &requests, EventRoutes &events)
{
    requests.add(QStringLiteral("dial"), this, &CallsDomain::handleDial);
    requests.add(QStringLiteral("setUri"), this, &CallsDomain::handleSetUri);
    requests.add(QStringLiteral("answerCall"), this, &CallsDomain::handleAnswerCall);
    requests.add(QStringLiteral("declineCall"), this, &CallsDomain::handleEndCall);
    requests.add(QStringLiteral("hangUp"), this, &CallsDomain::handleEndCall);
    requests.add(QStringLiteral("holdCall"), this, &CallsDomain::handleHoldCall);
    requests.add(QStringLiteral("resumeCall"), this, &CallsDomain::handleResumeCall);
    requests.add(QStringLiteral("changeVideo"), this, &CallsDomain::handleCallInProgress);
    requests.add(QStringLiteral("sendDtmf"), this, &CallsDomain::handleCallInProgress);
    requests.add(QStringLiteral("setMute"), this, &CallsDomain::handleSetMute);
    requests.add(QStringLiteral("pullCall"), this, &CallsDomain::handlePullCall);
    requests.add(QStringLiteral("recordCall"), this, &CallsDomain::handleRecordCall);
    requests.add(QStringLiteral("fetchCallRecordingMode"), this,
                 &CallsDomain::handleFetchCallRecordingMode);
    requests.add(QStringLiteral("fetchFeatureCodes"), this, &CallsDomain::handleFetchFeatureCodes);
    requests.add(QStringLiteral("fetchMaxCommunications"), this,
                 &CallsDomain::handleFetchMaxCommunications);
    requests.add(QStringLiteral("transferCall"), this, &CallsDomain::handleTransferCall);
    requests.add(QStringLiteral("addToConference"), this, &CallsDomain::handleAddToConference);
    requests.add(QStringLiteral("parkCall"), this, &CallsDomain::handleParkCall);
    requests.add(QStringLiteral("pushCallToExecutive"), this,
                 &CallsDomain::handlePushCallToExecutive);
    requests.add(QStringLiteral("setExecutiveCallContact"), this,
                 &CallsDomain::handleSetExecutiveCallContact);
    requests.accept({"playSound", "stopSound", "callDebugInit", "switchRendering", "setAudioMode"});

    events.add({WorldEvent::IncomingCall}, this, &CallsDomain::carryOutIncomingCall);
    events.add({WorldEvent::CallAnswered, WorldEvent::CallDeclined, WorldEvent::CallEnded}, this,
               &CallsDomain::carryOutPeerAnswer);
    events.add({WorldEvent::ActiveCall}, this, &CallsDomain::carryOutActiveCall);
    events.add({WorldEvent::CallRecording, WorldEvent::CallTransferred, WorldEvent::AddVideoRequest,
                WorldEvent::EarlyMedia},
               this, &CallsDomain::carryOutCallEvent);
    events.add({WorldEvent::MicrophoneMuted, WorldEvent::PlexaVisibility}, this,
               &CallsDomain::carryOutCallControl);
    events.add({WorldEvent::AudioDeviceError, WorldEvent::SampleRateNotSupported,
                WorldEvent::MediaDebugMessage, WorldEvent::VideoStartFailed,
                WorldEvent::RoomJoinFailed, WorldEvent::ConferenceAddFailed,
                WorldEvent::TransferFailed},
               this, &CallsDomain::carryOutMediaTrouble);
    events.add({WorldEvent::GroupCommunicationError, WorldEvent::CallToAddress}, this,
               &CallsDomain::carryOutCallNotice);
    events.add({WorldEvent::VideoDevice}, this, &CallsDomain::carryOutVideoDevice,
               EventRoutes::Needs::Nothing);
}

CallsDomain::Reply CallsDomain::handleDial(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    const QString to = text(args, "to");
    if (to.trimmed().isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No number to call."));
    const Account *account = m_State.signedInAccount();
    if (account && account->emergencyNumbers.contains(to.trimmed()))
        return Reply::failure(ServerLink::EmergencyNotSupported,
                              QStringLiteral("Emergency calls are not served."));
    for (const QString &key : {QStringLiteral("attendedFor"), QStringLiteral("conferenceFor")}) {
        if (!args.contains(key))
            continue;
        const Reply refused = refuseSecondCall(args, key);
        if (!refused.ok())
            return refused;
    }
    const DirectoryEntry *peer = m_State.findUser(to);
    const QString callId = text(args, "callId").isEmpty() ? m_State.nextId(QStringLiteral("call"))
                                                          : text(args, "callId");
    addCall(callId, peer ? peer->id : to, true, false).conferenceFor = text(args, "conferenceFor");
    if (peer && peer->behaviour.answerAfterMs >= 0) {
        WorldEvent answer;
        answer.kind = WorldEvent::CallAnswered;
        answer.call = callId;
        m_Server.schedule(answer, peer->behaviour.answerAfterMs);
    } else if (peer && peer->behaviour.declineAfterMs >= 0) {
        WorldEvent decline;
        decline.kind = WorldEvent::CallDeclined;
        decline.call = callId;
        m_Server.schedule(decline, peer->behaviour.declineAfterMs);
    }
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("callId"), callId},
                  {QStringLiteral("callerName"), peer ? peer->displayName() : to},
                  {QStringLiteral("remoteUri"),
                   callerUri(peer ? peer->jid : to, peer ? peer->displayName() : to)},
                  {QStringLiteral("number"), peer && !peer->phone.isEmpty() ? peer->phone : to}}};
}

// The From URI of a caller without one of its own: the caller's address, or
// its number at the signed-in user's domain, with the name it calls by.
QString CallsDomain::callerUri(const QString &address, const QString &name) const
{
    const QString domain = m_State.signedIn.mid(m_State.signedIn.indexOf(QLatin1Char('@')) + 1);
    const QString user = address.contains(QLatin1Char('@'))
        ? address
        : QString(address).remove(QLatin1Char(' ')) + QLatin1Char('@') + domain;
    const QString shown = QString(name).remove(QLatin1Char('"'));
    return (shown.isEmpty() ? QString() : QLatin1Char('"') + shown + QStringLiteral("\" "))
        + QStringLiteral("<sip:") + user + QLatin1Char('>');
}

// A call link is taken when it has a digit to dial.
CallsDomain::Reply CallsDomain::handleSetUri(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    const QString uri = text(args, "uri");
    if (!std::any_of(uri.cbegin(), uri.cend(), [](QChar c) { return c.isDigit(); }))
        return Reply::failure(ServerLink::BadRequest,
                              QStringLiteral("The link has no number to call."));
    return Reply();
}

CallsDomain::Reply CallsDomain::handleAnswerCall(const QJsonObject &args)
{
    ServerState::Call *call = findCall(text(args, "callId"));
    if (!call || call->outgoing || call->active)
        return Reply::failure(ServerLink::NoSuchCall, QStringLiteral("No such ringing call."));
    call->active = true;
    call->connected = QDateTime::currentDateTime();
    return Reply();
}

CallsDomain::Reply CallsDomain::handleEndCall(const QJsonObject &args)
{
    if (!findCall(text(args, "callId")))
        return Reply::failure(ServerLink::NoSuchCall, QStringLiteral("No such call."));
    m_State.calls.remove(text(args, "callId"));
    return Reply();
}

CallsDomain::Reply CallsDomain::handleHoldCall(const QJsonObject &args)
{
    ServerState::Call *call = findCall(text(args, "callId"));
    if (!call || !call->active || call->held)
        return Reply::failure(ServerLink::NoSuchCall, QStringLiteral("No such call in progress."));
    call->held = true;
    return Reply();
}

CallsDomain::Reply CallsDomain::handleResumeCall(const QJsonObject &args)
{
    ServerState::Call *call = findCall(text(args, "callId"));
    if (!call || !call->held)
        return Reply::failure(ServerLink::NoSuchCall, QStringLiteral("No such call on hold."));
    call->held = false;
    return Reply();
}

CallsDomain::Reply CallsDomain::handleCallInProgress(const QJsonObject &args)
{
    ServerState::Call *call = findCall(text(args, "callId"));
    if (!call || !call->active)
        return Reply::failure(ServerLink::NoSuchCall, QStringLiteral("No such call in progress."));
    return Reply();
}

CallsDomain::Reply CallsDomain::handleSetMute(const QJsonObject &args)
{
    const ServerState::Call *call = findCall(args.value(QLatin1String("call")).toString());
    if (!call || !call->active)
        return Reply::failure(ServerLink::NoSuchCall, QStringLiteral("No such call in progress."));
    if (!args.value(QLatin1String("muted")).isBool())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("Mute or unmute?"));
    return Reply();
}

// A call in progress on the desk phone comes to the client: the account must
// have the pull code, and the request must name it.
CallsDomain::Reply CallsDomain::handlePullCall(const QJsonObject &args)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const ServerState::Call *call = findCall(args.value(QLatin1String("callId")).toString());
    if (!call || !call->active)
        return Reply::failure(ServerLink::NoSuchCall, QStringLiteral("No such call in progress."));
    if (account->pullCallCode.isEmpty()
        || args.value(QLatin1String("code")).toString() != account->pullCallCode)
        return Reply::failure(ServerLink::MethodNotAllowed,
                              QStringLiteral("The account cannot pull calls."));
    LOG_INFO << "Call " << call->id << " pulled from the desk phone";
    return Reply();
}

// Recording runs in an established call only: "start" and "resume" record,
// "pause" pauses a recording, "stop" ends it. The answer carries the state.
CallsDomain::Reply CallsDomain::handleRecordCall(const QJsonObject &args)
{
    ServerState::Call *call = findCall(args.value(QLatin1String("callId")).toString());
    if (!call || !call->active || call->held)
        return Reply::failure(ServerLink::NoSuchCall, QStringLiteral("No such call in progress."));
    const QString op = args.value(QLatin1String("op")).toString();
    int state = -1;
    if (op == QLatin1String("start") && call->recording == 0)
        state = 1;
    else if (op == QLatin1String("pause") && call->recording == 1)
        state = 2;
    else if (op == QLatin1String("resume") && call->recording == 2)
        state = 1;
    else if (op == QLatin1String("stop") && call->recording != 0)
        state = 0;
    if (state < 0)
        return Reply::failure(ServerLink::BadRequest,
                              QStringLiteral("Recording cannot %1 now.").arg(op.toHtmlEscaped()));
    call->recording = state;
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("state"), state}}};
}

CallsDomain::Reply CallsDomain::handleFetchCallRecordingMode(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("mode"), account ? account->callRecordingMode : 0}}};
}

// The codes the account dials to retrieve a parked call, to pull a call and to
// pick up one ringing elsewhere.
CallsDomain::Reply CallsDomain::handleFetchFeatureCodes(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("retrieveParkedCall"), account->retrieveParkedCallCode},
                  {QStringLiteral("pullCall"), account->pullCallCode},
                  {QStringLiteral("callPickup"), account->callPickupCode}}};
}

// The signed-in account's limit of open communication sessions (0: none).
CallsDomain::Reply CallsDomain::handleFetchMaxCommunications(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("max"), account ? account->maxCommunications : 0}}};
}

// A new call of the user's, the latest one from now on; it replaces a call of that id.
ServerState::Call &CallsDomain::addCall(const QString &callId, const QString &peer, bool outgoing,
                                        bool active)
{
    ServerState::Call &call = m_State.calls[callId];
    call = ServerState::Call();
    call.id = callId;
    call.peer = peer;
    call.outgoing = outgoing;
    call.active = active;
    m_State.latestCall = callId;
    return call;
}

ServerState::Call *CallsDomain::findCall(const QString &reference)
{
    const QString id = reference.isEmpty() ? m_State.latestCall
                                           : m_State.callOfEvent.value(reference, reference);
    auto it = m_State.calls.find(id);
    return it == m_State.calls.end() ? nullptr : &it.value();
}

void CallsDomain::endCall(QString callId, bool declined)
{
    const auto it = m_State.calls.constFind(callId);
    if (it != m_State.calls.constEnd())
        keepCallInHistory(it.value());
    m_State.calls.remove(callId);
    emit m_Server.callEnded(callId, declined);
}

// A call of this run joins the signed-in user's call history as the world's
// own entries do: an incoming call never answered is a missed one.
void CallsDomain::keepCallInHistory(const ServerState::Call &call)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return;
    HistoryEntry entry;
    entry.id = m_State.nextId(QStringLiteral("history"));
    entry.account = account->username;
    entry.peer = call.peer;
    entry.time = call.started;
    entry.outgoing = call.outgoing;
    entry.missed = !call.outgoing && !call.connected.isValid();
    entry.durationSec
        = call.connected.isValid() ? int(call.connected.secsTo(QDateTime::currentDateTime())) : 0;
    m_State.world.history.append(entry);
    m_State.historyChanged();
}

// The call that "callId" names exactly, while it is connected; null otherwise.
const ServerState::Call *CallsDomain::callInProgress(const QJsonObject &args) const
{
    const auto call = m_State.calls.constFind(args.value(QLatin1String("callId")).toString());
    return call != m_State.calls.cend() && call->active ? &call.value() : nullptr;
}

// With "with" the two peers are joined with each other and both of the user's
// calls end; otherwise the peer is connected to "to" and the user's call ends.
CallsDomain::Reply CallsDomain::handleTransferCall(const QJsonObject &args)
{
    const ServerState::Call *call = callInProgress(args);
    if (!call)
        return Reply::failure(ServerLink::NoSuchCall, QStringLiteral("No such call in progress."));
    const QString callId = call->id;
    const QString with = args.value(QLatin1String("with")).toString();
    if (!with.isEmpty()) {
        const ServerState::Call *other = findCall(with);
        if (!other || other->id != with || callId == with || !other->active)
            return Reply::failure(ServerLink::NoSuchCall,
                                  QStringLiteral("Both calls must be in progress."));
        LOG_INFO << "Call " << callId << " transferred to call " << with;
        endCall(callId, false);
        endCall(with, false);
        return Reply();
    }
    const QString to = args.value(QLatin1String("to")).toString().trimmed();
    if (to.isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No number to transfer to."));
    LOG_INFO << "Call " << callId << " transferred to number " << hashedNumber(to);
    endCall(callId, false);
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("to"), to}}};
}

// The peer of the user's other call ("with") joins the call: that call ends
// for the user, the call goes on as a conference with the joined peers and
// is no longer on hold.
CallsDomain::Reply CallsDomain::handleAddToConference(const QJsonObject &args)
{
    const ServerState::Call *call = callInProgress(args);
    const QString with = args.value(QLatin1String("with")).toString();
    const ServerState::Call *other = findCall(with);
    if (!call || !other || other->id != with || call->id == with || !other->active)
        return Reply::failure(ServerLink::NoSuchCall,
                              QStringLiteral("Both calls must be in progress."));
    const QString callId = call->id;
    const QString peer = other->peer;
    ServerState::Call &conference = m_State.calls[callId];
    conference.held = false;
    conference.joined.append(peer);
    const DirectoryEntry *user = m_State.findUser(peer);
    LOG_INFO << "Call " << with << " joined to call " << callId;
    endCall(with, false);
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("peer"), user ? user->jid : peer},
                  {QStringLiteral("name"), user ? user->displayName() : peer},
                  {QStringLiteral("joined"), QJsonArray::fromStringList(conference.joined)}}};
}

// The call ends for the user and waits on the extension (empty: the user's
// own) until it is retrieved; one parked call per extension.
CallsDomain::Reply CallsDomain::handleParkCall(const QJsonObject &args)
{
    const ServerState::Call *call = callInProgress(args);
    if (!call)
        return Reply::failure(ServerLink::NoSuchCall, QStringLiteral("No such call in progress."));
    const QString callId = call->id;
    const QString extension = args.value(QLatin1String("extension")).toString();
    if (!std::all_of(extension.cbegin(), extension.cend(), [](QChar c) { return c.isDigit(); }))
        return Reply::failure(ServerLink::BadRequest,
                              QStringLiteral("An extension has digits only."));
    if (m_State.parkedCalls.contains(extension))
        return Reply::failure(ServerLink::Busy, QStringLiteral("A call is parked there already."));
    m_State.parkedCalls.insert(extension, call->peer);
    LOG_INFO << "Call " << callId << " parked on "
             << (extension.isEmpty() ? QStringLiteral("the own extension") : extension);
    endCall(callId, false);
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("extension"), extension}}};
}

// A second call for another one (to talk first before a transfer, or to
// join a conference) needs that call in progress; the desk phone cannot
// place one for the client here.
CallsDomain::Reply CallsDomain::refuseSecondCall(const QJsonObject &args, const QString &key) const
{
    const QString first = args.value(key).toString();
    const auto call = m_State.calls.constFind(first);
    if (call == m_State.calls.cend() || !call->active)
        return Reply::failure(ServerLink::NoSuchCall,
                              QStringLiteral("The call it is for is not in progress."));
    if (args.value(QLatin1String("action")).toInt() == s_DeskPhoneAction) {
        LOG_WARNING << "A second call from the desk phone is not served by this server";
        return Reply::failure(ServerLink::NotServed,
                              QStringLiteral("Second calls from the desk phone are not served."));
    }
    return Reply();
}

QStringList CallsDomain::callParties(const QString &callId) const
{
    const auto call = m_State.calls.constFind(callId);
    if (call == m_State.calls.cend() || !call->active)
        return {};
    return QStringList{call->peer} + call->joined;
}

// The call ("callId") leaves the user and goes to the executive on whose
// behalf the user took it: the user's side of it ends.
CallsDomain::Reply CallsDomain::handlePushCallToExecutive(const QJsonObject &args)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    if (m_State.world.contactLists.value(account->username).executives.isEmpty())
        return Reply::failure(ServerLink::MethodNotAllowed,
                              QStringLiteral("The user serves no executive."));
    const QString callId = args.value(QLatin1String("callId")).toString();
    if (!m_State.calls.contains(callId))
        return Reply::failure(ServerLink::NoSuchCall, QStringLiteral("No such call."));
    LOG_INFO << "Call " << callId << " goes to the executive";
    endCall(callId, false);
    return Reply();
}

// The user's calls go out on behalf of "executive" (a directory id), one of
// the executives the user serves; "" makes them the user's own again.
CallsDomain::Reply CallsDomain::handleSetExecutiveCallContact(const QJsonObject &args)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const QString executive = args.value(QLatin1String("executive")).toString();
    if (!executive.isEmpty()
        && !m_State.world.contactLists.value(account->username).executives.contains(executive))
        return Reply::failure(ServerLink::AccountExpired,
                              QStringLiteral("The user does not serve that executive."));
    m_State.executiveCallContact = executive;
    LOG_INFO << "Calls go out on behalf of "
             << (executive.isEmpty() ? QStringLiteral("the user") : executive);
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("executive"), executive}}};
}

// What happens to a call in progress without a request of the user's.
void CallsDomain::carryOutCallEvent(const WorldEvent &event)
{
    ServerState::Call *call = findCall(event.call);
    if (!call) {
        LOG_WARNING << "Server event " << WorldEvent::kindName(event.kind) << " dropped: no call "
                    << event.call;
        return;
    }
    switch (event.kind) {
    case WorldEvent::CallRecording:
        call->recording = event.recording;
        emit m_Server.callRecordingChanged(call->id, event.recording);
        break;
    case WorldEvent::CallTransferred:
        emit m_Server.callTransferred(call->id);
        break;
    case WorldEvent::AddVideoRequest:
        emit m_Server.addVideoRequested(call->id);
        break;
    case WorldEvent::EarlyMedia:
        emit m_Server.earlyMediaReceived(call->id);
        break;
    default:
        break;
    }
}

// A transfer failure names the call by its id; the other troubles go out as read.
void CallsDomain::carryOutMediaTrouble(const WorldEvent &event)
{
    QJsonObject args = event.toJson();
    if (event.kind == WorldEvent::TransferFailed) {
        const ServerState::Call *call = findCall(event.call);
        if (!call) {
            LOG_WARNING << "Server event transferFailed dropped: no call " << event.call;
            return;
        }
        args.insert(QStringLiteral("call"), call->id);
    }
    if (event.kind == WorldEvent::RoomJoinFailed)
        if (const DirectoryEntry *owner = m_State.findUser(event.owner))
            args.insert(QStringLiteral("owner"), owner->jid);
    emit m_Server.mediaTrouble(WorldEvent::kindName(event.kind), args);
}

// A call rings for the user: its caller as the directory knows it, else as
// the event names it, with what the call carries besides.
void CallsDomain::carryOutIncomingCall(const WorldEvent &event)
{
    const DirectoryEntry *caller = m_State.findUser(event.from);
    const QString callId = m_State.nextId(QStringLiteral("call"));
    addCall(callId, caller ? caller->id : event.from, false, false);
    if (!event.id.isEmpty())
        m_State.callOfEvent.insert(event.id, callId);
    const QString name = !event.callerName.isEmpty() ? event.callerName
        : caller                                     ? caller->displayName()
                                                     : event.from;
    const QString number = caller && !caller->phone.isEmpty() ? caller->phone : event.from;
    const DirectoryEntry *executive
        = event.executive.isEmpty() ? nullptr : m_State.findUser(event.executive);
    QJsonObject details{
        {QStringLiteral("fromUri"),
         event.fromUri.isEmpty() ? callerUri(caller ? caller->jid : event.from, name)
                                 : event.fromUri},
        {QStringLiteral("transferUri"), event.transferUri},
        {QStringLiteral("conferenceUri"), event.conference},
        {QStringLiteral("anonymous"), event.anonymous},
        {QStringLiteral("executiveName"), executive ? executive->displayName() : event.executive},
        // A call for an executive is diverted from the executive.
        {QStringLiteral("diversion"),
         event.diversion.isEmpty() && executive ? executive->jid : event.diversion},
        {QStringLiteral("infoUrl"), event.infoUrl},
        {QStringLiteral("rings"), event.rings},
        {QStringLiteral("secure"), event.secure},
        {QStringLiteral("autoAnswerAfterMs"), event.autoAnswerAfterMs}};
    details.insert(QStringLiteral("controlPanelDisabled"), event.controlPanelDisabled);
    details.insert(QStringLiteral("serverSide"), event.serverSide);
    emit m_Server.incomingCall(callId, caller ? caller->jid : event.from, name, number,
                               event.alertInfo, event.video, details);
}

// The peer answers, declines or ends one of the user's calls.
void CallsDomain::carryOutPeerAnswer(const WorldEvent &event)
{
    ServerState::Call *call = findCall(event.call);
    if (!call) {
        LOG_WARNING << "Server event " << WorldEvent::kindName(event.kind) << " dropped: no call "
                    << event.call;
        return;
    }
    if (event.kind == WorldEvent::CallAnswered) {
        call->active = true;
        call->connected = QDateTime::currentDateTime();
        emit m_Server.callAnswered(call->id);
    } else {
        endCall(call->id, event.kind == WorldEvent::CallDeclined);
    }
}

// A call of the user's already in progress (on the desk phone, in a meeting).
void CallsDomain::carryOutActiveCall(const WorldEvent &event)
{
    const DirectoryEntry *peer = m_State.findUser(event.with);
    const QString callId = m_State.nextId(QStringLiteral("call"));
    addCall(callId, peer ? peer->id : event.with, true, true).connected
        = QDateTime::currentDateTime();
    if (!event.id.isEmpty())
        m_State.callOfEvent.insert(event.id, callId);
    emit m_Server.activeCall(callId, peer ? peer->jid : event.with,
                             peer ? peer->displayName() : event.with,
                             peer && !peer->phone.isEmpty() ? peer->phone : event.with,
                             event.meeting, event.secure, event.controlPanelDisabled);
}

// The microphone or the portal pane of a call changes elsewhere.
void CallsDomain::carryOutCallControl(const WorldEvent &event)
{
    const ServerState::Call *call = findCall(event.call);
    if (!call) {
        LOG_WARNING << "Server event " << WorldEvent::kindName(event.kind) << " dropped: no call "
                    << event.call;
        return;
    }
    if (event.kind == WorldEvent::MicrophoneMuted)
        emit m_Server.microphoneMutedChanged(call->id, event.muted);
    else
        emit m_Server.plexaVisibilityChanged(call->id, event.visible);
}

// What the call side reports of the session: its limit of communications
// reached, the dial shortcut used.
void CallsDomain::carryOutCallNotice(const WorldEvent &event)
{
    if (event.kind == WorldEvent::GroupCommunicationError)
        emit m_Server.groupCommunicationError(event.max, event.existingSession);
    else
        emit m_Server.shortcutCallRequested(event.address, event.confirmationRequired);
}

void CallsDomain::carryOutVideoDevice(const WorldEvent &event)
{
    m_Server.reportCamera(event.available);
}

} // namespace Sim
} // namespace Kelvo
