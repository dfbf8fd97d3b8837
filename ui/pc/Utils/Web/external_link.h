#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace Utils {

// What an address from outside (the server's configuration, a web page, a
// peer) may do: only web pages leave the program for the desktop's browser,
// and web views load only web pages and what pages make of themselves. A
// refusal is logged with the scheme alone, never the address, which may carry
// a secret.
class ExternalLink
{
public:
    // An http or https address with a host.
    static bool isWebPage(const QUrl &url);
    // Opens a web page in the desktop's browser; refuses any other scheme.
    static bool open(const QUrl &url);
    static bool open(const QString &address);
    // Whether a web view may navigate to the address: web pages, "about:",
    // "data:" and "blob:"; "file:" and every other scheme are refused.
    static bool mayLoadInView(const QUrl &url);
    // "scheme://host:port" of a web address, without user, path and query,
    // for the log and for page dialogs.
    static QString origin(const QUrl &url);
};

} // namespace Utils
