/*
 * Compares the session's shared screen rectangle with the main window's available screen area to
 * grade the overlap as 0, 1 or 2.
 */
#include "shared_screen_overlap.h"

#include "Utils/Windows/window_manager.h"

#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/webcollab/webcollab_controller_new.h>

namespace Utils {

bool screensOverlap(const QRect &a, const QRect &b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom()
        && b.top() < a.bottom();
}

int getSharedScreenOverlap(const Kelvo::Sessions::SessionManagerBase *session)
{
    const Kelvo::Webcollab::WebcollabControllerNew *controller
        = session ? session->webcollabController() : nullptr;
    if (!controller)
        return 0;
    // No session, no controller and a null rectangle (width and height 0) all count as no share.
    const QRect shared = controller->getSharedScreen();
    if (shared.isNull())
        return 0;
    return screensOverlap(shared, availableScreenGeometry()) ? 2 : 1;
}

} // namespace Utils
