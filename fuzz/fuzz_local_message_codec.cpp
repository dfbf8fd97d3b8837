// Frames of the single-instance channel as another local process may send
// them: whatever the bytes, the codec takes whole frames only, refuses an
// oversized one from its header and round-trips what it encodes.
#include "local_message_codec.h"

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void takeAllFrames(QByteArray buffer)
{
    QString message;
    for (;;) {
        const int wanted = LocalMessageCodec::bytesWanted(buffer);
        const int before = buffer.size();
        const LocalMessageCodec::Result result = LocalMessageCodec::take(&buffer, &message);
        if (result == LocalMessageCodec::Result::Incomplete) {
            require(wanted > 0 && buffer.size() == before);
            return;
        }
        if (result == LocalMessageCodec::Result::Invalid) {
            require(wanted == 0);
            return;
        }
        require(wanted == 0 && buffer.size() < before);
    }
}

void roundTrip(const QString &text)
{
    QByteArray frame = LocalMessageCodec::encode(text);
    QString back;
    const LocalMessageCodec::Result result = LocalMessageCodec::take(&frame, &back);
    if (text.toUtf8().size() > LocalMessageCodec::MaxMessageBytes) {
        require(result == LocalMessageCodec::Result::Invalid);
        return;
    }
    require(result == LocalMessageCodec::Result::Message && back == text && frame.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    takeAllFrames(bytes);
    // Text the sender encodes is valid UTF-16 from QString, so it comes back whole.
    roundTrip(QString::fromUtf8(bytes));
    return 0;
}
