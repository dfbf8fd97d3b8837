// World files as a user or a test may write them: whatever the bytes, the
// reader gives a world or an error and never crashes, hangs or leaks.
#include "sim/world.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const Kelvo::Sim::World world = Kelvo::Sim::World::fromBytes(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)), &error);
    Q_UNUSED(world)
    return 0;
}
