// Text a peer controls (a name, a status text) on its way to a row of the
// interface and to the log: whatever the text, the row gets one line whose
// direction marks are isolated and balanced, the escaped form holds no
// markup, and the log line holds no control or direction character and no
// registered secret.
#include "Utils/Contacts/peer_text.h"

#include <quor/apache_logger.h>

#include "../platform/quor/src/record_text.h"

#include <cstddef>
#include <cstdint>

namespace {

const QString s_Secret = QStringLiteral("T3J2aWstRGVtby0yMDIy");

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool isBidiControl(ushort u)
{
    return u == 0x061c || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e)
        || (u >= 0x2066 && u <= 0x2069);
}

void checkRow(const QString &text)
{
    const QString row = Utils::PeerText::forDisplay(text);
    int depth = 0;
    bool marks = false;
    for (const QChar c : row) {
        const ushort u = c.unicode();
        require(u >= 0x20 && !(u >= 0x7f && u < 0xa0) && u != 0x2028 && u != 0x2029);
        marks = marks || isBidiControl(u);
        if (u >= 0x2066 && u <= 0x2068)
            ++depth;
        else if (u == 0x2069)
            require(--depth >= 0);
    }
    require(depth == 0);
    if (marks)
        require(row.startsWith(QChar(0x2068)) && row.endsWith(QChar(0x2069)));
    require(!row.toHtmlEscaped().contains(QLatin1Char('<')));
}

void checkLogLine(const QString &text)
{
    const QString line = Quor::Core::Logging::RecordText::forFile(text);
    for (const QChar c : line) {
        const ushort u = c.unicode();
        require((u >= 0x20 || u == '\t') && !isBidiControl(u) && u != 0x2028 && u != 0x2029);
    }
    require(!line.contains(s_Secret, Qt::CaseInsensitive));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool masked = (Quor::Core::Logging::ApacheLogger::maskSecret(s_Secret), true);
    (void)masked;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    checkRow(text);
    checkLogLine(text);
    return 0;
}
