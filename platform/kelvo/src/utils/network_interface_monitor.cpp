/*
 * Reports whether the machine is online, through one object made on first use around Qt's
 * configuration manager. The manager's change signal is logged and passed on; the present state is
 * read from the manager on request.
 */
#include "kelvo/utils/network_interface_monitor.h"

#include <quor/apache_logger.h>

#include <QtCore/QThreadPool>
#include <QtNetwork/QNetworkConfigurationManager>

// Qt 5 has no other online-state notification; its successor exists only in Qt 6.
QT_WARNING_DISABLE_DEPRECATED

namespace Kelvo {
namespace Utils {

namespace {
NetworkInterfaceMonitor *s_Monitor = nullptr;
}

NetworkInterfaceMonitor *NetworkInterfaceMonitor::instance()
{
    if (!s_Monitor)
        s_Monitor = new NetworkInterfaceMonitor;
    return s_Monitor;
}

void NetworkInterfaceMonitor::prepare()
{
    // The answer is dropped: asking a short-lived manager on a pool thread does Qt's shared
    // first-time setup away from the caller.
    QThreadPool::globalInstance()->start([] { QNetworkConfigurationManager().isOnline(); });
}

void NetworkInterfaceMonitor::destroyInstance()
{
    delete s_Monitor;
    // Reset so that a later instance() builds a new monitor instead of returning the deleted one.
    s_Monitor = nullptr;
}

NetworkInterfaceMonitor::NetworkInterfaceMonitor()
    : m_Manager(new QNetworkConfigurationManager(this))
{
    connect(m_Manager, &QNetworkConfigurationManager::onlineStateChanged, this,
            [this](bool online) {
                LOG_INFO << "Network " << (online ? "available" : "unavailable");
                emit networkAvailableChanged(online);
            });
}

NetworkInterfaceMonitor::~NetworkInterfaceMonitor() = default;

bool NetworkInterfaceMonitor::isNetworkAvailable() const
{
    return m_Manager->isOnline();
}

} // namespace Utils
} // namespace Kelvo
