/*
 * Prepares text from outside for display in one row. forDisplay walks the text once, turning
 * breaks into blanks, dropping closing isolate marks that match nothing and counting isolates left
 * open, while the helpers classify the characters. It then trims the result and, where direction
 * matters, wraps it in one isolate.
 */
#include "peer_text.h"

namespace Utils {

namespace {

constexpr ushort FirstStrongIsolate = 0x2068;
constexpr ushort PopDirectionalIsolate = 0x2069;

bool opensIsolate(ushort u)
{
    return u >= 0x2066 && u <= 0x2068;
}

bool isBidiControl(ushort u)
{
    return u == 0x061c || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e)
        || (u >= 0x2066 && u <= 0x2069);
}

bool breaksTheRow(QChar c)
{
    const ushort u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029;
}

bool needsIsolation(QChar c)
{
    if (isBidiControl(c.unicode()))
        return true;
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
        return true;
    default:
        return false;
    }
}

} // namespace

QString PeerText::forDisplay(const QString &text)
{
    QString result;
    result.reserve(text.size() + 2);
    bool isolate = false;
    int openIsolates = 0;
    bool blank = false; // a run of breaks becomes one blank
    for (const QChar c : text) {
        if (breaksTheRow(c)) {
            if (!blank)
                result += QLatin1Char(' ');
            blank = true;
            continue;
        }
        blank = false;
        const ushort u = c.unicode();
        isolate = isolate || needsIsolation(c);
        if (u == PopDirectionalIsolate) {
            if (openIsolates == 0)
                continue; // would end the isolation of the whole text
            --openIsolates;
        } else if (opensIsolate(u)) {
            ++openIsolates;
        }
        result += c;
    }
    result = result.trimmed();
    if (!isolate)
        return result;
    result.prepend(QChar(FirstStrongIsolate));
    // One closing mark for each isolate left open plus one for the wrapper: with a single U+2067
    // left open, two are appended. Embeddings and overrides need no count, since a closing mark
    // also ends those inside its isolate.
    result += QString(openIsolates + 1, QChar(PopDirectionalIsolate));
    return result;
}

} // namespace Utils
