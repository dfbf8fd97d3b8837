#include "server.h"

#include "world_loader.h"

#include "kelvo/sim/world_file.h"

#include "../library_init.h"
#include "kelvo/utils/phone_number_parser.h"

#include <quor/apache_logger.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include <algorithm>
#include <utility>

namespace Kelvo {
namespace Sim {

namespace {

const QString s_BuiltInWorld = QStringLiteral(":/kelvo/world.json");
constexpr int s_DefaultPageSize = 50;
constexpr int s_MaxPageSize = 500;

QString text(const QJsonObject &args, const char *key)
{
    return args.value(QLatin1String(key)).toString();
}

QDateTime historyStart(int age)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    switch (age) {
    case 0:
        return now.addDays(-1);
    case 1:
        return now.addDays(-7);
    case 2:
        return now.addMonths(-1);
    case 3:
        return now.addMonths(-3);
    default:
        return QDateTime();
    }
}

} // namespace

Server::Server(QObject *parent)
    : ServerLink(parent)
{
    loadDefaultWorld();
}

Server::~Server() = default;

// World ------------------------------------------------------------------

namespace {

// A world file's reading started before the first server was made; taken by it.
std::unique_ptr<WorldLoader> &earlyLoader()
{
    static std::unique_ptr<WorldLoader> loader;
    return loader;
}

} // namespace

void startReadingWorldFile()
{
    const QString path = qEnvironmentVariable("KELVO_WORLD_FILE");
    if (path.isEmpty() || earlyLoader())
        return;
    initializeLibraryResources();
    earlyLoader() = std::make_unique<WorldLoader>(path, s_BuiltInWorld, nullptr, nullptr);
}

void Server::loadDefaultWorld()
{
    initializeLibraryResources();
    m_Loader.reset();
    const QString path = qEnvironmentVariable("KELVO_WORLD_FILE");
    if (earlyLoader() && earlyLoader()->path() == path)
        m_Loader = std::move(earlyLoader());
    else
        m_Loader = std::make_unique<WorldLoader>(path, s_BuiltInWorld, nullptr, nullptr);
    m_Loader->setCallbacks(
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { scheduleWaitingReplies(); }, Qt::QueuedConnection);
        },
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { ensureWorld(); }, Qt::QueuedConnection);
        });
    // The file is read on once the event loop runs, which at the program's
    // start is once its first window is made; whoever needs the world earlier
    // has it read at once.
    QTimer::singleShot(0, this, [this] {
        if (m_Loader)
            m_Loader->proceed();
    });
}

void Server::ensureWorld() const
{
    if (!m_Loader)
        return;
    auto *self = const_cast<Server *>(this);
    WorldLoader::Result loaded = self->m_Loader->take();
    self->m_Loader.reset();
    if (!loaded.fileError.isEmpty())
        LOG_ERROR << "World file " << qEnvironmentVariable("KELVO_WORLD_FILE")
                  << " cannot be used: " << loaded.fileError;
    if (!loaded.builtInError.isEmpty())
        LOG_FATAL << "The built-in world is broken: " << loaded.builtInError;
    self->m_DirectoryIndex = std::move(loaded.index);
    self->installWorld(loaded.world, loaded.source, std::move(loaded.addressIndex));
    self->scheduleWaitingReplies();
}

const World &Server::worldHead() const
{
    if (m_Loader)
        m_Head = m_Loader->head();
    return m_Loader ? m_Head : m_World;
}

const World &Server::world() const
{
    ensureWorld();
    return m_World;
}

QString Server::worldSource() const
{
    ensureWorld();
    return m_WorldSource;
}

void Server::afterWorld(std::function<void()> step)
{
    if (m_Loader)
        m_AfterWorld.append(std::move(step));
    else
        step();
}

bool Server::loadWorldFile(const QString &path)
{
    QByteArray bytes;
    QString error;
    if (World::readFile(path, &bytes, &error)) {
        const World world = World::fromBytes(std::move(bytes), &error);
        if (error.isEmpty()) {
            setWorld(world, path);
            return true;
        }
    }
    LOG_ERROR << "World file " << path << " cannot be used: " << error;
    return false;
}

bool Server::loadWorldJson(const QJsonObject &json)
{
    QString error;
    const World world = World::fromJson(json, &error);
    if (!error.isEmpty()) {
        LOG_ERROR << "World cannot be used: " << error;
        return false;
    }
    setWorld(world, QStringLiteral("(scenario)"));
    return true;
}

void Server::setWorld(const World &world, const QString &source)
{
    // A world still being read is superseded by this one.
    m_Loader.reset();
    m_DirectoryIndex.rebuild(world.directory);
    installWorld(world, source, addressIndexOf(world.directory));
    scheduleWaitingReplies();
}

void Server::installWorld(const World &world, const QString &source,
                          QHash<QString, int> addressIndex)
{
    m_World = world;
    m_WorldSource = source;
    m_Calls.clear();
    m_Messages.clear();
    forgetTimeline();
    m_FiredEvents.clear();
    m_Connectors.clear();
    m_CallOfEvent.clear();
    m_LatestCall.clear();
    endSessionEvents();
    m_SignedIn.clear();
    rebuildUserIndex(std::move(addressIndex));
    emit systemRightsChanged(m_World.userIsAdministrator, m_World.installationCanBeTriggered);
    LOG_INFO << "Simulated server world \"" << world.name << "\" from " << source << " with "
             << world.accounts.size() << " accounts and " << world.directory.size()
             << " directory entries";
    for (const std::function<void()> &step : std::exchange(m_AfterWorld, {}))
        step();
}

// The addresses' index comes made (for a world file, on the loader's thread).
void Server::rebuildUserIndex(QHash<QString, int> addressIndex)
{
    m_UserIndex = std::move(addressIndex);
    m_Presence.clear();
    for (const DirectoryEntry &entry : qAsConst(m_World.directory))
        m_Presence.insert(entry.id, {entry.presence, entry.statusText});
}

const DirectoryEntry *Server::findUser(const QString &idOrAddress) const
{
    const int index = m_UserIndex.value(Utils::PhoneNumberParser::addressKey(idOrAddress), -1);
    return index < 0 ? nullptr : &m_World.directory.at(index);
}

QString Server::userKey(const QString &idOrAddress) const
{
    const DirectoryEntry *entry = findUser(idOrAddress);
    return entry ? entry->id : idOrAddress.toLower();
}

const DirectoryEntry *Server::ownEntry(const Account &account) const
{
    return findUser(account.contactId.isEmpty() ? account.username : account.contactId);
}

int Server::presenceOf(const QString &user) const
{
    ensureWorld();
    return m_Presence.value(userKey(user)).state;
}

QString Server::nextId(const QString &prefix)
{
    return prefix + QLatin1Char('-') + QString::number(m_NextId++);
}

QJsonObject Server::userJson(const DirectoryEntry &entry) const
{
    const PresenceRecord presence = m_Presence.value(entry.id);
    return {{QStringLiteral("id"), entry.id},
            {QStringLiteral("firstName"), entry.firstName},
            {QStringLiteral("lastName"), entry.lastName},
            {QStringLiteral("displayName"), entry.displayName()},
            {QStringLiteral("title"), entry.title},
            {QStringLiteral("department"), entry.department},
            {QStringLiteral("email"), entry.email},
            {QStringLiteral("phone"), entry.phone},
            {QStringLiteral("mobile"), entry.mobile},
            {QStringLiteral("extension"), entry.extension},
            {QStringLiteral("jid"), entry.jid},
            {QStringLiteral("roomChat"), myRoomChatOf(entry.jid)},
            {QStringLiteral("presence"), presence.state},
            {QStringLiteral("statusText"), presence.text},
            {QStringLiteral("picture"), picturePath(entry.picture)}};
}

// A picture named relative to the world file is looked for beside it.
QString Server::picturePath(const QString &picture)
{
    if (picture.isEmpty() || QFileInfo(picture).isAbsolute())
        return picture;
    const QString worldFile = qEnvironmentVariable("KELVO_WORLD_FILE");
    return worldFile.isEmpty() ? picture : QFileInfo(worldFile).dir().filePath(picture);
}

QJsonObject Server::configurationJson(const Account &account) const
{
    QJsonObject items;
    for (const QMap<int, QVariant> *source : {&m_World.configuration, &account.configuration}) {
        for (auto it = source->begin(); it != source->end(); ++it)
            items.insert(QString::number(it.key()), QJsonValue::fromVariant(it.value()));
    }
    return items;
}

// Requests ---------------------------------------------------------------

int Server::latencyMs() const
{
    return m_LatencyOverride >= 0 ? m_LatencyOverride : worldHead().latencyMs;
}

void Server::failNext(const QString &request, int code, const QString &text)
{
    m_FailNext[request].enqueue(Reply::failure(code, text));
}

void Server::setRequestDelay(const QString &request, int milliseconds)
{
    if (milliseconds < 0)
        m_RequestDelays.remove(request);
    else
        m_RequestDelays.insert(request, milliseconds);
}

void Server::clearOverrides()
{
    m_LatencyOverride = -1;
    m_FailNext.clear();
    m_RequestDelays.clear();
}

int Server::delayOf(const QString &request) const
{
    const int extra = m_RequestDelays.contains(request)
        ? m_RequestDelays.value(request)
        : worldHead().requests.value(request).delayMs;
    return latencyMs() + extra;
}

// Requests not in the table are refused with 501 (NotServed).
// handleAccepted serves only true notices, which ask the server for no change:
// the steps of starting the library and reaching the server ("initialize",
// "createProxyInitializer", "discover", "updateServiceDiscovery", and
// "startSubSession" and "stopSubSession", whose connection state is the
// client's), credentials handed to a proxy ("proxyCredentials"), what the user
// answered to a window the client showed ("pwdUpdateFailedOrCancelled",
// "pwdUpdateSuccessful", "disclaimerAccepted", "disclaimerRejected",
// "callProtocolQueryResponse", "outlookFirstRunAnswer", "updateRejected",
// "updateVersionSkipped"; the client keeps the answer where it needs one),
// "quit", the screen-view analytics ("screenView"), the presence-rules request
// ("requestPresenceRules": the rules come with "fetchPresenceRules") and the
// branding download ("downloadBrandingImages": the images are the world's own
// files).
const QHash<QString, Server::Handler> &Server::handlers()
{
    static const QHash<QString, Handler> table{
        {QStringLiteral("initialize"), &Server::handleInitialize},
        {QStringLiteral("createProxyInitializer"), &Server::handleAccepted},
        {QStringLiteral("discover"), &Server::handleAccepted},
        {QStringLiteral("proxyCredentials"), &Server::handleAccepted},
        {QStringLiteral("signIn"), &Server::handleSignIn},
        {QStringLiteral("changePassword"), &Server::handleChangePassword},
        {QStringLiteral("pwdUpdateFailedOrCancelled"), &Server::handleAccepted},
        {QStringLiteral("pwdUpdateSuccessful"), &Server::handleAccepted},
        {QStringLiteral("disclaimerAccepted"), &Server::handleAccepted},
        {QStringLiteral("setConnectorState"), &Server::handleSetConnectorState},
        {QStringLiteral("disclaimerRejected"), &Server::handleAccepted},
        {QStringLiteral("cancelSignIn"), &Server::handleSignOut},
        {QStringLiteral("signOut"), &Server::handleSignOut},
        {QStringLiteral("shutdown"), &Server::handleSignOut},
        {QStringLiteral("quit"), &Server::handleAccepted},
        {QStringLiteral("publishPresence"), &Server::handlePublishPresence},
        {QStringLiteral("setStatusText"), &Server::handleSetStatusText},
        {QStringLiteral("setLocation"), &Server::handleSetLocation},
        {QStringLiteral("setAvatar"), &Server::handleSetAvatar},
        {QStringLiteral("presenceRequest"), &Server::handlePresenceRequest},
        {QStringLiteral("fetchPersonalAssistantStatus"), &Server::handleFetchAccountService},
        {QStringLiteral("fetchCallCenterAgent"), &Server::handleFetchAccountService},
        {QStringLiteral("fetchContacts"), &Server::handleFetchContacts},
        {QStringLiteral("addContact"), &Server::handleAddContact},
        {QStringLiteral("removeContact"), &Server::handleRemoveContact},
        {QStringLiteral("updateContact"), &Server::handleUpdateContact},
        {QStringLiteral("setFavorite"), &Server::handleSetFavorite},
        {QStringLiteral("subscribe"), &Server::handleSubscribe},
        {QStringLiteral("addToGroup"), &Server::handleContactChange},
        {QStringLiteral("removeFromGroup"), &Server::handleContactChange},
        {QStringLiteral("removeGroup"), &Server::handleRemoveGroup},
        {QStringLiteral("addGroup"), &Server::handleAddGroup},
        {QStringLiteral("renameGroup"), &Server::handleRenameGroup},
        {QStringLiteral("moveGroup"), &Server::handleMoveGroup},
        {QStringLiteral("callProtocolQueryResponse"), &Server::handleAccepted},
        {QStringLiteral("fetchCallServices"), &Server::handleFetchCallServices},
        {QStringLiteral("setCallService"), &Server::handleSetCallService},
        {QStringLiteral("outlookFirstRunAnswer"), &Server::handleAccepted},
        {QStringLiteral("searchDirectory"), &Server::handleSearchDirectory},
        {QStringLiteral("fetchTimeline"), &Server::handleFetchTimeline},
        {QStringLiteral("fetchRooms"), &Server::handleFetchRooms},
        {QStringLiteral("requestRoomConfiguration"), &Server::handleRequestRoomConfiguration},
        {QStringLiteral("configureRoom"), &Server::handleConfigureRoom},
        {QStringLiteral("createRoom"), &Server::handleCreateRoom},
        {QStringLiteral("leaveRoom"), &Server::handleLeaveRoom},
        {QStringLiteral("requestRoomMembers"), &Server::handleRequestRoomMembers},
        {QStringLiteral("removeRoomMembers"), &Server::handleRemoveRoomMembers},
        {QStringLiteral("destroyRoom"), &Server::handleDestroyRoom},
        {QStringLiteral("joinRoom"), &Server::handleJoinRoom},
        {QStringLiteral("imSync"), &Server::handleImSync},
        {QStringLiteral("screenView"), &Server::handleAccepted},
        {QStringLiteral("syncContact"), &Server::handleSyncContact},
        {QStringLiteral("fetchSearchBackEnds"), &Server::handleFetchSearchBackEnds},
        {QStringLiteral("fetchIntegrations"), &Server::handleFetchIntegrations},
        {QStringLiteral("answerGuestRequest"), &Server::handleAnswerGuestRequest},
        {QStringLiteral("admitGuest"), &Server::handleAnswerGuestRequest},
        {QStringLiteral("moderateParticipants"), &Server::handleModerateParticipants},
        {QStringLiteral("dial"), &Server::handleDial},
        {QStringLiteral("setUri"), &Server::handleSetUri},
        {QStringLiteral("requestVCard"), &Server::handleRequestVCard},
        {QStringLiteral("fetchMyRoom"), &Server::handleFetchMyRoom},
        {QStringLiteral("fetchVoiceMailNumber"), &Server::handleFetchVoiceMailNumber},
        {QStringLiteral("createMyRoomSession"), &Server::handleCreateMyRoomSession},
        {QStringLiteral("answerCall"), &Server::handleAnswerCall},
        {QStringLiteral("watchPresence"), &Server::handleWatchPresence},
        {QStringLiteral("fetchFeatureCodes"), &Server::handleFetchFeatureCodes},
        {QStringLiteral("fetchMaxCommunications"), &Server::handleFetchMaxCommunications},
        {QStringLiteral("fetchCallRecordingMode"), &Server::handleFetchCallRecordingMode},
        {QStringLiteral("recordCall"), &Server::handleRecordCall},
        {QStringLiteral("transferCall"), &Server::handleTransferCall},
        {QStringLiteral("addToConference"), &Server::handleAddToConference},
        {QStringLiteral("parkCall"), &Server::handleParkCall},
        {QStringLiteral("declineCall"), &Server::handleEndCall},
        {QStringLiteral("hangUp"), &Server::handleEndCall},
        {QStringLiteral("holdCall"), &Server::handleHoldCall},
        {QStringLiteral("resumeCall"), &Server::handleResumeCall},
        {QStringLiteral("changeVideo"), &Server::handleCallInProgress},
        {QStringLiteral("sendDtmf"), &Server::handleCallInProgress},
        {QStringLiteral("pullCall"), &Server::handlePullCall},
        {QStringLiteral("acceptChat"), &Server::handleAcceptChat},
        {QStringLiteral("ignoreChat"), &Server::handleIgnoreChat},
        {QStringLiteral("closeSession"), &Server::handleCloseSession},
        {QStringLiteral("addParticipants"), &Server::handleAddParticipants},
        {QStringLiteral("transferFile"), &Server::handleTransferFile},
        {QStringLiteral("sendMessage"), &Server::handleSendMessage},
        {QStringLiteral("fetchChatHistory"), &Server::handleFetchChatHistory},
        {QStringLiteral("deleteChatHistory"), &Server::handleDeleteChatHistory},
        {QStringLiteral("dismissUnreadMessages"), &Server::handleDismissUnreadMessages},
        {QStringLiteral("requestLoginToken"), &Server::handleRequestLoginToken},
        {QStringLiteral("plexaLogin"), &Server::handlePlexaLogin},
        {QStringLiteral("fetchPasswordExpiry"), &Server::handleFetchPasswordExpiry},
        {QStringLiteral("fetchUrlReloadPolicy"), &Server::handleFetchUrlReloadPolicy},
        {QStringLiteral("startSubSession"), &Server::handleAccepted},
        {QStringLiteral("stopSubSession"), &Server::handleAccepted},
        {QStringLiteral("updateServiceDiscovery"), &Server::handleAccepted},
        {QStringLiteral("requestPresenceRules"), &Server::handleAccepted},
        {QStringLiteral("resetMissedCalls"), &Server::handleResetMissedCalls},
        {QStringLiteral("share"), &Server::handleShare},
        {QStringLiteral("changeRoomApprovalState"), &Server::handleChangeRoomApprovalState},
        {QStringLiteral("acceptExternalShare"), &Server::handleAcceptExternalShare},
        {QStringLiteral("closeConference"), &Server::handleCloseConference},
        {QStringLiteral("pushCallToExecutive"), &Server::handlePushCallToExecutive},
        {QStringLiteral("setExecutiveCallContact"), &Server::handleSetExecutiveCallContact},
        {QStringLiteral("downloadBrandingImages"), &Server::handleAccepted},
        {QStringLiteral("markVoiceMailRead"), &Server::handleVoiceMailRead},
        {QStringLiteral("deleteVoiceMail"), &Server::handleDeleteVoiceMail},
        {QStringLiteral("fetchVoiceMailMedia"), &Server::handleFetchVoiceMailMedia},
        {QStringLiteral("showContactCard"), &Server::handleShowContactCard},
        {QStringLiteral("fetchPresenceRules"), &Server::handleFetchPresenceRules},
        {QStringLiteral("fetchGuestLink"), &Server::handleFetchGuestLink},
        {QStringLiteral("resetGuestLink"), &Server::handleResetGuestLink},
        {QStringLiteral("markVoiceMailUnread"), &Server::handleVoiceMailUnread},
        {QStringLiteral("updateTriggered"), &Server::handleUpdateTriggered},
        {QStringLiteral("checkForUpdate"), &Server::handleCheckForUpdate},
        {QStringLiteral("fetchServerAddress"), &Server::handleFetchServerAddress},
        {QStringLiteral("isKnownBridge"), &Server::handleIsKnownBridge},
        {QStringLiteral("fetchSuperPresence"), &Server::handleFetchSuperPresence},
        {QStringLiteral("fetchUpdateAvailable"), &Server::handleFetchUpdateAvailable},
        {QStringLiteral("fetchPresence"), &Server::handleFetchPresence},
        {QStringLiteral("updateRejected"), &Server::handleAccepted},
        {QStringLiteral("updateVersionSkipped"), &Server::handleAccepted},
        {QStringLiteral("setMute"), &Server::handleSetMute},
        {QStringLiteral("startMyRoom"), &Server::handleStartMyRoom},
        {QStringLiteral("createGroupChat"), &Server::handleCreateGroupChat},
        {QStringLiteral("fetchGroupChats"), &Server::handleFetchGroupChats},
        {QStringLiteral("inviteToMyRoom"), &Server::handleInviteToMyRoom},
        {QStringLiteral("clearMissed"), &Server::handleClearMissed},
        {QStringLiteral("fetchConfigTriggeredByMenu"), &Server::handleFetchConfiguration},
        // Notices of the media engine's sounds: journaled only.
        {QStringLiteral("playSound"), &Server::handleAccepted},
        // What the client tells add-ins through the local API: journaled only.
        {QStringLiteral("webTabOpened"), &Server::handleAccepted},
        {QStringLiteral("stopSound"), &Server::handleAccepted},
        // Notices of the call debug window: journaled only.
        {QStringLiteral("callDebugInit"), &Server::handleAccepted},
        {QStringLiteral("switchRendering"), &Server::handleAccepted},
        {QStringLiteral("setAudioMode"), &Server::handleAccepted},
    };
    return table;
}

Server::Reply Server::decide(const QString &request, const QJsonObject &args)
{
    QQueue<Reply> &queued = m_FailNext[request];
    if (!queued.isEmpty())
        return queued.dequeue();
    const RequestRule rule
        = (m_Loader ? m_Loader->requestRules() : m_World.requests).value(request);
    if (rule.fails)
        return Reply::failure(rule.failCode, rule.failText);
    const Handler handler = handlers().value(request);
    // Accepting needs no more of the world than its rules, and the library's
    // initialisation no more than its head: the start events wait for the rest.
    if (handler != &Server::handleAccepted && handler != &Server::handleInitialize)
        ensureWorld();
    if (!handler) {
        LOG_WARNING << "The simulated server does not serve \"" << request << "\"; refused";
        return Reply::failure(NotServed,
                              QStringLiteral("The server does not serve \"%1\".").arg(request));
    }
    return (this->*handler)(args);
}

Server::Reply Server::sendNow(const QString &request, const QJsonObject &args)
{
    m_Journal.recordRequest(request, args);
    return decide(request, args);
}

void Server::send(const QObject *receiver, const QString &request, const QJsonObject &args,
                  ReplyHandler onReply)
{
    m_Journal.recordRequest(request, args);
    QPointer<const QObject> guard(receiver);
    scheduleReply(request, [this, guard, receiver, request, args, onReply = std::move(onReply)] {
        const Reply reply = decide(request, args);
        if (!reply.ok())
            LOG_INFO << "Server refused " << request << ": " << reply.code << " " << reply.text;
        if (onReply && (guard || !receiver))
            onReply(reply);
    });
}

// The reply is timed by the world's latency and the request's rules (by the
// latency alone without a request: what the server pushes). While a world file
// is read they may not be known yet: rather than wait for them, the reply waits
// aside and is timed from its request once they are.
void Server::scheduleReply(const QString &request, std::function<void()> deliver, qint64 waitedMs)
{
    if (m_Loader && !m_Loader->isHeadReady()) {
        WaitingReply waiting{request, std::move(deliver), {}};
        waiting.since.start();
        m_WaitingReplies.append(std::move(waiting));
        return;
    }
    const int delay = request.isEmpty() ? latencyMs() : delayOf(request);
    QTimer::singleShot(int(qMax<qint64>(0, delay - waitedMs)), this, std::move(deliver));
}

void Server::scheduleWaitingReplies()
{
    for (WaitingReply &waiting : std::exchange(m_WaitingReplies, {}))
        scheduleReply(waiting.request, std::move(waiting.deliver), waiting.since.elapsed());
}

void Server::push(const QObject *receiver, std::function<void()> delivery)
{
    QPointer<const QObject> guard(receiver);
    scheduleReply(QString(), [guard, receiver, delivery = std::move(delivery)] {
        if (guard || !receiver)
            delivery();
    });
}

Server::Reply Server::handleAccepted(const QJsonObject &)
{
    return Reply();
}

// The user's decision on an add-in that asked to connect: "name" and "state".
Server::Reply Server::handleSetConnectorState(const QJsonObject &args)
{
    const QString name = args.value(QStringLiteral("name")).toString();
    if (!m_Connectors.contains(name))
        return Reply::failure(NotFound, QStringLiteral("No such add-in."));
    m_Connectors.insert(name, args.value(QStringLiteral("state")).toInt());
    return Reply();
}

// The signed-in user's password changes when the current one is right.
Server::Reply Server::handleChangePassword(const QJsonObject &args)
{
    Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        account = m_World.findAccount(text(args, "username"));
    if (!account)
        return Reply::failure(NotFound, QStringLiteral("The user is not known."));
    if (text(args, "oldPassword") != account->password)
        return Reply::failure(WrongPassword, QStringLiteral("The current password is wrong."));
    if (text(args, "newPassword").isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("The new password is empty."));
    account->password = text(args, "newPassword");
    account->passwordExpired = false;
    return {};
}

Server::Reply Server::handleSignIn(const QJsonObject &args)
{
    if (!m_SignInFailures.isEmpty())
        return m_SignInFailures.dequeue();
    const Account *account = m_World.findAccount(text(args, "username"));
    if (!account)
        return Reply::failure(NotFound, QStringLiteral("The user is not known."));
    if (!(account->signInMethods & Account::Password))
        return Reply::failure(
            MethodNotAllowed,
            QStringLiteral("The account signs in with single sign-on or a smart card."));
    if (text(args, "password") != account->password)
        return Reply::failure(WrongPassword, QStringLiteral("The password is wrong."));
    if (account->locked)
        return Reply::failure(AccountLocked, QStringLiteral("The account is locked."));
    if (account->expired)
        return Reply::failure(AccountExpired, QStringLiteral("The account has expired."));
    if (account->passwordExpired)
        return Reply::failure(PasswordExpired, QStringLiteral("The password has expired."));

    endSessionEvents();
    m_SignedIn = account->username;
    const DirectoryEntry *own = ownEntry(*account);
    m_Presence[own ? own->id : account->username.toLower()].state = account->presence;
    Reply reply;
    reply.result
        = {{QStringLiteral("username"), account->username},
           {QStringLiteral("displayName"),
            account->displayName.isEmpty() && own ? own->displayName() : account->displayName},
           {QStringLiteral("jid"), own ? own->jid : account->username},
           {QStringLiteral("passwordExpiresInDays"), account->passwordExpiresInDays},
           {QStringLiteral("configuration"), configurationJson(*account)}};
    fireAnchor(WorldEvent::AfterSignIn);
    schedulePeerPresence();
    return reply;
}

Server::Reply Server::handleSignOut(const QJsonObject &)
{
    endSessionEvents();
    m_SignedIn.clear();
    m_Calls.clear();
    m_SessionStates.clear();
    return Reply();
}

// A one-time login token of the signed-in user for another service; the
// token is the server's secret and never journaled.
Server::Reply Server::handleRequestLoginToken(const QJsonObject &)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Not signed in."));
    Reply reply;
    reply.result = {{QStringLiteral("token"),
                     QUuid::createUuid().toString(QUuid::Id128) + nextId(QStringLiteral("t"))}};
    return reply;
}

Server::Reply Server::handlePublishPresence(const QJsonObject &args)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const int state = args.value(QStringLiteral("state")).toInt();
    const DirectoryEntry *own = ownEntry(*account);
    const QString key = own ? own->id : account->username.toLower();
    m_Presence[key].state = state;
    const QString jid = own ? own->jid : account->username;
    emit presenceChanged(jid, state, m_Presence.value(key).text);
    return Reply{Ok, QString(), {{QStringLiteral("state"), state}}};
}

// Whether one of the account's services is on: "personalAssistant" or
// "callCenterAgent", as the request's "service" names it.
Server::Reply Server::handleFetchAccountService(const QJsonObject &args)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString service = text(args, "service");
    bool on = false;
    if (service == QLatin1String("personalAssistant"))
        on = account->personalAssistant;
    else if (service == QLatin1String("callCenterAgent"))
        on = account->callCenterAgent;
    else
        return Reply::failure(BadRequest, QStringLiteral("Unknown service."));
    return Reply{Ok, QString(), {{QStringLiteral("enabled"), on}}};
}

Server::Reply Server::handleFetchContacts(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const ContactList list = m_World.contactLists.value(account->username);
    QJsonArray groups;
    for (const ContactGroup &group : list.groups) {
        groups.append(QJsonObject{{QStringLiteral("name"), group.name},
                                  {QStringLiteral("members"), contactsJson(group.members, list)}});
    }
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("groups"), groups},
                  {QStringLiteral("favorites"), contactsJson(list.favorites, list)},
                  {QStringLiteral("blf"), blfJson(list)},
                  {QStringLiteral("executives"), contactsJson(list.executives, list)},
                  {QStringLiteral("readOnly"), list.readOnly},
                  {QStringLiteral("own"), ownJson(*account)}}};
}

// The own contact: the account's name, its user name as chat address unless
// its directory entry has one, and the presence the account signed in with.
QJsonObject Server::ownJson(const Account &account) const
{
    const DirectoryEntry *own = ownEntry(account);
    QJsonObject json = own ? userJson(*own) : QJsonObject();
    if (!own) {
        json.insert(QStringLiteral("jid"), account.username);
        json.insert(QStringLiteral("presence"), m_Presence.value(account.username.toLower()).state);
    }
    if (!account.displayName.isEmpty())
        json.insert(QStringLiteral("displayName"), account.displayName);
    // What the account's personal assistant offers.
    json.insert(QStringLiteral("alertMeFirstEnabled"), account.alertMeFirstEnabled);
    json.insert(QStringLiteral("numberOfRingsForAlertingRangeMax"),
                account.numberOfRingsForAlertingRangeMax);
    json.insert(QStringLiteral("vyzioMeetings"),
                QJsonObject{{QStringLiteral("enabled"), account.vyzioEnabled},
                            {QStringLiteral("personalRoomUrl"), account.vyzioPersonalRoomUrl}});
    return json;
}

// The directory entries of ids, each marked as the user's list has it.
QJsonArray Server::contactsJson(const QStringList &ids, const ContactList &list) const
{
    QJsonArray contacts;
    for (const QString &id : ids) {
        const DirectoryEntry *entry = findUser(id);
        if (!entry && list.personal.contains(id)) {
            contacts.append(list.personal.value(id));
            continue;
        }
        if (!entry) {
            LOG_WARNING << "Contact " << id << " is not in the directory";
            continue;
        }
        QJsonObject contact = userJson(*entry);
        const QJsonObject edited = list.edited.value(entry->id);
        for (auto it = edited.begin(); it != edited.end(); ++it)
            contact.insert(it.key(), it.value());
        contact.insert(QStringLiteral("favorite"), list.favorites.contains(entry->id));
        contact.insert(QStringLiteral("subscribed"), !list.unsubscribed.contains(entry->id));
        contacts.append(contact);
    }
    return contacts;
}

// The monitored lines, each with its line address: the extension, else the
// number, else the chat address of a person without either.
QJsonArray Server::blfJson(const ContactList &list) const
{
    QJsonArray lines;
    for (const QJsonValue &value : contactsJson(list.blf, list)) {
        QJsonObject line = value.toObject();
        QJsonValue address = line.value(QStringLiteral("jid"));
        for (const char *field : {"phone", "extension"}) {
            const QString number = line.value(QLatin1String(field)).toString();
            if (!number.isEmpty())
                address = number;
        }
        line.insert(QStringLiteral("blfAddress"), address);
        lines.append(line);
    }
    return lines;
}

// Only users the account monitors have a line state to report.
void Server::emitBlfLineState(const WorldEvent &event)
{
    const DirectoryEntry *user = findUser(event.user);
    const Account *account = m_World.findAccount(m_SignedIn);
    const QStringList monitored
        = account ? m_World.contactLists.value(account->username).blf : QStringList();
    if (!user || !monitored.contains(user->id)) {
        LOG_WARNING << "Line state of " << event.user << " dropped: not a monitored line";
        return;
    }
    emit blfLineStateChanged(user->jid, event.blfState, event.callerName);
}

Server::Reply Server::handleSearchDirectory(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const int backEnd = args.value(QStringLiteral("backEnd")).toInt(1);
    if (backEnd != 1 && backEnd != 2)
        return searchBackEnd(backEnd, args);
    const int offset = args.value(QStringLiteral("offset")).toInt();
    const int limit
        = qBound(1, args.value(QStringLiteral("limit")).toInt(s_DefaultPageSize), s_MaxPageSize);
    // "*" stands for the rest of a word, which is how the index matches anyway.
    const DirectoryIndex::Page page
        = m_DirectoryIndex.search(text(args, "text").remove(QLatin1Char('*')), offset, limit);
    QJsonArray entries;
    for (int index : page.entries)
        entries.append(userJson(m_World.directory.at(index)));
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("more"), page.more},
                  {QStringLiteral("offset"), offset},
                  {QStringLiteral("total"), page.total},
                  {QStringLiteral("directorySize"), m_World.directory.size()},
                  {QStringLiteral("entries"), entries}}};
}

// The rooms the signed-in user owns or belongs to.
// The chat history is in step with the server as of now.
Server::Reply Server::handleImSync(const QJsonObject &)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    return Reply{
        Ok, QString(), {{QStringLiteral("timestamp"), QDateTime::currentMSecsSinceEpoch()}}};
}

// The directory entries that match a contact: by chat address (key 34), by
// number (keys 20 to 23, formatting ignored) or by directory id (key 47).
Server::Reply Server::handleSyncContact(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QJsonObject keys = args.value(QStringLiteral("keys")).toObject();
    if (keys.isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("No key."));
    auto digits = [](QString number) {
        return number.remove(QRegularExpression(QStringLiteral("[^0-9+]")));
    };
    QJsonArray entries;
    for (const DirectoryEntry &entry : m_World.directory) {
        bool matches = false;
        for (auto it = keys.begin(); it != keys.end() && !matches; ++it) {
            const QString value = it.value().toString();
            switch (it.key().toInt()) {
            case 34:
                matches = entry.jid.compare(value, Qt::CaseInsensitive) == 0;
                break;
            case 47:
                matches = entry.id.compare(value, Qt::CaseInsensitive) == 0;
                break;
            case 9:
                matches = entry.email.compare(value, Qt::CaseInsensitive) == 0;
                break;
            case 20:
            case 21:
            case 22:
            case 23:
                for (const QString *number : {&entry.phone, &entry.mobile, &entry.extension})
                    matches = matches || (!number->isEmpty() && digits(*number) == digits(value));
                break;
            default:
                break;
            }
        }
        if (matches)
            entries.append(userJson(entry));
    }
    return Reply{Ok, QString(), {{QStringLiteral("entries"), entries}}};
}

// Group membership lives with the session; the server only needs a
// signed-in user and a directory id.
Server::Reply Server::handleContactChange(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    if (text(args, "contact").isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("No contact."));
    return Reply{};
}

// The fields a contact's change may carry: what the world says of a user.
QJsonObject Server::contactFields(const QJsonObject &args)
{
    static const QStringList known{QStringLiteral("displayName"), QStringLiteral("firstName"),
                                   QStringLiteral("lastName"),    QStringLiteral("title"),
                                   QStringLiteral("department"),  QStringLiteral("email"),
                                   QStringLiteral("phone"),       QStringLiteral("mobile"),
                                   QStringLiteral("extension"),   QStringLiteral("jid")};
    const QJsonObject given = args.value(QStringLiteral("properties")).toObject();
    QJsonObject fields;
    for (const QString &field : known) {
        if (given.contains(field))
            fields.insert(field, given.value(field).toString());
    }
    return fields;
}

// Whether key is in one of the list's groups.
bool Server::isListed(const ContactList &list, const QString &key)
{
    for (const ContactGroup &group : list.groups) {
        if (group.members.contains(key))
            return true;
    }
    return false;
}

// A change of the signed-in user's list: a contact named, the list not read only.
Server::Reply Server::checkListChange(const QJsonObject &args)
{
    const Reply checked = handleContactChange(args);
    if (checked.ok() && m_World.contactLists.value(m_SignedIn).readOnly)
        return Reply::failure(MethodNotAllowed, QStringLiteral("The contact list is read only."));
    return checked;
}

// A directory user joins the first group; any other key is kept with its
// fields as a personal contact. A first group is made when there is none.
Server::Reply Server::handleAddContact(const QJsonObject &args)
{
    const Reply checked = checkListChange(args);
    if (!checked.ok())
        return checked;
    ContactList &list = m_World.contactLists[m_SignedIn];
    const DirectoryEntry *entry = findUser(text(args, "contact"));
    const QString key = entry ? entry->id : text(args, "contact");
    if (isListed(list, key))
        return Reply::failure(BadRequest, QStringLiteral("The contact is in the list."));
    if (!entry) {
        QJsonObject fields = contactFields(args);
        fields.insert(QStringLiteral("id"), key);
        list.personal.insert(key, fields);
    }
    if (list.groups.isEmpty())
        list.groups.append({QStringLiteral("Contacts"), {}});
    list.groups.first().members.append(key);
    return Reply{};
}

Server::Reply Server::handleRemoveContact(const QJsonObject &args)
{
    const Reply checked = checkListChange(args);
    if (!checked.ok())
        return checked;
    ContactList &list = m_World.contactLists[m_SignedIn];
    const QString key = userKey(text(args, "contact"));
    const QString given = text(args, "contact");
    if (!isListed(list, key) && !isListed(list, given))
        return Reply::failure(NotFound, QStringLiteral("No such contact in the list."));
    for (ContactGroup &group : list.groups) {
        group.members.removeAll(key);
        group.members.removeAll(given);
    }
    for (QStringList *marks : {&list.favorites, &list.unsubscribed, &list.blf})
        marks->removeAll(key);
    list.personal.remove(given);
    list.edited.remove(key);
    return Reply{};
}

// The changed fields of a listed contact are kept and served with it from
// then on (a personal contact's fields are replaced).
Server::Reply Server::handleUpdateContact(const QJsonObject &args)
{
    const Reply checked = checkListChange(args);
    if (!checked.ok())
        return checked;
    ContactList &list = m_World.contactLists[m_SignedIn];
    const QString given = text(args, "contact");
    const QString key = userKey(given);
    const QJsonObject fields = contactFields(args);
    if (list.personal.contains(given)) {
        QJsonObject &personal = list.personal[given];
        for (auto it = fields.begin(); it != fields.end(); ++it)
            personal.insert(it.key(), it.value());
        return Reply{};
    }
    if (!isListed(list, key))
        return Reply::failure(NotFound, QStringLiteral("No such contact in the list."));
    QJsonObject &edited = list.edited[key];
    for (auto it = fields.begin(); it != fields.end(); ++it)
        edited.insert(it.key(), it.value());
    return Reply{};
}

// Finds the signed-in user's group named by "group"; null when there is none.
ContactGroup *Server::groupOf(const QJsonObject &args)
{
    ContactList &list = m_World.contactLists[m_SignedIn];
    for (ContactGroup &group : list.groups) {
        if (group.name == text(args, "group"))
            return &group;
    }
    return nullptr;
}

Server::Reply Server::handleRenameGroup(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    if (m_World.contactLists.value(m_SignedIn).readOnly)
        return Reply::failure(MethodNotAllowed, QStringLiteral("The contact list is read only."));
    ContactGroup *group = groupOf(args);
    if (!group)
        return Reply::failure(NotFound, QStringLiteral("No such group."));
    if (text(args, "name").trimmed().isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("No name."));
    group->name = text(args, "name");
    return Reply{};
}

Server::Reply Server::handleRemoveGroup(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    if (m_World.contactLists.value(m_SignedIn).readOnly)
        return Reply::failure(MethodNotAllowed, QStringLiteral("The contact list is read only."));
    const ContactGroup *group = groupOf(args);
    if (!group)
        return Reply::failure(NotFound, QStringLiteral("No such group."));
    QVector<ContactGroup> &groups = m_World.contactLists[m_SignedIn].groups;
    groups.remove(int(group - groups.constData()));
    return Reply{};
}

// A new group at the end of the list, with the members (directory ids)
// the server knows; a name that a group has already is refused.
Server::Reply Server::handleAddGroup(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    ContactList &list = m_World.contactLists[m_SignedIn];
    if (list.readOnly)
        return Reply::failure(MethodNotAllowed, QStringLiteral("The contact list is read only."));
    const QString name = text(args, "group");
    if (name.trimmed().isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("No name."));
    if (groupOf(args))
        return Reply::failure(BadRequest, QStringLiteral("A group of that name exists."));
    ContactGroup group{name, {}};
    for (const QJsonValue &member : args.value(QStringLiteral("members")).toArray()) {
        if (!findUser(member.toString()))
            return Reply::failure(NotFound, QStringLiteral("No such user."));
        group.members.append(member.toString());
    }
    list.groups.append(group);
    return Reply{};
}

// "to" is "first", "up", "down" or "last"; a group already at that end stays.
Server::Reply Server::handleMoveGroup(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    ContactList &list = m_World.contactLists[m_SignedIn];
    if (list.readOnly)
        return Reply::failure(MethodNotAllowed, QStringLiteral("The contact list is read only."));
    const ContactGroup *group = groupOf(args);
    if (!group)
        return Reply::failure(NotFound, QStringLiteral("No such group."));
    const int from = int(group - list.groups.constData());
    const int last = list.groups.size() - 1;
    static const QHash<QString, int> steps{{QStringLiteral("first"), -last - 1},
                                           {QStringLiteral("up"), -1},
                                           {QStringLiteral("down"), 1},
                                           {QStringLiteral("last"), last + 1}};
    const QString to = text(args, "to");
    if (!steps.contains(to))
        return Reply::failure(BadRequest, QStringLiteral("No such place."));
    list.groups.move(from, qBound(0, from + steps.value(to), last));
    return Reply{};
}

Server::Reply Server::handleSetFavorite(const QJsonObject &args)
{
    return changeListMark(args, &ContactList::favorites,
                          args.value(QStringLiteral("favorite")).toBool());
}

Server::Reply Server::handleSubscribe(const QJsonObject &args)
{
    return changeListMark(args, &ContactList::unsubscribed,
                          !args.value(QStringLiteral("subscribed")).toBool());
}

// Puts the contact on, or takes it off, one list of the signed-in user's.
Server::Reply Server::changeListMark(const QJsonObject &args, QStringList ContactList::*marks,
                                     bool marked)
{
    const Reply checked = handleContactChange(args);
    if (!checked.ok())
        return checked;
    const QString contact = userKey(text(args, "contact"));
    QStringList &list = m_World.contactLists[m_SignedIn].*marks;
    list.removeAll(contact);
    if (marked)
        list.append(contact);
    return Reply{};
}

Server::Reply Server::handleDial(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString to = text(args, "to");
    if (to.trimmed().isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("No number to call."));
    const Account *account = m_World.findAccount(m_SignedIn);
    if (account && account->emergencyNumbers.contains(to.trimmed()))
        return Reply::failure(EmergencyNotSupported,
                              QStringLiteral("Emergency calls are not served."));
    for (const QString &key : {QStringLiteral("attendedFor"), QStringLiteral("conferenceFor")}) {
        if (!args.contains(key))
            continue;
        const Reply refused = refuseSecondCall(args, key);
        if (!refused.ok())
            return refused;
    }
    const DirectoryEntry *peer = findUser(to);
    const QString callId
        = text(args, "callId").isEmpty() ? nextId(QStringLiteral("call")) : text(args, "callId");
    m_Calls.insert(callId, {callId, peer ? peer->id : to, true, false, false});
    m_Calls[callId].conferenceFor = text(args, "conferenceFor");
    m_LatestCall = callId;
    if (peer && peer->behaviour.answerAfterMs >= 0) {
        WorldEvent answer;
        answer.kind = WorldEvent::CallAnswered;
        answer.call = callId;
        schedule(answer, peer->behaviour.answerAfterMs);
    } else if (peer && peer->behaviour.declineAfterMs >= 0) {
        WorldEvent decline;
        decline.kind = WorldEvent::CallDeclined;
        decline.call = callId;
        schedule(decline, peer->behaviour.declineAfterMs);
    }
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("callId"), callId},
                  {QStringLiteral("callerName"), peer ? peer->displayName() : to},
                  {QStringLiteral("remoteUri"),
                   callerUri(peer ? peer->jid : to, peer ? peer->displayName() : to)},
                  {QStringLiteral("number"), peer && !peer->phone.isEmpty() ? peer->phone : to}}};
}

// A call link is taken when it has a digit to dial.
Server::Reply Server::handleSetUri(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString uri = text(args, "uri");
    if (!std::any_of(uri.cbegin(), uri.cend(), [](QChar c) { return c.isDigit(); }))
        return Reply::failure(BadRequest, QStringLiteral("The link has no number to call."));
    return Reply();
}

Server::Reply Server::handleRequestVCard(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const DirectoryEntry *user = findUser(text(args, "jid"));
    if (!user)
        return Reply::failure(NotFound, QStringLiteral("No such user."));
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("fullName"), user->displayName()},
                  {QStringLiteral("confChat"),
                   QString::fromLatin1(myRoomChatOf(user->jid).toUtf8().toBase64())}}};
}

// The account's call services by type, with their values.
Server::Reply Server::handleFetchCallServices(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    QJsonObject services;
    for (auto it = account->callServices.begin(); it != account->callServices.end(); ++it)
        services.insert(QString::number(it.key()), QJsonObject::fromVariantMap(it.value()));
    return Reply{Ok, QString(), {{QStringLiteral("services"), services}}};
}

Server::Reply Server::handleSetCallService(const QJsonObject &args)
{
    Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const int type = args.value(QStringLiteral("type")).toInt();
    if (!account->callServices.contains(type))
        return Reply::failure(NotFound, QStringLiteral("The account has no such service."));
    account->callServices[type].insert(QStringLiteral("active"),
                                       args.value(QStringLiteral("active")).toBool());
    return Reply{};
}

// The account's "voiceMail"; empty when it has none.
Server::Reply Server::handleFetchVoiceMailNumber(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    return Reply{Ok, QString(), {{QStringLiteral("number"), account->voiceMailNumber}}};
}

Server::Reply Server::handleFetchMyRoom(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const DirectoryEntry *own = ownEntry(*account);
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("chat"), myRoomChatOf(own ? own->jid : account->username)},
                  {QStringLiteral("confNumber"), account->myRoomConfNumber},
                  {QStringLiteral("hostPin"), account->myRoomHostPin},
                  {QStringLiteral("pin1"), account->myRoomPin1},
                  {QStringLiteral("pin2"), account->myRoomPin2},
                  {QStringLiteral("moderated"), account->myRoomModerated},
                  {QStringLiteral("approval"),
                   m_RoomApproval.value(ownRoomChat(), account->myRoomApproval)}}};
}

// A personal room is joined by its group chat; its call and web
// collaboration references are taken as given.
Server::Reply Server::handleCreateMyRoomSession(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    if (text(args, "chat").trimmed().isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("No room chat to join."));
    return Reply();
}

// The From URI of a caller without one of its own: the caller's address, or
// its number at the signed-in user's domain, with the name it calls by.
QString Server::callerUri(const QString &address, const QString &name) const
{
    const QString domain = m_SignedIn.mid(m_SignedIn.indexOf(QLatin1Char('@')) + 1);
    const QString user = address.contains(QLatin1Char('@'))
        ? address
        : QString(address).remove(QLatin1Char(' ')) + QLatin1Char('@') + domain;
    const QString shown = QString(name).remove(QLatin1Char('"'));
    return (shown.isEmpty() ? QString() : QLatin1Char('"') + shown + QStringLiteral("\" "))
        + QStringLiteral("<sip:") + user + QLatin1Char('>');
}

// The group chat of a user's personal room: "user@myroom.domain".
QString Server::myRoomChatOf(const QString &jid)
{
    const int at = jid.indexOf(QLatin1Char('@'));
    if (at <= 0)
        return QString();
    return jid.left(at) + QStringLiteral("@myroom.") + jid.mid(at + 1);
}

Server::Reply Server::handleAnswerCall(const QJsonObject &args)
{
    Call *call = findCall(text(args, "callId"));
    if (!call || call->outgoing || call->active)
        return Reply::failure(NoSuchCall, QStringLiteral("No such ringing call."));
    call->active = true;
    call->connected = QDateTime::currentDateTime();
    return Reply();
}

Server::Reply Server::handleEndCall(const QJsonObject &args)
{
    if (!findCall(text(args, "callId")))
        return Reply::failure(NoSuchCall, QStringLiteral("No such call."));
    m_Calls.remove(text(args, "callId"));
    return Reply();
}

Server::Reply Server::handleHoldCall(const QJsonObject &args)
{
    Call *call = findCall(text(args, "callId"));
    if (!call || !call->active || call->held)
        return Reply::failure(NoSuchCall, QStringLiteral("No such call in progress."));
    call->held = true;
    return Reply();
}

Server::Reply Server::handleResumeCall(const QJsonObject &args)
{
    Call *call = findCall(text(args, "callId"));
    if (!call || !call->held)
        return Reply::failure(NoSuchCall, QStringLiteral("No such call on hold."));
    call->held = false;
    return Reply();
}

Server::Reply Server::handleCallInProgress(const QJsonObject &args)
{
    Call *call = findCall(text(args, "callId"));
    if (!call || !call->active)
        return Reply::failure(NoSuchCall, QStringLiteral("No such call in progress."));
    return Reply();
}

Server::Reply Server::handleSendMessage(const QJsonObject &args)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString to = text(args, "to");
    const QString body = text(args, "text");
    if (to.isEmpty() || body.isEmpty())
        return Reply::failure(BadRequest,
                              QStringLiteral("A message needs a recipient and a text."));
    const Message message{nextId(QStringLiteral("msg")), userKey(account->username), userKey(to),
                          body, QDateTime::currentDateTimeUtc()};
    m_Messages.append(message);
    forgetTimeline();
    const DirectoryEntry *peer = findUser(to);
    if (peer && !peer->behaviour.chatReply.isEmpty()) {
        // The peer types while it writes its reply; the reply ends the typing.
        WorldEvent typing;
        typing.kind = WorldEvent::Typing;
        typing.from = peer->id;
        typing.active = true;
        schedule(typing, 0);
        WorldEvent reply;
        reply.kind = WorldEvent::ChatMessage;
        reply.from = peer->id;
        reply.text = peer->behaviour.chatReply;
        schedule(reply, peer->behaviour.replyAfterMs);
    }
    const DirectoryEntry *own = ownEntry(*account);
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("messageId"), message.id},
                  {QStringLiteral("from"), own ? own->jid : account->username},
                  {QStringLiteral("time"), message.time.toString(Qt::ISODateWithMs)}}};
}

Server::Reply Server::handleFetchChatHistory(const QJsonObject &args)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString peer = userKey(text(args, "peer"));
    const QString own = userKey(account->username);
    const QDateTime since = historyStart(args.value(QStringLiteral("age")).toInt());
    QJsonArray messages;
    auto add = [&messages, &since](const QString &id, const QString &from, const QString &body,
                                   const QDateTime &time, bool outgoing) {
        if (since.isValid() && time.isValid() && time < since)
            return;
        messages.append(QJsonObject{{QStringLiteral("id"), id},
                                    {QStringLiteral("from"), from},
                                    {QStringLiteral("text"), body},
                                    {QStringLiteral("time"), time.toString(Qt::ISODateWithMs)},
                                    {QStringLiteral("outgoing"), outgoing}});
    };
    const QString ownJid = jidOf(own);
    const QString group = text(args, "peer");
    if (group.contains(QLatin1Char(','))) {
        // A group conversation: by its address, the messages of its members.
        for (const HistoryEntry &entry : qAsConst(m_World.history)) {
            if (entry.kind == HistoryEntry::Chat && !entry.group.isEmpty()
                && !m_DeletedChatHistory.contains(entry.id) && userKey(entry.account) == own
                && groupChatAddress(entry.group, own) == group)
                add(entry.id, entry.outgoing ? ownJid : jidOf(userKey(entry.peer)), entry.text,
                    entry.time, entry.outgoing);
        }
        for (const Message &message : qAsConst(m_Messages)) {
            if (message.to == group.toLower())
                add(message.id, jidOf(message.from), message.text, message.time,
                    message.from == own);
        }
        return Reply{Ok, QString(), {{QStringLiteral("messages"), messages}}};
    }
    const QString peerJid = jidOf(peer);
    for (const HistoryEntry &entry : qAsConst(m_World.history)) {
        if (entry.kind == HistoryEntry::Chat && entry.group.isEmpty()
            && !m_DeletedChatHistory.contains(entry.id) && userKey(entry.account) == own
            && userKey(entry.peer) == peer)
            add(entry.id, entry.outgoing ? ownJid : peerJid, entry.text, entry.time,
                entry.outgoing);
    }
    for (const Message &message : qAsConst(m_Messages)) {
        if ((message.from == own && message.to == peer)
            || (message.from == peer && message.to == own))
            add(message.id, message.from == own ? ownJid : peerJid, message.text, message.time,
                message.from == own);
    }
    return Reply{Ok, QString(), {{QStringLiteral("messages"), messages}}};
}

QString Server::jidOf(const QString &key) const
{
    const DirectoryEntry *entry = findUser(key);
    return entry && !entry->jid.isEmpty() ? entry->jid : key;
}

// The conversation with the peer goes: the world's history of it and the
// messages of this run.
Server::Reply Server::handleDeleteChatHistory(const QJsonObject &args)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString peer = userKey(text(args, "peer"));
    if (peer.isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("Whose chat history?"));
    const QString own = userKey(account->username);
    for (const HistoryEntry &entry : qAsConst(m_World.history)) {
        if (entry.kind == HistoryEntry::Chat && userKey(entry.account) == own
            && userKey(entry.peer) == peer)
            m_DeletedChatHistory.insert(entry.id);
    }
    m_Messages.erase(std::remove_if(m_Messages.begin(), m_Messages.end(),
                                    [&own, &peer](const Message &message) {
                                        return (message.from == own && message.to == peer)
                                            || (message.from == peer && message.to == own);
                                    }),
                     m_Messages.end());
    forgetTimeline();
    return Reply();
}

void Server::offerLatestUpdate(bool triggeredByMenu)
{
    ensureWorld();
    if (m_World.updates.isEmpty()) {
        emit noNewUpdate();
        return;
    }
    const AvailableUpdate &update = m_World.updates.last();
    emit newVersionFound(update.version, update.url, update.mandatory, update.isAlreadyDownloaded,
                         true, triggeredByMenu);
}

// Nothing is downloaded or run here: the reply says which version was meant
// and whether its package counts as downloaded already.
Server::Reply Server::handleUpdateTriggered(const QJsonObject &)
{
    if (m_World.updates.isEmpty())
        return Reply::failure(NotFound, QStringLiteral("The server offers no new version."));
    const AvailableUpdate &update = m_World.updates.last();
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("version"), update.version},
                  {QStringLiteral("url"), update.url},
                  {QStringLiteral("isAlreadyDownloaded"), update.isAlreadyDownloaded}}};
}

Server::Reply Server::handleVoiceMailRead(const QJsonObject &args)
{
    return markVoiceMail(args, true);
}

Server::Reply Server::handleVoiceMailUnread(const QJsonObject &args)
{
    return markVoiceMail(args, false);
}

Server::Reply Server::markVoiceMail(const QJsonObject &args, bool heard)
{
    for (VoicemailMessage &message : m_World.voicemail) {
        if (message.id == text(args, "entryId")
            && message.account.compare(m_SignedIn, Qt::CaseInsensitive) == 0) {
            message.heard = heard;
            return Reply();
        }
    }
    return Reply::failure(NotFound, QStringLiteral("No such voicemail message."));
}

Server::Reply Server::handleDeleteVoiceMail(const QJsonObject &args)
{
    for (int i = 0; i < m_World.voicemail.size(); ++i) {
        const VoicemailMessage &message = m_World.voicemail.at(i);
        if (message.id == text(args, "id")
            && message.account.compare(m_SignedIn, Qt::CaseInsensitive) == 0) {
            m_World.voicemail.removeAt(i);
            forgetTimeline();
            return Reply();
        }
    }
    return Reply::failure(NotFound, QStringLiteral("No such voicemail message."));
}

// The card's data is the contact's own; the server only needs a signed-in user.
Server::Reply Server::handleShowContactCard(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    if (text(args, "contact").isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("No contact."));
    return Reply();
}

Server::Reply Server::handleFetchPresenceRules(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    return Reply{Ok, QString(), {{QStringLiteral("enabled"), account->presenceRules}}};
}

Server::Reply Server::handleFetchGuestLink(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    if (account->guestLink.isEmpty())
        return Reply::failure(NotFound, QStringLiteral("The account has no guest link."));
    return Reply{Ok, QString(), {{QStringLiteral("guestLink"), account->guestLink}}};
}

// A new link replaces the old one, which no longer lets guests in.
Server::Reply Server::handleResetGuestLink(const QJsonObject &args)
{
    Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    if (account->guestLink.isEmpty())
        return Reply::failure(NotFound, QStringLiteral("The account has no guest link."));
    const QUrl link(account->guestLink);
    account->guestLink = link.resolved(QUrl(nextId(QStringLiteral("guest-")))).toString();
    return handleFetchGuestLink(args);
}

// Events -----------------------------------------------------------------

void Server::start()
{
    if (m_Started)
        return;
    m_Started = true;
    // The branding is in the world's head, so the login window never waits for a large world.
    push(this, [this] {
        const World &head = worldHead();
        emit brandingDelivered(head.brandingColors, head.brandingImagesSource);
    });
    afterWorld([this] {
        emit systemRightsChanged(m_World.userIsAdministrator, m_World.installationCanBeTriggered);
        fireAnchor(WorldEvent::AfterStart);
    });
}

void Server::dispatch(const WorldEvent &event)
{
    schedule(event, latencyMs());
}

void Server::schedule(const WorldEvent &event, int delayMs)
{
    QTimer::singleShot(qMax(0, delayMs), this, [this, event] { carryOut(event); });
}

void Server::scheduleInSession(const WorldEvent &event, int delayMs)
{
    if (!m_SessionEvents)
        m_SessionEvents = new QObject(this);
    auto *timer = new QTimer(m_SessionEvents);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, timer, event] {
        timer->deleteLater();
        carryOut(event);
    });
    timer->start(qMax(0, delayMs));
}

// A session's peers start their presence steps again at each sign-in; the
// steps of a session signed out never reach the next one. A sign-out can come
// from an event carried out by one of these timers, so they stop now and go later.
void Server::endSessionEvents()
{
    if (!m_SessionEvents)
        return;
    const QList<QTimer *> timers = m_SessionEvents->findChildren<QTimer *>();
    for (QTimer *timer : timers)
        timer->stop();
    m_SessionEvents->deleteLater();
    m_SessionEvents.clear();
}

void Server::fireAnchor(WorldEvent::Anchor anchor, const QString &eventId)
{
    for (int i = 0; i < m_World.events.size(); ++i) {
        const WorldEvent &event = m_World.events.at(i);
        if (m_FiredEvents.contains(i) || event.anchor != anchor
            || (anchor == WorldEvent::AfterEvent && event.afterEvent != eventId))
            continue;
        m_FiredEvents.insert(i);
        schedule(event, event.delayMs);
    }
}

void Server::schedulePeerPresence()
{
    for (const DirectoryEntry &entry : qAsConst(m_World.directory)) {
        for (const PeerBehaviour::PresenceStep &step : entry.behaviour.presenceChanges) {
            WorldEvent change;
            change.kind = WorldEvent::PresenceChange;
            change.from = entry.id;
            change.presence = step.state;
            change.text = step.text;
            scheduleInSession(change, step.afterMs);
        }
    }
}

bool Server::requireSession(const WorldEvent &event)
{
    if (!m_SignedIn.isEmpty())
        return true;
    LOG_WARNING << "Server event " << WorldEvent::kindName(event.kind)
                << " dropped: nobody is signed in";
    return false;
}

Server::Call *Server::findCall(const QString &reference)
{
    const QString id
        = reference.isEmpty() ? m_LatestCall : m_CallOfEvent.value(reference, reference);
    auto it = m_Calls.find(id);
    return it == m_Calls.end() ? nullptr : &it.value();
}

void Server::endCall(QString callId, bool declined)
{
    const auto it = m_Calls.constFind(callId);
    if (it != m_Calls.constEnd())
        keepCallInHistory(it.value());
    m_Calls.remove(callId);
    emit callEnded(callId, declined);
}

// A call of this run joins the signed-in user's call history as the world's
// own entries do: an incoming call never answered is a missed one.
void Server::keepCallInHistory(const Call &call)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return;
    HistoryEntry entry;
    entry.id = nextId(QStringLiteral("history"));
    entry.account = account->username;
    entry.peer = call.peer;
    entry.time = call.started;
    entry.outgoing = call.outgoing;
    entry.missed = !call.outgoing && !call.connected.isValid();
    entry.durationSec
        = call.connected.isValid() ? int(call.connected.secsTo(QDateTime::currentDateTime())) : 0;
    m_World.history.append(entry);
    forgetTimeline();
}

// An add-in asking again keeps the state it has; one that is not known cannot leave.
void Server::carryOutConnectorEvent(const WorldEvent &event)
{
    if (event.kind == WorldEvent::ConnectorAdded) {
        if (m_Connectors.contains(event.name)) {
            LOG_WARNING << "Add-in " << event.name << " asked to connect again";
            return;
        }
        m_Connectors.insert(event.name, 0);
        emit connectorAdded(event.name, event.vendor, event.description, event.version);
        return;
    }
    if (!m_Connectors.remove(event.name)) {
        LOG_WARNING << "Add-in " << event.name << " is not connected; nothing removed";
        return;
    }
    emit connectorRemoved(event.name);
}

// A transfer failure names the call by its id; the other troubles go out as read.
void Server::carryOutMediaTrouble(const WorldEvent &event)
{
    QJsonObject args = event.toJson();
    if (event.kind == WorldEvent::TransferFailed) {
        const Call *call = findCall(event.call);
        if (!call) {
            LOG_WARNING << "Server event transferFailed dropped: no call " << event.call;
            return;
        }
        args.insert(QStringLiteral("call"), call->id);
    }
    if (event.kind == WorldEvent::RoomJoinFailed)
        if (const DirectoryEntry *owner = findUser(event.owner))
            args.insert(QStringLiteral("owner"), owner->jid);
    emit mediaTrouble(WorldEvent::kindName(event.kind), args);
}

// The peer is named by its chat address and display name, as sessions know it.
void Server::carryOutShareEvent(const WorldEvent &event)
{
    QJsonObject args = event.toJson();
    if (!event.from.isEmpty()) {
        const DirectoryEntry *peer = findUser(event.from);
        if (!peer) {
            LOG_WARNING << "Server event " << WorldEvent::kindName(event.kind)
                        << " dropped: no user " << event.from;
            return;
        }
        args.insert(QStringLiteral("from"), peer->jid);
        args.insert(QStringLiteral("fromName"), peer->displayName());
    }
    emit shareEvent(WorldEvent::kindName(event.kind), args);
}

void Server::carryOut(const WorldEvent &event)
{
    ensureWorld();
    m_Journal.recordEvent(WorldEvent::kindName(event.kind), event.toJson());
    switch (event.kind) {
    case WorldEvent::IncomingCall: {
        if (!requireSession(event))
            break;
        const DirectoryEntry *caller = findUser(event.from);
        const QString callId = nextId(QStringLiteral("call"));
        m_Calls.insert(callId, {callId, caller ? caller->id : event.from, false, false, false});
        m_LatestCall = callId;
        if (!event.id.isEmpty())
            m_CallOfEvent.insert(event.id, callId);
        const QString name = !event.callerName.isEmpty() ? event.callerName
            : caller                                     ? caller->displayName()
                                                         : event.from;
        const QString number = caller && !caller->phone.isEmpty() ? caller->phone : event.from;
        const DirectoryEntry *executive
            = event.executive.isEmpty() ? nullptr : findUser(event.executive);
        QJsonObject details{
            {QStringLiteral("fromUri"),
             event.fromUri.isEmpty() ? callerUri(caller ? caller->jid : event.from, name)
                                     : event.fromUri},
            {QStringLiteral("transferUri"), event.transferUri},
            {QStringLiteral("conferenceUri"), event.conference},
            {QStringLiteral("anonymous"), event.anonymous},
            {QStringLiteral("executiveName"),
             executive ? executive->displayName() : event.executive},
            // A call for an executive is diverted from the executive.
            {QStringLiteral("diversion"),
             event.diversion.isEmpty() && executive ? executive->jid : event.diversion},
            {QStringLiteral("infoUrl"), event.infoUrl},
            {QStringLiteral("rings"), event.rings},
            {QStringLiteral("secure"), event.secure},
            {QStringLiteral("autoAnswerAfterMs"), event.autoAnswerAfterMs}};
        details.insert(QStringLiteral("controlPanelDisabled"), event.controlPanelDisabled);
        details.insert(QStringLiteral("serverSide"), event.serverSide);
        emit incomingCall(callId, caller ? caller->jid : event.from, name, number, event.alertInfo,
                          event.video, details);
        break;
    }
    case WorldEvent::CallAnswered:
    case WorldEvent::CallDeclined:
    case WorldEvent::CallEnded: {
        if (!requireSession(event))
            break;
        Call *call = findCall(event.call);
        if (!call) {
            LOG_WARNING << "Server event " << WorldEvent::kindName(event.kind)
                        << " dropped: no call " << event.call;
            break;
        }
        if (event.kind == WorldEvent::CallAnswered) {
            call->active = true;
            call->connected = QDateTime::currentDateTime();
            emit callAnswered(call->id);
        } else {
            endCall(call->id, event.kind == WorldEvent::CallDeclined);
        }
        break;
    }
    case WorldEvent::ChatMessage: {
        if (!requireSession(event))
            break;
        const DirectoryEntry *sender = findUser(event.from);
        const Message message{nextId(QStringLiteral("msg")), userKey(event.from),
                              userKey(m_SignedIn), event.text, QDateTime::currentDateTimeUtc()};
        m_Messages.append(message);
        forgetTimeline();
        if (!event.room.isEmpty()) {
            emit roomMessage(event.room, sender ? sender->jid : event.from,
                             sender ? sender->displayName() : event.from, message.id, message.text,
                             message.time);
            break;
        }
        emit chatMessage(sender ? sender->jid : event.from,
                         sender ? sender->displayName() : event.from, message.id, message.text,
                         message.time);
        break;
    }
    case WorldEvent::Typing: {
        if (!requireSession(event))
            break;
        const DirectoryEntry *typer = findUser(event.from);
        emit typing(typer ? typer->jid : event.from, event.active);
        break;
    }
    case WorldEvent::PresenceChange: {
        const DirectoryEntry *user = findUser(event.from);
        m_Presence.insert(userKey(event.from), {event.presence, event.text});
        emit presenceChanged(user ? user->jid : event.from, event.presence, event.text);
        break;
    }
    case WorldEvent::SessionError:
        if (!requireSession(event))
            break;
        if (event.sessionState == WorldEvent::DisconnectedState)
            handleSignOut({});
        emit sessionError(event.sessionState, event.sessionError);
        break;
    case WorldEvent::XmppDisconnect:
    case WorldEvent::XmppReconnect:
        if (requireSession(event))
            emit xmppConnectionChanged(event.kind == WorldEvent::XmppReconnect);
        break;
    case WorldEvent::PasswordExpired:
        if (Account *account = m_World.findAccount(m_SignedIn)) {
            account->passwordExpiresInDays = event.days;
            emit credentialsUpdateNeeded(event.days, event.days >= 0);
        } else {
            requireSession(event);
        }
        break;
    case WorldEvent::NewVersion:
        m_World.updates.append(
            {event.version, event.url, event.mandatory, event.isAlreadyDownloaded});
        emit newVersionFound(event.version, event.url, event.mandatory, event.isAlreadyDownloaded,
                             event.isAutomaticUpdate, event.triggeredByMenu);
        break;
    case WorldEvent::NoNewUpdate:
        emit noNewUpdate();
        break;
    case WorldEvent::DownloadInProgress:
        emit downloadInProgress(event.received, event.total);
        break;
    case WorldEvent::UpdateDownloadError:
        emit updateDownloadError(event.mandatory);
        break;
    case WorldEvent::ErrorInStartingUpdater:
        emit errorInStartingUpdater();
        break;
    case WorldEvent::CredentialsUpdateNeeded:
        emit credentialsUpdateNeeded(event.days, event.onlyNotify);
        break;
    case WorldEvent::ShowDisclaimerDialog:
        emit disclaimerRequested();
        break;
    case WorldEvent::ShowConfigureUpdateDialog:
        if (requireSession(event))
            emit configurationChanged();
        break;
    case WorldEvent::ConfigurationChange:
        if (Account *account = m_World.findAccount(m_SignedIn)) {
            for (auto it = event.configuration.begin(); it != event.configuration.end(); ++it)
                account->configuration.insert(it.key(), it.value());
            emit configurationChanged();
        } else {
            requireSession(event);
        }
        break;
    case WorldEvent::CloseApplication:
        LOG_INFO << "The server asks the application to close";
        emit closeApplication();
        break;
    case WorldEvent::SignInFailure: {
        Reply refusal = Reply::failure(ScriptedRefusal, QStringLiteral("Sign-in refused."));
        refusal.result = {{QStringLiteral("sessionError"), event.sessionError},
                          {QStringLiteral("pivCard"), event.pivCard}};
        m_SignInFailures.enqueue(refusal);
        break;
    }
    case WorldEvent::ProxyCredentialsRequest:
        emit proxyCredentialsRequested(event.host, event.port);
        break;
    case WorldEvent::ForcedLogout:
        if (!requireSession(event))
            break;
        handleSignOut({});
        emit forcedLogout(event.isFromQuillon);
        break;
    case WorldEvent::CloseSession:
        if (!requireSession(event))
            break;
        handleSignOut({});
        emit sessionEnded();
        break;
    case WorldEvent::ConnectorAdded:
    case WorldEvent::ConnectorRemoved:
        carryOutConnectorEvent(event);
        break;
    case WorldEvent::ApiOpenWebTab:
    case WorldEvent::ApiUpdateWebTab:
    case WorldEvent::ApiCloseWebTab:
    case WorldEvent::ApiCallVoicemail:
        if (requireSession(event))
            emit apiCommand(WorldEvent::kindName(event.kind), event.toJson());
        break;
    case WorldEvent::KeyStorageError:
        if (requireSession(event))
            emit keyStorageError(event.keyType);
        break;
    case WorldEvent::GroupCommunicationError:
        if (requireSession(event))
            emit groupCommunicationError(event.max, event.existingSession);
        break;
    case WorldEvent::SubSessionState:
        if (requireSession(event))
            emit subSessionStateRequested(event.subSession, event.up);
        break;
    case WorldEvent::LdapQueryFailed:
        m_LdapQueryFailing = true;
        if (requireSession(event))
            emit ldapQueryFailed(event.networkError);
        break;
    case WorldEvent::LdapQueryFixed:
        m_LdapQueryFailing = false;
        if (requireSession(event))
            emit ldapQueryFixed();
        break;
    case WorldEvent::OutlookFeatureChange:
        if (requireSession(event))
            emit outlookFeatureChanged(event.available);
        break;
    case WorldEvent::NetworkState:
        emit networkStateChanged(event.available);
        break;
    case WorldEvent::BlfLineState:
        if (requireSession(event))
            emitBlfLineState(event);
        break;
    case WorldEvent::PresenceOnDemandEnabled:
        if (requireSession(event))
            emit presenceOnDemandEnabled();
        break;
    case WorldEvent::AutoReconfigureAvailable:
        if (requireSession(event))
            emit autoReconfigureAvailable();
        break;
    case WorldEvent::LyncConnected:
        if (requireSession(event))
            emit lyncConnectionChanged(event.connected);
        break;
    case WorldEvent::MucServerChange:
        if (requireSession(event))
            emit mucServerChanged(event.host);
        break;
    case WorldEvent::ActiveCall: {
        if (!requireSession(event))
            break;
        const DirectoryEntry *peer = findUser(event.with);
        const QString callId = nextId(QStringLiteral("call"));
        m_Calls.insert(callId, {callId, peer ? peer->id : event.with, true, true, false});
        m_Calls[callId].connected = QDateTime::currentDateTime();
        m_LatestCall = callId;
        if (!event.id.isEmpty())
            m_CallOfEvent.insert(event.id, callId);
        emit activeCall(callId, peer ? peer->jid : event.with,
                        peer ? peer->displayName() : event.with,
                        peer && !peer->phone.isEmpty() ? peer->phone : event.with, event.meeting,
                        event.secure, event.controlPanelDisabled);
        break;
    }
    case WorldEvent::AdvancedPresenceFailed:
        if (requireSession(event))
            emit advancedPresenceFailed(event.isDelete);
        break;
    case WorldEvent::PresenceRequest:
    case WorldEvent::Location:
        if (requireSession(event))
            carryOutOwnPresenceEvent(event);
        break;
    case WorldEvent::CallToAddress:
        if (requireSession(event))
            emit shortcutCallRequested(event.address, event.confirmationRequired);
        break;
    case WorldEvent::DesktopVisible:
        emit desktopVisibleChanged(event.visible);
        break;
    case WorldEvent::VideoDevice:
        reportVideoDevice(event.available);
        break;
    case WorldEvent::CallRecording:
    case WorldEvent::CallTransferred:
    case WorldEvent::AddVideoRequest:
    case WorldEvent::EarlyMedia:
        if (requireSession(event))
            carryOutCallEvent(event);
        break;
    case WorldEvent::AudioDeviceError:
    case WorldEvent::SampleRateNotSupported:
    case WorldEvent::MediaDebugMessage:
    case WorldEvent::VideoStartFailed:
    case WorldEvent::RoomJoinFailed:
    case WorldEvent::ConferenceAddFailed:
    case WorldEvent::TransferFailed:
        if (requireSession(event))
            carryOutMediaTrouble(event);
        break;
    case WorldEvent::ShareState:
    case WorldEvent::BlfAvailable:
    case WorldEvent::ConfigUpdated:
    case WorldEvent::MicrophoneMuted:
    case WorldEvent::PlexaVisibility:
        if (requireSession(event))
            carryOutSessionStateEvent(event);
        break;
    case WorldEvent::ParticipantJoined:
    case WorldEvent::GuestJoinRequest:
    case WorldEvent::GuestWaiting:
    case WorldEvent::MeetMeError:
    case WorldEvent::RoomParticipant:
    case WorldEvent::ParticipantLeft:
        if (requireSession(event))
            carryOutParticipantEvent(event);
        break;
    case WorldEvent::PeerShare:
    case WorldEvent::ShareError:
    case WorldEvent::ShareClosing:
    case WorldEvent::ShareHandlerError:
    case WorldEvent::Dismissed:
    case WorldEvent::RoomApproval:
    case WorldEvent::ExternalShare:
        if (requireSession(event))
            carryOutShareEvent(event);
        break;
    case WorldEvent::VyzioMeetingsChange:
        carryOutVyzioMeetingsChange(event);
        break;
    }
    if (!event.id.isEmpty())
        fireAnchor(WorldEvent::AfterEvent, event.id);
}

} // namespace Sim
} // namespace Kelvo
