#include "record_text.h"

#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <algorithm>

namespace Quor {
namespace Core {
namespace Logging {

namespace {

// Query items whose values are secrets wherever they appear in a URL.
const QRegularExpression &secretQueryItem()
{
    static const QRegularExpression pattern(
        QStringLiteral("([?&;#](?:pwd|pass|passwd|password|passcode|pin|token|access_token|"
                       "id_token|refresh_token|auth|authorization|secret|key|api_key|apikey|"
                       "sig|signature|session|sessionid|ticket|code)=)[^&#\\s]*"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

struct HiddenSchemes
{
    QMutex mutex;
    QStringList links; // "scheme:" of every hidden scheme
    QStringList escaped;
    QRegularExpression pattern;
};

// Secret values (and their percent-encoded forms) masked wherever they appear.
struct Secrets
{
    QMutex mutex;
    QStringList values;
};

Secrets &secrets()
{
    static Secrets *all = new Secrets; // used while static objects end
    return *all;
}

HiddenSchemes &hiddenSchemes()
{
    static HiddenSchemes *schemes = new HiddenSchemes; // used while static objects end
    return *schemes;
}

QString escaped(QChar c)
{
    switch (c.unicode()) {
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    default:
        if (c.unicode() > 0xff)
            return QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        return QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    }
}

// Marks that change the direction of the text after them (embeddings,
// overrides, isolates and the implicit marks): a name holding one could make
// a line read differently from what it records.
bool isBidiControl(ushort u)
{
    return u == 0x061c || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e)
        || (u >= 0x2066 && u <= 0x2069);
}

bool isControl(QChar c)
{
    const ushort u = c.unicode();
    return (u < 0x20 && u != '\t') || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029
        || isBidiControl(u);
}

} // namespace

QString RecordText::forFile(const QString &message)
{
    return escapeControlCharacters(hidePayloads(maskSecretQueryValues(maskSecrets(message))));
}

void RecordText::maskSecret(const QString &secret)
{
    if (secret.isEmpty())
        return;
    Secrets &all = secrets();
    QMutexLocker lock(&all.mutex);
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
    for (const QString &form : {secret, encoded}) {
        if (!all.values.contains(form))
            all.values.append(form);
    }
    // Longer forms first, so that a form holding another is masked whole.
    std::sort(all.values.begin(), all.values.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

QString RecordText::maskSecrets(const QString &text)
{
    Secrets &all = secrets();
    QMutexLocker lock(&all.mutex);
    QString result = text;
    for (const QString &secret : qAsConst(all.values))
        result.replace(secret, QStringLiteral("***"), Qt::CaseInsensitive);
    return result;
}

void RecordText::hidePayloadsOf(const QString &scheme)
{
    HiddenSchemes &schemes = hiddenSchemes();
    QMutexLocker lock(&schemes.mutex);
    const QString link = scheme + QLatin1Char(':');
    if (schemes.links.contains(link, Qt::CaseInsensitive))
        return;
    schemes.links.append(link);
    schemes.escaped.append(QRegularExpression::escape(scheme));
    // The payload runs to the next blank or to the next "--" argument.
    schemes.pattern
        = QRegularExpression(QStringLiteral("\\b((?:") + schemes.escaped.join(QLatin1Char('|'))
                                 + QStringLiteral("):)((?:(?!--)\\S)+)"),
                             QRegularExpression::CaseInsensitiveOption);
}

QString RecordText::maskSecretQueryValues(const QString &text)
{
    if (!text.contains(QLatin1Char('=')))
        return text;
    return QString(text).replace(secretQueryItem(), QStringLiteral("\\1***"));
}

QString RecordText::hidePayloads(const QString &text)
{
    HiddenSchemes &schemes = hiddenSchemes();
    QMutexLocker lock(&schemes.mutex);
    const bool hasLink
        = std::any_of(schemes.links.cbegin(), schemes.links.cend(), [&text](const QString &link) {
              return text.contains(link, Qt::CaseInsensitive);
          });
    if (!hasLink)
        return text;
    QString result;
    int from = 0;
    QRegularExpressionMatchIterator matches = schemes.pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += text.midRef(from, match.capturedStart(2) - from);
        result += QStringLiteral("<%1 characters>").arg(match.capturedLength(2));
        from = match.capturedEnd(2);
    }
    return from == 0 ? text : result + text.midRef(from);
}

QString RecordText::escapeControlCharacters(const QString &text)
{
    QString result;
    int from = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (!isControl(text.at(i)))
            continue;
        result += text.midRef(from, i - from);
        result += escaped(text.at(i));
        from = i + 1;
    }
    return from == 0 ? text : result + text.midRef(from);
}

} // namespace Logging
} // namespace Core
} // namespace Quor
