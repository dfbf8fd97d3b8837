#include "chat_rich_text.h"

#include "kelvo/models/smileys.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Models {

QString ChatRichText::linkified(const QString &escapedWord)
{
    static const QRegularExpression link(QStringLiteral("^(https?://\\S+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Most words are no address: they skip the expression.
    if (!escapedWord.startsWith(QLatin1String("http"), Qt::CaseInsensitive)
        || !link.match(escapedWord).hasMatch())
        return escapedWord;
    return QStringLiteral("<a href=\"%1\">%1</a>").arg(escapedWord);
}

// Whole words only, so that the text of an escaped "&" or "<" never turns
// into a smiley; a link keeps its address whole.
QString ChatRichText::fromPlainText(const QString &plainText, const Smileys *smileys,
                                    const QSize &smileysSize)
{
    QStringList lines = plainText.toHtmlEscaped().split(QLatin1Char('\n'));
    for (QString &line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString &word : words) {
            const QString linked = linkified(word);
            if (smileys && linked == word)
                word = smileys->replaceInWord(word, smileysSize);
            else
                word = linked;
        }
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(QStringLiteral("<br/>"));
}

} // namespace Models
} // namespace Kelvo
