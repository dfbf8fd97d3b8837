#include "kelvo/actions/source_composite.h"

namespace Kelvo {
namespace Actions {

SourceComposite::SourceComposite(QObject *parent)
    : Source(parent)
{ }

} // namespace Actions
} // namespace Kelvo
