#pragma once

#include "libqml/window/window.h"

namespace Kelvo {
namespace MediaEngine {
class CallBasePtr;
namespace WebRTC {
class CallDebugInfo;
}
} // namespace MediaEngine
} // namespace Kelvo

namespace QML {

// "Call Debug Info": the media statistics of one call, opened by hidden
// shortcuts. loadAndShow loads the view and shows it; a view that fails to
// load leaves the window hidden.
class CallDebugWindowBase : public Window
{
    Q_OBJECT
public:
    explicit CallDebugWindowBase(QWindow *parent = nullptr);

    virtual bool loadAndShow() = 0;

    // A window for the call, without a parent.
    static CallDebugWindowBase *CreateInstance(Kelvo::MediaEngine::CallBasePtr *call);
};

class CallDebugWindow : public CallDebugWindowBase
{
    Q_OBJECT
    Q_PROPERTY(Kelvo::MediaEngine::WebRTC::CallDebugInfo *debugInfo READ debugInfo CONSTANT)

public:
    explicit CallDebugWindow(Kelvo::MediaEngine::CallBasePtr *call, QWindow *parent = nullptr);

    bool loadAndShow() override;
    Kelvo::MediaEngine::WebRTC::CallDebugInfo *debugInfo() const { return m_DebugInfo; }

private:
    Kelvo::MediaEngine::WebRTC::CallDebugInfo *m_DebugInfo;
};

} // namespace QML
