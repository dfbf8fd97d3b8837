/*
 * Keeps a guarded pointer to the login handler, which turns null when the handler dies, and logs
 * the address of a session reported closed.
 */
#include "login_ui_helper.h"

#include <kelvo/login_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/apache_logger.h>

namespace Utils {

LoginUiHelper::LoginUiHelper(Kelvo::LoginHandler *loginHandler, QObject *parent)
    : QObject(parent)
    , m_LoginHandler(loginHandler)
{ }

void LoginUiHelper::sessionClosed(Kelvo::Sessions::SessionManagerBase &session)
{
    LOG_DEBUG << "Session closed: " << static_cast<const void *>(&session);
}

} // namespace Utils
