#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Utils {

// Desktop events of the system (desktop shown or hidden, sleep, clicks on a
// native window's frame). The desktop is hidden and shown by the server's
// desktop events; it counts as visible until the first.
class KELVO_EXPORT NativeEventObserver : public QObject
{
    Q_OBJECT
public:
    NativeEventObserver(Link::ServerLink *link, QObject *parent);
    bool isDesktopVisible() const { return m_DesktopVisible; }
    bool isSleeping() const { return false; }

signals:
    void desktopVisibleChanged(bool visible);
    // A click on the non-client area (frame, caption) of the native window.
    void windowNCAreaClicked(unsigned int handle);

private:
    void setDesktopVisible(bool visible);

    bool m_DesktopVisible = true;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Utils
} // namespace Kelvo
