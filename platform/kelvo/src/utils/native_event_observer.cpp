/*
 * Follows the server link's report of whether the desktop is visible and passes real changes on;
 * without a link nothing is connected.
 */
#include "kelvo/utils/native_event_observer.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Utils {

NativeEventObserver::NativeEventObserver(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Link(link)
{
    if (Link::ServerLink *server = m_Link)
        connect(server, &Link::ServerLink::desktopVisibleChanged, this,
                &NativeEventObserver::setDesktopVisible);
}

void NativeEventObserver::setDesktopVisible(bool visible)
{
    if (m_DesktopVisible == visible)
        return;
    // Stored before the signal goes out, so a slot that reads the state sees the new one.
    m_DesktopVisible = visible;
    LOG_INFO << "Desktop " << (visible ? "visible" : "hidden");
    emit desktopVisibleChanged(visible);
}

} // namespace Utils
} // namespace Kelvo
