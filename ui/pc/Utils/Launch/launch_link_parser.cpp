/*
 * Recognises launch links by their prefix and returns them as plain data, from two kinds of input.
 * A program argument is first brought into the dashed form and then matched as a whole. A message
 * from another instance is first cut into tokens, and the caller asks for the link of one token by
 * its index, so the tokens have to come from the same cut. Both ways share the check that marks a
 * dial link as invalid, and such a link is still returned, with its problem filled in.
 */
#include "launch_link_parser.h"

namespace Utils {

namespace {

const QString ProductPrefix = QStringLiteral("--nimbra:");
const QString MeetingPrefix = QStringLiteral("--vxmeet:");
const QString CalltoPrefix = QStringLiteral("--callto:");
const QString TelPrefix = QStringLiteral("--tel:");
const QString DialSchemePrefix = QStringLiteral("--") + QStringLiteral("olvane") + QLatin1Char(':');

const QString Separator = QStringLiteral("--");

// The dial prefixes of a message in the order they are looked for.
struct DialPrefix
{
    const QString &prefix;
    Qt::CaseSensitivity sensitivity;
};
const DialPrefix MessageDialPrefixes[] = {{TelPrefix, Qt::CaseSensitive},
                                          {CalltoPrefix, Qt::CaseSensitive},
                                          {DialSchemePrefix, Qt::CaseInsensitive}};

// Where a dial link starts in a message token; -1 when it holds none.
int dialLinkStart(const QString &token)
{
    // The order of the table decides, not the position in the token. The prefix is searched for
    // rather than expected at the start, because a token may begin with an extra dash: in
    // "---tel:1" the link starts at 1.
    for (const DialPrefix &dial : MessageDialPrefixes) {
        const int at = token.indexOf(dial.prefix, 0, dial.sensitivity);
        if (at >= 0)
            return at;
    }
    return -1;
}

// A dial link ("tel:…"), with the problem that makes it invalid, if any.
LaunchLink dialLink(const QString &text, bool runsIntoAToken)
{
    LaunchLink link{LaunchLink::Dial, text, QString()};
    // The length is counted without the leading dashes, and 256 characters still pass. It is
    // tested first, so a link with both problems is reported as too long.
    if (text.size() > LaunchLinkParser::MaxDialLinkLength)
        link.problem
            = QStringLiteral("longer than %1 characters").arg(LaunchLinkParser::MaxDialLinkLength);
    else if (runsIntoAToken || text.contains(Separator))
        link.problem = QStringLiteral("it runs into a \"--\" token");
    return link;
}

// The schemes of the links the program is the desktop's handler of.
const QString DesktopSchemes[]
    = {QStringLiteral("nimbra"), QStringLiteral("vxmeet"), QStringLiteral("callto"),
       QStringLiteral("tel"), QStringLiteral("olvane")};

} // namespace

QString LaunchLinkParser::withDashes(const QString &argument)
{
    const int colon = argument.indexOf(QLatin1Char(':'));
    // Without a colon, or with nothing before it, there is no scheme to compare. An argument that
    // already has its dashes gives a scheme such as "--tel", which matches no entry and so stays
    // unchanged.
    if (colon <= 0)
        return argument;
    const QString scheme = argument.left(colon).toLower();
    for (const QString &known : DesktopSchemes) {
        // The known lower-case spelling replaces the given one, so "TEL:5551234" becomes
        // "--tel:5551234" and passes the case-sensitive prefix tests that follow.
        if (scheme == known)
            return Separator + known + argument.mid(colon);
    }
    return argument;
}

std::optional<LaunchLink> LaunchLinkParser::fromArgument(const QString &given)
{
    const QString argument = withDashes(given);
    if (argument.startsWith(ProductPrefix))
        return LaunchLink{LaunchLink::Product, argument.mid(ProductPrefix.size()).trimmed(), {}};
    if (argument.startsWith(MeetingPrefix))
        return LaunchLink{LaunchLink::Meeting, argument.mid(Separator.size()).trimmed(), {}};
    if (argument.startsWith(CalltoPrefix) || argument.startsWith(TelPrefix)
        || argument.startsWith(DialSchemePrefix, Qt::CaseInsensitive))
        return dialLink(argument.mid(Separator.size()), false);
    return std::nullopt;
}

bool LaunchLinkParser::isActivation(const QString &message)
{
    return message.startsWith(QLatin1String("activate!"), Qt::CaseInsensitive);
}

bool LaunchLinkParser::isIgnored(const QString &message)
{
    return message.contains(QLatin1String("/lync"));
}

QStringList LaunchLinkParser::messageTokens(const QString &message)
{
    QStringList tokens;
    int from = 0;
    // Each search starts behind the dashes of the current token, or it would find them again and
    // not move on. "a--tel:1--x" gives "a", "--tel:1" and "--x"; a message that starts with "--"
    // gets an empty first token.
    for (int next = message.indexOf(Separator); next >= 0;
         next = message.indexOf(Separator, from + Separator.size())) {
        tokens.append(message.mid(from, next - from));
        from = next;
    }
    tokens.append(message.mid(from));
    return tokens;
}

std::optional<LaunchLink> LaunchLinkParser::messageLink(const QStringList &tokens, int index)
{
    if (index < 0 || index >= tokens.size())
        return std::nullopt;
    const QString &token = tokens.at(index);
    if (token.startsWith(ProductPrefix, Qt::CaseInsensitive))
        return LaunchLink{LaunchLink::Product, token.mid(ProductPrefix.size()).trimmed(), {}};
    if (token.startsWith(MeetingPrefix, Qt::CaseInsensitive))
        return LaunchLink{LaunchLink::Meeting, token.mid(Separator.size()).trimmed(), {}};
    const int start = dialLinkStart(token);
    if (start < 0)
        return std::nullopt;
    // Looks at the token before it is trimmed, since the blank at its end is what separates the
    // number from the next token: "--tel:1 --x" is fine, "--tel:1--x" runs on.
    const bool runsOn = index + 1 < tokens.size() && !token.isEmpty() && !token.back().isSpace();
    return dialLink(token.mid(start).trimmed().mid(Separator.size()), runsOn);
}

} // namespace Utils
