#include "kelvo/utils/native_event_observer.h"

#include "../sim/server.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Utils {

NativeEventObserver::NativeEventObserver(QObject *parent)
    : QObject(parent)
{
    if (Sim::Server *server = Sim::Server::of(this))
        connect(server, &Sim::Server::desktopVisibleChanged, this,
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
