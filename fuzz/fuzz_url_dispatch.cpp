// Addresses a server, a web page or a peer may hand the program (web-button
// targets, links inside pages, product links): whatever the text, only an
// http or https address with a host may leave the program, "file:" never
// loads in a web view, an origin carries no user, path, query or fragment,
// and a product link is either valid Base64 of items or refused.
#include "Utils/Launch/nimbra_link_payload.h"
#include "Utils/Web/external_link.h"

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void checkAddress(const QString &text)
{
    for (const QUrl url : {QUrl(text, QUrl::TolerantMode), QUrl(text, QUrl::StrictMode)}) {
        const QString scheme = url.scheme().toLower();
        const bool web = Utils::ExternalLink::isWebPage(url);
        require(!web || scheme == QLatin1String("http") || scheme == QLatin1String("https"));
        require(!web || !url.host().isEmpty());
        if (Utils::ExternalLink::mayLoadInView(url))
            require(web || scheme == QLatin1String("about") || scheme == QLatin1String("data")
                    || scheme == QLatin1String("blob"));
        const QUrl origin(Utils::ExternalLink::origin(url));
        require(origin.userInfo().isEmpty() && origin.query().isEmpty()
                && origin.fragment().isEmpty());
        require(origin.path().isEmpty() || origin.path() == QLatin1String("/") || !web);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    checkAddress(text);
    if (Utils::NimbraLinkPayload::isValid(text))
        require(Utils::NimbraLinkPayload::decode(text).contains(QLatin1String("=\"")));
    return 0;
}
