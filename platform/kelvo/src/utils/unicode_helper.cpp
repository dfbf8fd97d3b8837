#include "kelvo/utils/unicode_helper.h"

#include <QtCore/QVector>

namespace Kelvo {
namespace Utils {

namespace {

// The pictographic blocks: symbols and pictographs, emoticons, transport and
// map symbols, supplemental symbols, and the dingbats and miscellaneous symbols.
bool isEmoji(uint codePoint)
{
    return (codePoint >= 0x1F000 && codePoint <= 0x1FAFF)
        || (codePoint >= 0x2600 && codePoint <= 0x27BF);
}

// Joiners and variation selectors belong to the emoji around them.
bool joinsEmoji(uint codePoint)
{
    return codePoint == 0x200D || (codePoint >= 0xFE00 && codePoint <= 0xFE0F);
}

} // namespace

QString UnicodeHelper::emojiFontFamily()
{
    return QStringLiteral("Noto Color Emoji");
}

bool UnicodeHelper::applyFontIfMsgHasUnicodeEmojis(QString &text)
{
    const QVector<uint> codePoints = text.toUcs4();
    const QString open = QStringLiteral("<span style=\"font-family:'%1'\">").arg(emojiFontFamily());
    QString result;
    bool inRun = false;
    bool found = false;
    for (const uint codePoint : codePoints) {
        const bool emoji = isEmoji(codePoint) || (inRun && joinsEmoji(codePoint));
        if (emoji && !inRun)
            result.append(open);
        if (!emoji && inRun)
            result.append(QStringLiteral("</span>"));
        inRun = emoji;
        found = found || emoji;
        result.append(QString::fromUcs4(&codePoint, 1));
    }
    if (inRun)
        result.append(QStringLiteral("</span>"));
    if (found)
        text = result;
    return found;
}

} // namespace Utils
} // namespace Kelvo
