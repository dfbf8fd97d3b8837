/*
 * Carries the portal token and whether it goes into the query, and shares one cookie store pointer
 * between all instances, null until setCookieStore is called.
 */
#include "kelvo/sessions/plexa_login.h"

namespace Kelvo {
namespace Sessions {

namespace {
QWebEngineCookieStore *s_CookieStore = nullptr;
}

PlexaLogin::PlexaLogin(const QString &token, bool tokenInQuery, QObject *parent)
    : QObject(parent)
    , m_Token(token)
    , m_TokenInQuery(tokenInQuery)
{ }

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
