// Renders the program's images from an SVG icon set, as icon_map.tsv lists
// them, and draws the loading spinner as an animated GIF.
//   render_icons <icon set folder> <icon_map.tsv> <resource folder>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <cstdio>

namespace {

// Colours the icon by text replacement: currentColor becomes the colour as #rrggbb. An unreadable
// file gives empty data, which drawIcon then rejects as an invalid SVG.
QByteArray iconSvg(const QString &iconFolder, const QString &icon, const QColor &color)
{
    QFile file(iconFolder + QLatin1Char('/') + icon + QStringLiteral(".svg"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll().replace("currentColor", color.name().toLatin1());
}

// The icon centred in the rectangle, keeping its square shape.
bool drawIcon(QPainter &painter, const QByteArray &svg, const QRectF &rect)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return false;
    // In a 32 by 16 rectangle the side is 16 and the icon starts at x = 16 - 8 = 8.
    const qreal side = qMin(rect.width(), rect.height());
    renderer.render(&painter,
                    QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side));
    return true;
}

QImage transparentImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A face icon (a circle of radius 9 in the icon's 24-unit box) filled with
// the colour, its outline and features drawn dark on top.
bool drawFace(QPainter &painter, const QString &iconFolder, const QString &icon, const QColor &fill,
              const QRectF &rect)
{
    // For a 48 pixel square this is 48 * 9 / 24 = 18, the size of the icon's own circle at that
    // scale.
    const qreal radius = qMin(rect.width(), rect.height()) * 9 / 24;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(rect.center(), radius, radius);
    return drawIcon(painter, iconSvg(iconFolder, icon, QColor(QStringLiteral("#4e342e"))), rect);
}

// Draws one map line into image. The caller must have checked that there are five fields, as at()
// needs the index to exist. The size is written like 32x16, and both halves must be present. The
// local painter ends on return, before the caller saves the image.
bool renderEntry(const QString &iconFolder, const QStringList &fields, QImage *image)
{
    const QString mode = fields.at(1);
    const QString icon = fields.at(2);
    const QStringList size = fields.at(3).split(QLatin1Char('x'));
    const QColor color(fields.at(4));
    *image = transparentImage(QSize(size.at(0).toInt(), size.at(1).toInt()));
    QPainter painter(image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(QPointF(0, 0), image->size());
    if (mode == QLatin1String("glyph"))
        return drawIcon(painter, iconSvg(iconFolder, icon, color), rect);
    if (mode == QLatin1String("face"))
        return drawFace(painter, iconFolder, icon, color, rect);
    if (mode != QLatin1String("badge"))
        return false;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(rect.adjusted(1, 1, -1, -1));
    // A dash stands for a plain disc without an icon.
    if (icon == QLatin1String("-"))
        return true;
    // A badge 50 pixels wide gets an inset of 11 and so an icon 28 wide.
    const qreal inset = rect.width() * 0.22;
    return drawIcon(painter, iconSvg(iconFolder, icon, Qt::white),
                    rect.adjusted(inset, inset, -inset, -inset));
}

// GIF without compression: every pixel is written as its own 9-bit code, and
// a clear code every 250 pixels keeps the code width from growing.
class GifWriter
{
public:
    void writeCode(int code)
    {
        // Codes are packed from the lowest bit up. At most 7 bits wait here, so m_Bits holds no
        // more than 16. Starting with code 256, the byte 0x00 goes out and one set bit waits; a
        // following code 1 sends 0x03 and leaves two bits.
        m_Bits |= static_cast<quint32>(code) << m_BitCount;
        m_BitCount += 9;
        while (m_BitCount >= 8) {
            m_Data.append(static_cast<char>(m_Bits & 0xFF));
            m_Bits >>= 8;
            m_BitCount -= 8;
        }
    }

    QByteArray finish()
    {
        if (m_BitCount > 0)
            m_Data.append(static_cast<char>(m_Bits & 0xFF));
        QByteArray blocks;
        // GIF image data comes in blocks of at most 255 bytes, each after its length, with a zero
        // length as the end: 600 bytes become blocks of 255, 255 and 90.
        for (int offset = 0; offset < m_Data.size(); offset += 255) {
            const QByteArray block = m_Data.mid(offset, 255);
            blocks.append(static_cast<char>(block.size()));
            blocks.append(block);
        }
        blocks.append('\0');
        return blocks;
    }

private:
    QByteArray m_Data;
    quint32 m_Bits = 0;
    int m_BitCount = 0;
};

void appendShort(QByteArray &out, int value)
{
    // Low byte first, as GIF requires: 300 becomes 0x2C 0x01.
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Two palette entries: 0 transparent, 1 the spinner's colour.
QByteArray spinnerGif(const QString &iconFolder, const QColor &color, int side, int frames)
{
    QByteArray out("GIF89a");
    appendShort(out, side);
    appendShort(out, side);
    out.append(static_cast<char>(0xF7)); // global colour table of 256 entries
    out.append('\0');
    out.append('\0');
    for (int index = 0; index < 256; ++index) {
        // The header promises 256 entries, so the unused ones must be written too.
        const QColor entry = index == 1 ? color : QColor(Qt::white);
        out.append(static_cast<char>(entry.red()));
        out.append(static_cast<char>(entry.green()));
        out.append(static_cast<char>(entry.blue()));
    }
    // The length is passed because the text contains zero bytes.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    const QByteArray svg = iconSvg(iconFolder, QStringLiteral("outline/loader-2"), color);
    for (int frame = 0; frame < frames; ++frame) {
        QImage image = transparentImage(QSize(side, side));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves the origin to the centre, turns, and moves it back, so the icon spins about its
        // middle. Twelve frames stand 30 degrees apart and the last is at 330, so the loop shows
        // no position twice.
        painter.translate(side / 2.0, side / 2.0);
        painter.rotate(360.0 * frame / frames);
        painter.translate(-side / 2.0, -side / 2.0);
        drawIcon(painter, svg, QRectF(0, 0, side, side));
        painter.end();
        // Clearing each frame keeps the one before from showing through the transparent pixels.
        out.append("\x21\xF9\x04\x09", 4); // restore to background, transparent index
        appendShort(out, 8); // 80 ms
        out.append('\0');
        out.append('\0');
        out.append('\x2C');
        appendShort(out, 0);
        appendShort(out, 0);
        appendShort(out, side);
        appendShort(out, side);
        out.append('\0');
        // An eight-bit minimum makes 256 the clear code, 257 the end code and 9 bits the first
        // code width, which are the values written below.
        out.append('\x08'); // minimum code size
        GifWriter writer;
        int sinceClear = 250;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // The decoder adds a table entry for each code after the first, starting at 258,
                // so 250 pixels reach entry 506, below the 512 at which codes grow to 10 bits. The
                // starting value of 250 also puts a clear code first.
                if (sinceClear == 250) {
                    writer.writeCode(256);
                    sinceClear = 0;
                }
                // GIF pixels are either opaque or transparent, so smoothed edges are cut at an
                // alpha of 96 out of 255.
                writer.writeCode(qAlpha(image.pixel(x, y)) >= 96 ? 1 : 0);
                ++sinceClear;
            }
        }
        writer.writeCode(257);
        out.append(writer.finish());
    }
    out.append('\x3B');
    return out;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr,
                     "usage: render_icons <icon set folder> <icon map> <resource folder>\n");
        return 2;
    }
    const QString iconFolder = arguments.at(1);
    const QString outFolder = arguments.at(3);
    QFile map(arguments.at(2));
    if (!map.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    // Failures are counted and the loop goes on, so one run reports every map line that failed; a
    // single failure is enough for exit status 1.
    int failures = 0;
    QTextStream lines(&map);
    while (!lines.atEnd()) {
        const QString line = lines.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        QImage image;
        const QString path = outFolder + QLatin1Char('/') + fields.value(0);
        if (fields.size() != 5 || !renderEntry(iconFolder, fields, &image)) {
            std::fprintf(stderr, "cannot render: %s\n", qPrintable(line));
            ++failures;
            continue;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    // Twelve frames of 80 ms make one turn in 960 ms.
    if (!writeFile(outFolder + QStringLiteral("/loading_icon.gif"),
                   spinnerGif(iconFolder, QColor(QStringLiteral("#969696")), 32, 12)))
        ++failures;
    return failures == 0 ? 0 : 1;
}
