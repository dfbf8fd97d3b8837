#include "kelvo/databases/comms.h"

namespace Kelvo {
namespace Databases {

Comms::Comms(QObject *parent)
    : QObject(parent)
{ }

} // namespace Databases
} // namespace Kelvo
