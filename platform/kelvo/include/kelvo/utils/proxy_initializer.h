#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace NetworkProxy {
class SessionProxyFactory;
}

namespace Utils {

// Applies the proxy settings (proxy key set: mode 0 none, 1 the system's,
// 2 the configured server) to the process once, then reports finished.
class KELVO_EXPORT ProxyInitializer : public QObject
{
    Q_OBJECT
public:
    explicit ProxyInitializer(QObject *parent = nullptr);

    // Starts; finished() follows on the event loop after delayMs.
    void start(int delayMs);
    bool isFinished() const { return m_Finished; }
    // The factory asking for proxy credentials of the session's connections;
    // null unless the process uses a configured proxy server (mode 2).
    NetworkProxy::SessionProxyFactory *getSessionProxyFactory() const { return m_Factory; }

signals:
    void finished();

private:
    void applyProxySettings();

    NetworkProxy::SessionProxyFactory *m_Factory = nullptr;
    bool m_Started = false;
    bool m_Finished = false;
};

} // namespace Utils
} // namespace Kelvo
