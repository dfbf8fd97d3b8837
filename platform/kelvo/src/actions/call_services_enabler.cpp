#include "kelvo/actions/call_services_enabler.h"

namespace Kelvo {
namespace Actions {

CallServicesEnabler::CallServicesEnabler(QObject *parent)
    : QObject(parent)
{ }

} // namespace Actions
} // namespace Kelvo
