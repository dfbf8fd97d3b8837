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
    // The factory asking for proxy credentials per session; null while the
    // process uses no authenticating proxy of its own, as always here.
    NetworkProxy::SessionProxyFactory *getSessionProxyFactory() const { return nullptr; }

signals:
    void finished();

private:
    void applyProxySettings();

    bool m_Started = false;
    bool m_Finished = false;
};

} // namespace Utils
} // namespace Kelvo
