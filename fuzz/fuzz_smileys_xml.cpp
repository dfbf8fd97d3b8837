// A smileys file: whatever its bytes, the reader keeps only smileys whose
// pictures are plain names beside the file and whose texts hold no blank, and
// the pictures it puts into an escaped message keep their attributes inside
// their quotes.
#include "kelvo/models/smileys.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

using Kelvo::Models::Smileys;

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

const QString &filePath()
{
    static const QString path
        = QDir::temp().filePath(QStringLiteral("fuzz_smileys_%1.xml").arg(::getpid()));
    return path;
}

// Every smiley's texts and emoji (from the picker's first text and the
// pictures' alternative texts) as one escaped message, so that the
// replacement meets each of them.
QString messageOf(const Smileys &smileys)
{
    QStringList words;
    for (int row = 0; row < smileys.rowCount(); ++row) {
        const QModelIndex index = smileys.index(row);
        const QString image = smileys.data(index, Smileys::ImageRole).toString();
        require(image.startsWith(QLatin1String("file://")));
        require(!image.contains(QLatin1Char('"')) && !image.contains(QLatin1Char('<'))
                && !image.contains(QLatin1Char('>')));
        const QStringList texts = smileys.data(index, Smileys::TextsRole).toStringList();
        require(!texts.isEmpty());
        for (const QString &text : texts) {
            require(!text.isEmpty() && !text.contains(QLatin1Char(' ')));
            words.append(text.toHtmlEscaped());
            words.append(QStringLiteral("x") + text.toHtmlEscaped()
                         + QStringLiteral("\xe2\x98\xba"));
        }
    }
    words.append(QString::fromUtf8("\xf0\x9f\x98\x80\xef\xb8\x8f \xe2\x98\xba &lt;3 :-)"));
    return words.join(QLatin1Char(' '));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    const Smileys smileys(filePath());
    QString rich = smileys.replaceSmileysAndEmojis(messageOf(smileys), 16, 16);
    static const QRegularExpression picture(
        QStringLiteral(R"re(<img src="[^"<>]*" width="16" height="16" alt="[^"<>]*"/>)re"));
    rich.remove(picture);
    require(!rich.contains(QLatin1Char('<')) && !rich.contains(QLatin1Char('"')));
    return 0;
}
