// Launch links as another program or a later-started instance may send
// them: whatever the text, the message's tokens give the message back, every
// link found lies inside the message, and a product link's payload decodes
// to items found in its text.
#include "Utils/Launch/launch_link_parser.h"
#include "Utils/Launch/nimbra_link_payload.h"

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void checkLink(const QString &source, const Utils::LaunchLink &link)
{
    // The scheme is read in any case and written in lower case.
    require(source.contains(link.text, Qt::CaseInsensitive));
    if (link.kind != Utils::LaunchLink::Product)
        return;
    const QString text = Utils::NimbraLinkPayload::decode(link.text);
    for (const char *name : {"call", "chat", "jid", "webcollab"}) {
        const QString value = Utils::NimbraLinkPayload::item(text, QLatin1String(name));
        require(value.isEmpty() || text.contains(value));
        require(!value.contains(QLatin1Char('"')));
    }
}

void parseMessage(const QString &message)
{
    Utils::LaunchLinkParser::isActivation(message);
    Utils::LaunchLinkParser::isIgnored(message);
    const QStringList tokens = Utils::LaunchLinkParser::messageTokens(message);
    require(!tokens.isEmpty() && tokens.join(QString()) == message);
    for (int index = 0; index < tokens.size(); ++index) {
        if (index > 0)
            require(tokens.at(index).startsWith(QLatin1String("--")));
        if (const auto link = Utils::LaunchLinkParser::messageLink(tokens, index))
            checkLink(message, *link);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString text = QString::fromUtf8(bytes);
    parseMessage(text);
    if (const auto link = Utils::LaunchLinkParser::fromArgument(text))
        checkLink(text, *link);
    Utils::NimbraLinkPayload::decodeConferenceChat(text);
    return 0;
}
