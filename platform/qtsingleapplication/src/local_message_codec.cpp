/*
 * Turns messages into length-prefixed frames and back, keeping no state: the caller owns the
 * buffer. A reader appends up to bytesWanted() bytes, then calls take() until it stops returning
 * Message. Both check the length against MaxMessageBytes before converting it to int, so the sums
 * cannot overflow.
 */
#include "local_message_codec.h"

#include <QtCore/QTextCodec>
#include <QtCore/QtEndian>

namespace {
constexpr int HeaderBytes = sizeof(quint32);
} // namespace

QByteArray LocalMessageCodec::encode(const QString &message)
{
    const QByteArray text = message.toUtf8();
    QByteArray frame(HeaderBytes, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(text.size()), frame.data());
    return frame + text;
}

int LocalMessageCodec::bytesWanted(const QByteArray &buffer)
{
    if (buffer.size() < HeaderBytes)
        return HeaderBytes - buffer.size();
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    if (length > quint32(MaxMessageBytes))
        return 0;
    // For the text "hi", an empty buffer wants 4 bytes, and the header alone then wants 4 + 2 - 4
    // = 2.
    return qMax(0, HeaderBytes + int(length) - buffer.size());
}

LocalMessageCodec::Result LocalMessageCodec::take(QByteArray *buffer, QString *message)
{
    if (buffer->size() < HeaderBytes)
        return Result::Incomplete;
    const quint32 length = qFromBigEndian<quint32>(buffer->constData());
    if (length > quint32(MaxMessageBytes))
        return Result::Invalid;
    if (buffer->size() - HeaderBytes < int(length))
        return Result::Incomplete;
    // A message is text: bytes that are no UTF-8 are refused, not turned
    // into replacement characters and acted on.
    QTextCodec::ConverterState state;
    *message = QTextCodec::codecForMib(106)->toUnicode(buffer->constData() + HeaderBytes,
                                                       int(length), &state);
    buffer->remove(0, HeaderBytes + int(length));
    // remainingChars catches a UTF-8 sequence cut off by the end of the frame.
    return state.invalidChars == 0 && state.remainingChars == 0 ? Result::Message : Result::Invalid;
}
