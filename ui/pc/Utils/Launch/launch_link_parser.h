#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace Utils {

// One launch link found in the program's arguments or in a message of a
// later-started instance.
struct LaunchLink
{
    enum Kind { Product, Meeting, Dial };
    Kind kind = Product;
    // Product: the payload behind "--nimbra:", trimmed. Meeting and dial
    // links: the link without its leading "--" ("vxmeet:…", "tel:…").
    QString text;
    // Why a dial link is refused as invalid; empty when it may be dialled.
    QString problem;
};

// Reads launch links out of arguments and instance messages. Pure parsing:
// nothing found here is run, only handed on as data.
class LaunchLinkParser
{
public:
    // The link of one program argument (exact letter case, except the
    // "olvane" scheme), also as the desktop hands it over (see withDashes);
    // none for anything else.
    static std::optional<LaunchLink> fromArgument(const QString &argument);
    // A link as the desktop's URL handlers pass it ("tel:5551234", no
    // dashes, its scheme in any letter case, as URI schemes are) in the
    // program's own form ("--tel:5551234"); any other argument unchanged.
    static QString withDashes(const QString &argument);

    // "activate!" at the start of a message, in any letter case.
    static bool isActivation(const QString &message);
    // Messages that contain "/lync" are not for this program.
    static bool isIgnored(const QString &message);

    // The message cut at every "--": the first token runs up to the first
    // "--", every further one from its "--" up to the next one.
    static QStringList messageTokens(const QString &message);
    // The link that starts in tokens[index], with the message's letter-case
    // rules. A dial link is its own token: a number split over arguments at
    // a blank stays whole, and a following "--" token, which no number
    // holds, is never appended to it; a dial link that runs into one without
    // a blank between ("--tel:1--x") is invalid.
    static std::optional<LaunchLink> messageLink(const QStringList &tokens, int index);

    // No number runs this long: a longer dial link is invalid instead of
    // being dialled and journaled.
    static constexpr int MaxDialLinkLength = 256;
};

} // namespace Utils
