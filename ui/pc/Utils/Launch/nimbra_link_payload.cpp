/*
 * Unpacks the Base64 text of a product link and picks single values out of it. Checking is
 * stricter than decoding: isValid() rejects stray characters that decode() skips, so passing the
 * check is a separate step for the caller.
 */
#include "nimbra_link_payload.h"

#include <QtCore/QByteArray>
#include <QtCore/QRegularExpression>

namespace Utils {

QString NimbraLinkPayload::decode(const QString &payload)
{
    const QByteArray bytes = QByteArray::fromBase64(payload.toLatin1());
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

bool NimbraLinkPayload::isValid(const QString &payload)
{
    QString compact = payload;
    // Blanks have to go first, because the strict decoding below would stop at them.
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    const QByteArray::FromBase64Result bytes = QByteArray::fromBase64Encoding(
        compact.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return bytes && !compact.isEmpty() && QString::fromUtf8(*bytes).contains(QLatin1String("=\""));
}

QString NimbraLinkPayload::item(const QString &text, const QString &name)
{
    if (name.isEmpty())
        return QString();
    const QString opening = name + QStringLiteral("=\"");
    const int start = text.indexOf(opening);
    if (start < 0)
        return QString();
    // In call="12" jid="a" the name jid gives a: the value starts behind the opening quote and
    // ends before the next one, so it cannot hold a quote itself.
    const int valueStart = start + opening.size();
    const int end = text.indexOf(QLatin1Char('"'), valueStart);
    return end < 0 ? QString() : text.mid(valueStart, end - valueStart);
}

QString NimbraLinkPayload::decodeConferenceChat(const QString &field)
{
    return QString::fromUtf8(QByteArray::fromBase64(field.toUtf8()));
}

} // namespace Utils
