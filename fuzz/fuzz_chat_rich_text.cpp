// A chat message a peer wrote, on its way to the rich text of its bubble:
// whatever the text, the result holds only the markup the program adds
// (links, smiley pictures, line breaks) with attributes that stay inside
// their quotes; the peer's own characters come out escaped.
#include "models/chat_rich_text.h"

#include "kelvo/models/smileys.h"

#include <QtCore/QRegularExpression>

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The markup the program puts into a message, each attribute quoted and free
// of quotes and angle brackets.
const QRegularExpression &ownMarkup()
{
    static const QRegularExpression markup(QStringLiteral(
        R"re(<a href="[^"<>]*">|</a>|<br/>|<img src="[^"<>]*"(?: width="\d+" height="\d+")? alt="[^"<>]*"/>)re"));
    return markup;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Kelvo::Models::Smileys smileys(QStringLiteral(PELLAM_SMILEYS_FILE));
    if (size < 1)
        return 0;
    // The first byte picks the smileys and their size; the rest is the message.
    const uint8_t choice = data[0];
    const QString message
        = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const Kelvo::Models::Smileys *used = (choice & 1) ? &smileys : nullptr;
    const QSize pictureSize = (choice & 2) ? QSize(choice >> 2, choice >> 3) : QSize();
    QString rich = Kelvo::Models::ChatRichText::fromPlainText(message, used, pictureSize);
    rich.remove(ownMarkup());
    require(!rich.contains(QLatin1Char('<')) && !rich.contains(QLatin1Char('>'))
            && !rich.contains(QLatin1Char('"')));
    return 0;
}
