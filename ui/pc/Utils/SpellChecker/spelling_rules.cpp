/*
 * Decides which text the English spelling and capitalisation rules leave alone. One shared list of
 * address prefixes feeds both the expression for text still being typed at the end and the scan of
 * the token around a position, so a prefix added there reaches both. Callers pass the language in;
 * any value other than "en" gets false from all three exemption checks.
 */
#include "spelling_rules.h"

#include <kelvo/setting/settings.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace Utils {
namespace SpellingRules {

namespace {

const QString KEnglish = QStringLiteral("en");

const QStringList &addressPrefixes()
{
    static const QStringList prefixes{QStringLiteral("www."), QStringLiteral("http:"),
                                      QStringLiteral("https:")};
    return prefixes;
}

// "((i\.e\.)|(i\. e\. )|...)$": anchored at the end only, so that a partial
// match reports a text ending with the beginning of an exception.
const QRegularExpression &exceptionExpression()
{
    static const QRegularExpression expression = [] {
        QStringList exceptions{QStringLiteral("i.e."), QStringLiteral("i. e. "),
                               QStringLiteral("e.g."), QStringLiteral("e. g. ")};
        exceptions.append(addressPrefixes());
        QString alternatives = exceptions.join(QStringLiteral(")|("));
        // Escaping comes after the join and covers each entry; a bare dot would match any
        // character, so "i.e." would also match "ixex".
        alternatives.replace(QLatin1Char('.'), QStringLiteral("\\."));
        return QRegularExpression(QStringLiteral("((%1))$").arg(alternatives));
    }();
    return expression;
}

} // namespace

bool isWordCharacter(QChar character)
{
    return character.isLetter() || character == QLatin1Char('\'');
}

QString interfaceLanguage()
{
    const Kelvo::Setting::Settings settings;
    return settings.value(Kelvo::Setting::SettingKey::InterfaceLanguage, KEnglish).toString();
}

bool isIgnoredWord(const QString &word, const QString &language)
{
    return language == KEnglish && word.toLower() == QStringLiteral("what've");
}

bool endsWithException(const QString &text, const QString &language)
{
    if (language != KEnglish)
        return false;
    // A text ending in "http" gives only a partial match, one ending in "http:" a complete one;
    // both count.
    const QRegularExpressionMatch match
        = exceptionExpression().match(text, 0, QRegularExpression::PartialPreferCompleteMatch);
    return match.hasMatch() || match.hasPartialMatch();
}

bool isInAddress(const QString &text, int position, const QString &language)
{
    if (language != KEnglish)
        return false;
    // Clamping lets a position outside the text through. For "see http:x" and position 9 the walk
    // stops at 4, after the blank, and the token "http:x" matches.
    int start = qBound(0, position, text.size());
    while (start > 0 && !text.at(start - 1).isSpace())
        --start;
    const QStringRef token = text.midRef(start);
    for (const QString &prefix : addressPrefixes()) {
        if (token.startsWith(prefix))
            return true;
    }
    return false;
}

} // namespace SpellingRules
} // namespace Utils
