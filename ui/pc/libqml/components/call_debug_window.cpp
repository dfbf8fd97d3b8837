/*
 * Shows the debug figures of one call in a QML view, with a shortcut that switches the rendering.
 * The figures object is a child of the window, and the window's visibility starts and stops its
 * refreshing.
 */
#include "call_debug_window.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Menu/keyboard_shortcuts.h"

#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/media_engine/webrtc/call_debug_info.h>

namespace QML {

namespace {
const char s_CallDebugQmlSource[] = "qrc:/windows/CallDebug/CallDebugInfoWebRTC.qml";
}

CallDebugWindowBase::CallDebugWindowBase(QWindow *parent)
    : Window(false, false, true, parent)
{
    setTitle(tr("Call Debug Info"));
}

CallDebugWindowBase *CallDebugWindowBase::CreateInstance(Kelvo::MediaEngine::CallBasePtr *call)
{
    // With no parent given, no other window owns the result.
    return new CallDebugWindow(call, nullptr);
}

// The figures refresh only while the window is shown.
CallDebugWindow::CallDebugWindow(Kelvo::MediaEngine::CallBasePtr *call, QWindow *parent)
    : CallDebugWindowBase(parent)
    , m_DebugInfo(new Kelvo::MediaEngine::WebRTC::CallDebugInfo(call, this))
{
    // The QML reads the figures through the typed window property.
    qRegisterMetaType<Kelvo::MediaEngine::WebRTC::CallDebugInfo *>();
    using Utils::KeyboardShortcuts;
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sCallDebugRenderSwitch),
                new Utils::Functor([this] { m_DebugInfo->switchRendering(); }, this));
    // The signal carries the new visibility, so show() passes true and hiding passes false.
    CONNECT(this, &QWindow::visibleChanged, m_DebugInfo,
            &Kelvo::MediaEngine::WebRTC::CallDebugInfo::setRefreshing);
}

bool CallDebugWindow::loadAndShow()
{
    // Loading comes before show(), so a view that fails to load does not start the refreshing.
    if (!loadQML(QString::fromLatin1(s_CallDebugQmlSource), true))
        return false;
    show();
    return true;
}

} // namespace QML
