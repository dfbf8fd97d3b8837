// World files as a user or a test may write them: whatever the bytes, the
// reader gives a world or an error and never crashes, hangs or leaks; so does
// the scan for the world's head (latency, request rules, branding).
#include "sim/world.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    Kelvo::Sim::World head;
    Kelvo::Sim::World::headFromBytes(bytes, &head);
    QString error;
    const Kelvo::Sim::World world = Kelvo::Sim::World::fromBytes(bytes, &error);
    Q_UNUSED(world)
    return 0;
}
