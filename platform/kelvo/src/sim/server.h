#pragma once

#include "journal.h"
#include "world.h"

#include <QtCore/QObject>

#include <functional>

namespace Kelvo {
namespace Sim {

// The server the library talks to, living in this process. It holds the
// world, answers on the event loop after the world's latency and keeps the
// journal. GUI thread only.
class Server : public QObject
{
    Q_OBJECT
public:
    static Server &instance();

    const World &world() const { return m_World; }
    QString worldSource() const { return m_WorldSource; }

    // The world named by "KELVO_WORLD_FILE", else (or when that file is broken) the built-in one.
    void loadDefaultWorld();
    bool loadWorldFile(const QString &path);
    void setWorld(const World &world, const QString &source);
    bool loadWorldJson(const QJsonObject &json);

    int latencyMs() const;
    void setLatencyOverride(int milliseconds) { m_LatencyOverride = milliseconds; }
    bool initializeFails() const;
    void setInitializeFailure(bool fail) { m_FailInitialize = fail; }
    int proxyInitializerDelayMs() const;
    void setProxyInitializerDelayOverride(int milliseconds) { m_ProxyDelayOverride = milliseconds; }
    void clearOverrides();

    void record(const QString &request, const QJsonObject &args = QJsonObject());
    Journal &journal() { return m_Journal; }

    // Runs answer on the event loop after the latency (plus extraDelayMs), unless receiver is gone.
    void respond(QObject *receiver, std::function<void()> answer, int extraDelayMs = 0);

signals:
    // A client has initialised; the sign-in configuration (branding) is now known.
    void clientInitialized();

private:
    Server();
    void loadBuiltInWorld();

    World m_World;
    QString m_WorldSource;
    Journal m_Journal;
    int m_LatencyOverride = -1;
    int m_ProxyDelayOverride = -1;
    bool m_FailInitialize = false;
};

} // namespace Sim
} // namespace Kelvo
