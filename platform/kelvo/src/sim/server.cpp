#include "server.h"

#include "call_services_domain.h"
#include "calls_domain.h"
#include "chat_domain.h"
#include "directory_domain.h"
#include "history_domain.h"
#include "my_room_domain.h"
#include "presence_domain.h"
#include "sign_in_domain.h"
#include "updates_domain.h"
#include "world_loader.h"

#include "kelvo/sim/world_file.h"

#include "../library_init.h"

#include <quor/apache_logger.h>

#include <QtCore/QTimer>

#include <utility>

namespace Kelvo {
namespace Sim {

namespace {

const QString s_BuiltInWorld = QStringLiteral(":/kelvo/world.json");

// A world file's reading started before the first server was made; taken by it.
std::unique_ptr<WorldLoader> &earlyLoader()
{
    static std::unique_ptr<WorldLoader> loader;
    return loader;
}

} // namespace

Server::Server(QObject *parent)
    : ServerLink(parent)
{
    registerDomains();
    loadDefaultWorld();
}

Server::~Server() = default;

void Server::registerDomains()
{
    auto calls = std::make_unique<CallsDomain>(m_State, *this);
    auto chat = std::make_unique<ChatDomain>(m_State, *this);
    m_Calls = calls.get();
    m_Chat = chat.get();
    m_Domains.push_back(std::make_unique<SignInDomain>(m_State, *this));
    m_Domains.push_back(std::move(calls));
    m_Domains.push_back(std::move(chat));
    m_Domains.push_back(std::make_unique<DirectoryDomain>(m_State, *this));
    m_Domains.push_back(std::make_unique<PresenceDomain>(m_State, *this));
    m_Domains.push_back(std::make_unique<MyRoomDomain>(m_State, *this));
    m_Domains.push_back(std::make_unique<UpdatesDomain>(m_State, *this));
    m_Domains.push_back(std::make_unique<CallServicesDomain>(m_State, *this));
    m_Domains.push_back(std::make_unique<HistoryDomain>(m_State, *this));
    for (const std::unique_ptr<ServerDomain> &domain : m_Domains)
        domain->registerWith(m_Requests, m_Events);
    for (WorldEvent::Kind kind : m_Events.unrouted())
        LOG_ERROR << "No domain of the server carries out " << WorldEvent::kindName(kind);
}

// World ------------------------------------------------------------------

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
    self->m_State.directoryIndex = std::move(loaded.index);
    self->installWorld(loaded.world, loaded.source, std::move(loaded.addressIndex));
    self->scheduleWaitingReplies();
}

const World &Server::worldHead() const
{
    if (m_Loader)
        m_Head = m_Loader->head();
    return m_Loader ? m_Head : m_State.world;
}

const World &Server::world() const
{
    ensureWorld();
    return m_State.world;
}

QString Server::worldSource() const
{
    ensureWorld();
    return m_State.worldSource;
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
    m_State.directoryIndex.rebuild(world.directory);
    installWorld(world, source, addressIndexOf(world.directory, world.country));
    scheduleWaitingReplies();
}

void Server::installWorld(const World &world, const QString &source,
                          QHash<QString, int> addressIndex)
{
    m_FiredEvents.clear();
    endSessionEvents();
    m_State.install(world, std::move(addressIndex));
    m_State.worldSource = source;
    emit systemRightsChanged(world.userIsAdministrator, world.installationCanBeTriggered);
    LOG_INFO << "Simulated server world \"" << world.name << "\" from " << source << " with "
             << world.accounts.size() << " accounts and " << world.directory.size()
             << " directory entries";
    for (const std::function<void()> &step : std::exchange(m_AfterWorld, {}))
        step();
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

// A request no domain registered is refused with 501 (NotServed).
Server::Reply Server::decide(const QString &request, const QJsonObject &args)
{
    QQueue<Reply> &queued = m_FailNext[request];
    if (!queued.isEmpty())
        return queued.dequeue();
    const RequestRule rule
        = (m_Loader ? m_Loader->requestRules() : m_State.world.requests).value(request);
    if (rule.fails)
        return Reply::failure(rule.failCode, rule.failText);
    const RequestTable::Entry *entry = m_Requests.find(request);
    // Accepting needs no more of the world than its rules, and the library's
    // initialisation no more than its head: the start events wait for the rest.
    if (!entry || entry->needs == RequestTable::Needs::WholeWorld)
        ensureWorld();
    if (!entry) {
        LOG_WARNING << "The simulated server does not serve \"" << request << "\"; refused";
        return Reply::failure(NotServed,
                              QStringLiteral("The server does not serve \"%1\".").arg(request));
    }
    return entry->handle(args);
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

QStringList Server::callParties(const QString &callId) const
{
    return m_Calls->callParties(callId);
}

void Server::pushRoomConfigurationForm(const QString &jid)
{
    m_Chat->pushRoomConfigurationForm(jid);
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
        emit systemRightsChanged(m_State.world.userIsAdministrator,
                                 m_State.world.installationCanBeTriggered);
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
    const QVector<WorldEvent> &events = m_State.world.events;
    for (int i = 0; i < events.size(); ++i) {
        const WorldEvent &event = events.at(i);
        if (m_FiredEvents.contains(i) || event.anchor != anchor
            || (anchor == WorldEvent::AfterEvent && event.afterEvent != eventId))
            continue;
        m_FiredEvents.insert(i);
        schedule(event, event.delayMs);
    }
}

// The domain routed for the event's kind carries it out; the events waiting
// for this one start their delays.
void Server::carryOut(const WorldEvent &event)
{
    ensureWorld();
    m_Journal.recordEvent(WorldEvent::kindName(event.kind), event.toJson());
    const EventRoutes::Route *route = m_Events.find(event.kind);
    if (route && (route->needs == EventRoutes::Needs::Nothing || m_State.requireSession(event)))
        route->carryOut(event);
    if (!event.id.isEmpty())
        fireAnchor(WorldEvent::AfterEvent, event.id);
}

} // namespace Sim
} // namespace Kelvo
