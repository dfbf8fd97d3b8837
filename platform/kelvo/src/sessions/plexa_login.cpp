#include "kelvo/sessions/plexa_login.h"

namespace Kelvo {
namespace Sessions {

namespace {
QWebEngineCookieStore *s_CookieStore = nullptr;
}

void PlexaLogin::setCookieStore(QWebEngineCookieStore *store)
{
    s_CookieStore = store;
}

QWebEngineCookieStore *PlexaLogin::cookieStore()
{
    return s_CookieStore;
}

} // namespace Sessions
} // namespace Kelvo
