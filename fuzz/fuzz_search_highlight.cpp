// A name a peer or the server chose, marked where it holds what the user
// searches for: whatever the name, the search text and the elision, the
// result is the shown part of the name escaped, with whole spans of the
// program's style around some of its characters, never nested and never
// cutting an escaped character apart.
#include "libqml/utils/search_highlight.h"

#include <QtCore/QStringList>

#include <cstddef>
#include <cstdint>

namespace {

const QString s_Style = QStringLiteral("color:#123456;");
const QString s_Open = QStringLiteral("<span style=\"%1\">").arg(s_Style);
const QString s_Close = QStringLiteral("</span>");

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The marked text without its spans; spans are checked to be balanced, not
// nested and not to start or end inside an entity.
QString withoutSpans(const QString &marked)
{
    QString plain;
    bool open = false;
    int entityStart = -1;
    for (int i = 0; i < marked.size();) {
        const bool opens = marked.midRef(i).startsWith(s_Open);
        const bool closes = marked.midRef(i).startsWith(s_Close);
        if (opens || closes) {
            require(opens != open && entityStart < 0);
            open = opens;
            i += opens ? s_Open.size() : s_Close.size();
            continue;
        }
        const QChar c = marked.at(i);
        if (c == QLatin1Char('&'))
            entityStart = i;
        else if (c == QLatin1Char(';'))
            entityStart = -1;
        plain += c;
        ++i;
    }
    require(!open);
    return plain;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte is where the elision cuts (255: none); then the name,
    // a zero byte and the search text.
    const int cut = data[0];
    const QByteArray rest
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const int zero = rest.indexOf('\0');
    const QString text = QString::fromUtf8(zero < 0 ? rest : rest.left(zero));
    const QString search = zero < 0 ? QString() : QString::fromUtf8(rest.mid(zero + 1));
    const QString elided = cut == 255 || cut >= text.size() ? text : text.left(cut) + QChar(0x2026);
    const QString marked = QML::SearchHighlight::mark(text, elided, search, s_Style);
    require(withoutSpans(marked) == elided.toHtmlEscaped());
    return 0;
}
