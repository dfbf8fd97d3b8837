#include "kelvo/utils/native_event_observer.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Utils {

NativeEventObserver::NativeEventObserver(QObject *parent)
    : QObject(parent)
{
    if (Link::ServerLink *server = Link::ServerLink::of(this))
        connect(server, &Link::ServerLink::desktopVisibleChanged, this,
                &NativeEventObserver::setDesktopVisible);
}

void NativeEventObserver::setDesktopVisible(bool visible)
{
    if (m_DesktopVisible == visible)
        return;
    m_DesktopVisible = visible;
    LOG_INFO << "Desktop " << (visible ? "visible" : "hidden");
    emit desktopVisibleChanged(visible);
}

} // namespace Utils
} // namespace Kelvo
