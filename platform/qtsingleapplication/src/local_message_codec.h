#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Frames of the single-instance channel: a 32-bit big-endian length, then
// the message in UTF-8. The receiver answers every whole frame with Ack.
class LocalMessageCodec
{
public:
    enum class Result { Message, Incomplete, Invalid };

    static constexpr char Ack = '\x06';
    // Plenty for the arguments of a start; a longer frame is refused
    // from its header on.
    static constexpr int MaxMessageBytes = 1024 * 1024;

    static QByteArray encode(const QString &message);
    // Takes the first whole frame off the buffer into message.
    static Result take(QByteArray *buffer, QString *message);
    // How many more bytes the first frame of buffer needs: its header first,
    // then its message; none when its header is invalid.
    static int bytesWanted(const QByteArray &buffer);
};
