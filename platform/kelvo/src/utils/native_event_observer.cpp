#include "kelvo/utils/native_event_observer.h"

namespace Kelvo {
namespace Utils {

NativeEventObserver::NativeEventObserver(QObject *parent)
    : QObject(parent)
{ }

} // namespace Utils
} // namespace Kelvo
