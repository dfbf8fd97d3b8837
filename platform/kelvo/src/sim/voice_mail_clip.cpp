/*
 * Draws a caller card for each frame, encodes it as JPEG and wraps the frames in an AVI container
 * that is built wholly in memory. toAvi() walks the frames once, filling the movie data and the
 * index side by side, and writes the headers afterwards because they need the size of the largest
 * frame. Each piece is finished before it is wrapped, since chunk() puts the size in front of the
 * data. write() then saves the result in one step.
 */
#include "voice_mail_clip.h"

#include <quor/apache_logger.h>

#include <QtCore/QBuffer>
#include <QtCore/QSaveFile>
#include <QtCore/QVector>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace Kelvo {
namespace Sim {

namespace {

// Two flags that share a value but not a field: the first goes into the main header, the second
// into each index entry.
constexpr quint32 s_HasIndex = 0x10;
constexpr quint32 s_KeyFrame = 0x10;

// Little-endian writers of the RIFF structure.
void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void putFourCc(QByteArray &out, const char *fourCc)
{
    out.append(fourCc, 4);
}

// A chunk: its code, its size and its data, padded to an even length.
QByteArray chunk(const char *fourCc, const QByteArray &data)
{
    QByteArray out;
    putFourCc(out, fourCc);
    // The size leaves out the padding byte: 5 bytes of data are recorded as 5, while the chunk
    // takes 8 + 5 + 1 = 14.
    put32(out, quint32(data.size()));
    out.append(data);
    if (data.size() % 2)
        out.append('\0');
    return out;
}

// The four-character type is part of the data, so the list's size counts it.
QByteArray list(const char *type, const QByteArray &content)
{
    QByteArray data(type, 4);
    data.append(content);
    return chunk("LIST", data);
}

} // namespace

// The length is clamped, so a clip has 10 to 300 frames: 0 seconds becomes 1, and 90 becomes 30.
VoiceMailClip::VoiceMailClip(const QString &caller, int seconds)
    : m_Caller(caller)
    , m_Seconds(qBound(1, seconds, 30))
{ }

QByteArray VoiceMailClip::jpegFrame(int frame) const
{
    QImage image(m_FrameSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient background(0, 0, 0, m_FrameSize.height());
    background.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    background.setColorAt(1, QColor(0x0b, 0x1d, 0x33));
    painter.fillRect(image.rect(), background);
    // A marker crossing the frame once per second shows that frames move.
    const int step = frame % m_FramesPerSecond;
    // At 320 pixels and 10 frames a second, x runs from 20 at step 0 to 280 at step 9. qMax avoids
    // a division by zero at one frame a second.
    const int x = 20 + step * (m_FrameSize.width() - 60) / qMax(1, m_FramesPerSecond - 1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xf2, 0xa9, 0x00));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(x, m_FrameSize.height() - 40, 20, 20));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(22);
    painter.setFont(font);
    painter.drawText(QRect(0, 30, m_FrameSize.width(), 40), Qt::AlignCenter, m_Caller);
    font.setPixelSize(16);
    painter.setFont(font);
    // Frame 57 shows as "0:05.7"; the minute can stay fixed because a clip ends at 30 seconds.
    const int tenths = frame * 10 / m_FramesPerSecond;
    painter.drawText(
        QRect(0, 150, m_FrameSize.width(), 30), Qt::AlignCenter,
        QStringLiteral("0:%1.%2").arg(tenths / 10, 2, 10, QLatin1Char('0')).arg(tenths % 10));
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return jpeg;
}

QByteArray VoiceMailClip::toAvi() const
{
    const quint32 width = quint32(m_FrameSize.width());
    const quint32 height = quint32(m_FrameSize.height());
    const quint32 frames = quint32(frameCount());

    QByteArray movi;
    QByteArray index;
    quint32 largest = 0;
    for (int i = 0; i < frameCount(); ++i) {
        const QByteArray jpeg = jpegFrame(i);
        largest = qMax(largest, quint32(jpeg.size()));
        // Offsets count from the "movi" code of the list.
        putFourCc(index, "00dc");
        put32(index, s_KeyFrame);
        // Taken before the frame is appended: the first offset is 4, and after a JPEG of 5001
        // bytes the second is 4 + 5010 = 5014.
        put32(index, quint32(4 + movi.size()));
        put32(index, quint32(jpeg.size()));
        movi.append(chunk("00dc", jpeg));
    }

    QByteArray avih;
    put32(avih, quint32(1000000 / m_FramesPerSecond));
    put32(avih, largest * quint32(m_FramesPerSecond));
    put32(avih, 0);
    put32(avih, s_HasIndex);
    put32(avih, frames);
    put32(avih, 0);
    put32(avih, 1);
    put32(avih, largest);
    put32(avih, width);
    put32(avih, height);
    // The reserved fields bring this header to 56 bytes.
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);

    QByteArray strh;
    putFourCc(strh, "vids");
    putFourCc(strh, "MJPG");
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    put32(strh, 0);
    // Scale and rate together give the frame rate, here 10 / 1.
    put32(strh, 1);
    put32(strh, quint32(m_FramesPerSecond));
    put32(strh, 0);
    put32(strh, frames);
    put32(strh, largest);
    put32(strh, 0xffffffffu);
    put32(strh, 0);
    put16(strh, 0);
    put16(strh, 0);
    put16(strh, quint16(width));
    put16(strh, quint16(height));

    QByteArray strf;
    // The header's own size, which has to match the fields written below.
    put32(strf, 40);
    put32(strf, width);
    put32(strf, height);
    put16(strf, 1);
    put16(strf, 24);
    putFourCc(strf, "MJPG");
    put32(strf, width * height * 3);
    for (int i = 0; i < 4; ++i)
        put32(strf, 0);

    const QByteArray header = list(
        "hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    QByteArray riff("AVI ", 4);
    riff.append(header);
    riff.append(list("movi", movi));
    riff.append(chunk("idx1", index));
    return chunk("RIFF", riff);
}

bool VoiceMailClip::write(const QString &path) const
{
    // The data goes to a temporary file that replaces the target on commit, so a failure leaves an
    // existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toAvi()) < 0 || !file.commit()) {
        LOG_ERROR << "Could not write the video voice mail " << path << ": " << file.errorString();
        return false;
    }
    return true;
}

} // namespace Sim
} // namespace Kelvo
