#pragma once

#include "kelvo/kelvo_export.h"

class QWebEngineCookieStore;

namespace Kelvo {
namespace Sessions {

// Sign-in to the web portal, sharing the cookies of the client's web views.
class KELVO_EXPORT PlexaLogin
{
public:
    // Not owned; the store of Qt WebEngine's default profile outlives the library's use.
    static void setCookieStore(QWebEngineCookieStore *store);
    static QWebEngineCookieStore *cookieStore();
};

} // namespace Sessions
} // namespace Kelvo
