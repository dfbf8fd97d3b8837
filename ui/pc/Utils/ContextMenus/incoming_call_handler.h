#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace MediaEngine {
class CallBasePtr;
class CallControllerBase;
} // namespace MediaEngine
} // namespace Kelvo

namespace Utils {

class MenuActionStore;

namespace Menu {
class MenuItem;
}

// The calls menu's "Accept", "Answer", "Answer with Video" and "Decline"
// rows: they act on the one call that rings and show only while exactly one
// call rings.
class IncomingCallHandler : public QObject
{
    Q_OBJECT

public:
    IncomingCallHandler(MenuActionStore *store, const MenuBarLayout &layout,
                        Kelvo::MediaEngine::CallControllerBase *callController, QObject *parent);

private slots:
    void onIncomingCall(Kelvo::MediaEngine::CallBasePtr *call);
    void onCallStateChanged(Kelvo::MediaEngine::CallBasePtr *call);
    void onCallDestroyed(QObject *call);
    // Whether a camera is there to answer with video.
    void onVideoDeviceAvailabilityChanged(bool available);

private:
    // The rows of the layout's menu-bar actions that the store holds.
    QList<Menu::MenuItem *> rows() const;
    void connectCall(Kelvo::MediaEngine::CallBasePtr *call);
    void disconnectCall(Kelvo::MediaEngine::CallBasePtr *call);
    void processCalls();

    QPointer<MenuActionStore> m_Store;
    const MenuBarLayout m_Layout;
    QList<Kelvo::MediaEngine::CallBasePtr *> m_Calls;
    bool m_VideoAvailable = false;
};

} // namespace Utils
