#include "kelvo/webcollab/webcollab_external.h"

namespace Kelvo {
namespace Webcollab {

WebcollabExternal::WebcollabExternal(QObject *parent)
    : QObject(parent)
{ }

} // namespace Webcollab
} // namespace Kelvo
