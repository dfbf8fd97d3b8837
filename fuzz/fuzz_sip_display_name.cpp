// The identity a caller's call carries ("Name" <sip:user@host>), which any
// caller chooses: whatever it is, the parser answers in bounded time with
// parts taken from it, the user part holds no separator, and the address
// it gives for looking contacts up reads back as itself.
#include "kelvo/utils/sip_uri_parser.h"

#include <cstddef>
#include <cstdint>

using Kelvo::Utils::SipUriParser;

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool hasSeparator(const QString &user)
{
    for (const QChar c : user)
        if (c == QLatin1Char('@') || c == QLatin1Char(';') || c == QLatin1Char('>') || c.isSpace())
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString uri = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QString name = SipUriParser::displayName(uri);
    require(uri.contains(name));
    const QString user = SipUriParser::userName(uri);
    require(uri.contains(user) && !hasSeparator(user));
    require(uri.contains(SipUriParser::displayNameFromUri(uri).trimmed()));
    const QString address = SipUriParser::matchableUri(uri);
    if (!address.isEmpty()) {
        require(address.startsWith(QLatin1String("sip:"))
                || address.startsWith(QLatin1String("sips:")));
        require(!user.isEmpty() && SipUriParser::matchableUri(address) == address);
        require(SipUriParser::userName(address) == user);
    }
    return 0;
}
