#include "kelvo/sim/scenario.h"

#include "server.h"

namespace Kelvo {
namespace Sim {

void Scenario::reset()
{
    Server &server = Server::instance();
    server.clearOverrides();
    server.loadDefaultWorld();
    server.journal().clear();
}

bool Scenario::loadWorld(const QJsonObject &world)
{
    return Server::instance().loadWorldJson(world);
}

bool Scenario::loadWorldFile(const QString &path)
{
    return Server::instance().loadWorldFile(path);
}

QString Scenario::worldSource()
{
    return Server::instance().worldSource();
}

QString Scenario::worldName()
{
    return Server::instance().world().name;
}

void Scenario::setLatency(int milliseconds)
{
    Server::instance().setLatencyOverride(milliseconds);
}

void Scenario::setInitializeFails(bool fail)
{
    Server::instance().setInitializeFailure(fail);
}

void Scenario::setProxyInitializerDelay(int milliseconds)
{
    Server::instance().setProxyInitializerDelayOverride(milliseconds);
}

QVector<QJsonObject> Scenario::journal()
{
    return Server::instance().journal().entries();
}

void Scenario::clearJournal()
{
    Server::instance().journal().clear();
}

} // namespace Sim
} // namespace Kelvo
