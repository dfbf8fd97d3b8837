/*
 * Decides whether a web page may load and when a failed one is tried again. The network state
 * comes from the shared monitor until setNetworkAvailable overrides it. When the network returns,
 * a reload is asked for; when it goes, the pending retry is cancelled and the loss is signalled. A
 * load that fails while online starts a single-shot timer.
 */
#include "kelvo/utils/url_reload_manager.h"

#include "kelvo/utils/network_interface_monitor.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QTimer>

namespace Kelvo {
namespace Utils {

namespace {

const int s_DefaultReloadAfterMs = 10000;

} // namespace

UrlReloadManager::UrlReloadManager(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_ForceReloadTimer(new QTimer(this))
    , m_Link(link)
{
    m_ForceReloadTimer->setSingleShot(true);
    connect(m_ForceReloadTimer, &QTimer::timeout, this, &UrlReloadManager::doForceReloadView);
    connect(NetworkInterfaceMonitor::instance(), &NetworkInterfaceMonitor::networkAvailableChanged,
            this, [this](bool available) {
                // Negative means no override; once one is set, the monitor's signals are ignored.
                if (m_NetworkOverride < 0)
                    onNetworkChanged(available);
            });
}

bool UrlReloadManager::canReload(bool needsContacts, bool needsPlexaToken) const
{
    Q_UNUSED(needsContacts)
    if (!isNetworkAvailable()) {
        LOG_INFO << "Web page not loaded: the network is down";
        return false;
    }
    if (needsPlexaToken && !m_PlexaTokenAvailable) {
        LOG_INFO << "Web page not loaded: no portal token yet";
        return false;
    }
    return true;
}

void UrlReloadManager::setPlexaToken(bool required, bool available)
{
    m_PlexaTokenRequired = required;
    m_PlexaTokenAvailable = available;
}

bool UrlReloadManager::isNetworkAvailable() const
{
    if (m_NetworkOverride >= 0)
        return m_NetworkOverride == 1;
    return NetworkInterfaceMonitor::instance()->isNetworkAvailable();
}

void UrlReloadManager::setNetworkAvailable(bool available)
{
    // Read before the override is written, since afterwards isNetworkAvailable would return the
    // new value and no change would be seen.
    const bool before = isNetworkAvailable();
    m_NetworkOverride = available ? 1 : 0;
    if (before != available)
        onNetworkChanged(available);
}

void UrlReloadManager::onNetworkChanged(bool available)
{
    LOG_INFO << "Network " << (available ? "available" : "down") << " for web views";
    if (available) {
        emit doReloadIfNeeded(true);
        return;
    }
    // No retry is needed while offline: the network's return asks for a reload itself.
    m_ForceReloadTimer->stop();
    tellNetworkDown();
}

void UrlReloadManager::tellNetworkDown()
{
    // A slot of the signal may report another failed load, which leads back here through
    // onUrlLoadFailed; the flag ends that loop.
    if (m_TellingNetworkDown)
        return;
    m_TellingNetworkDown = true;
    emit indicateNetworkDown();
    m_TellingNetworkDown = false;
}

void UrlReloadManager::onUrlLoadFailed()
{
    if (!isNetworkAvailable()) {
        tellNetworkDown();
        return;
    }
    // Failures in quick succession share one retry; restarting the timer would keep pushing it
    // back.
    if (!m_ForceReloadTimer->isActive())
        m_ForceReloadTimer->start(reloadDelay());
}

int UrlReloadManager::reloadDelay() const
{
    Link::ServerLink *server = m_Link;
    const std::optional<int> delay = server
        ? server->sendNow(Link::Requests::FetchUrlReloadPolicy{}).reloadAfterMs()
        : std::nullopt;
    // Without a server, or with a policy that names no delay, this gives 10000 ms; a delay of 0
    // counts as named and is kept.
    return delay.value_or(s_DefaultReloadAfterMs);
}

} // namespace Utils
} // namespace Kelvo
