#include "server.h"

#include "../library_init.h"

#include <quor/apache_logger.h>

#include <QtCore/QFile>
#include <QtCore/QTimer>

namespace Kelvo {
namespace Sim {

namespace {

const QString s_BuiltInWorld = QStringLiteral(":/kelvo/world.json");

bool readFile(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    *bytes = file.readAll();
    return true;
}

} // namespace

Server &Server::instance()
{
    static Server server;
    return server;
}

Server::Server()
{
    loadDefaultWorld();
}

void Server::loadDefaultWorld()
{
    const QString path = qEnvironmentVariable("KELVO_WORLD_FILE");
    if (path.isEmpty() || !loadWorldFile(path))
        loadBuiltInWorld();
}

bool Server::loadWorldFile(const QString &path)
{
    QByteArray bytes;
    QString error;
    if (readFile(path, &bytes, &error)) {
        const World world = World::fromBytes(bytes, &error);
        if (error.isEmpty()) {
            setWorld(world, path);
            return true;
        }
    }
    LOG_ERROR << "World file " << path << " cannot be used (" << error << ")";
    return false;
}

bool Server::loadWorldJson(const QJsonObject &json)
{
    QString error;
    const World world = World::fromJson(json, &error);
    if (!error.isEmpty()) {
        LOG_ERROR << "World cannot be used (" << error << ")";
        return false;
    }
    setWorld(world, QStringLiteral("(scenario)"));
    return true;
}

void Server::loadBuiltInWorld()
{
    initializeLibraryResources();
    QByteArray bytes;
    QString error;
    if (readFile(s_BuiltInWorld, &bytes, &error)) {
        const World world = World::fromBytes(bytes, &error);
        if (error.isEmpty()) {
            setWorld(world, s_BuiltInWorld);
            return;
        }
    }
    LOG_FATAL << "The built-in world is broken: " << error;
    setWorld(World(), s_BuiltInWorld);
}

void Server::setWorld(const World &world, const QString &source)
{
    m_World = world;
    m_WorldSource = source;
    LOG_INFO << "Simulated server world \"" << world.name << "\" from " << source << " with "
             << world.accounts.size() << " accounts";
}

int Server::latencyMs() const
{
    return m_LatencyOverride >= 0 ? m_LatencyOverride : m_World.latencyMs;
}

bool Server::initializeFails() const
{
    return m_FailInitialize
        || m_World.hasEvent(QStringLiteral("initialize"), QStringLiteral("fail"));
}

int Server::proxyInitializerDelayMs() const
{
    if (m_ProxyDelayOverride >= 0)
        return m_ProxyDelayOverride;
    const WorldEvent *event = m_World.findEvent(QStringLiteral("proxyInitializer"));
    return event ? qMax(0, event->delayMs) : m_World.proxyInitializerDelayMs;
}

void Server::clearOverrides()
{
    m_LatencyOverride = -1;
    m_ProxyDelayOverride = -1;
    m_FailInitialize = false;
}

void Server::record(const QString &request, const QJsonObject &args)
{
    m_Journal.record(request, args);
}

void Server::respond(QObject *receiver, std::function<void()> answer, int extraDelayMs)
{
    QTimer::singleShot(latencyMs() + qMax(0, extraDelayMs), receiver, std::move(answer));
}

} // namespace Sim
} // namespace Kelvo
