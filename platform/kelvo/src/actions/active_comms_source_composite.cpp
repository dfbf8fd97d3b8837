#include "kelvo/actions/active_comms_source_composite.h"

namespace Kelvo {
namespace Actions {

ActiveCommsSourceComposite::ActiveCommsSourceComposite(const QList<QObject *> &sources,
                                                       QObject *parent)
    : SourceComposite(sources, parent)
{ }

QList<ActionData> ActiveCommsSourceComposite::getActions() const
{
    return {};
}

int ActiveCommsSourceComposite::getSourceType() const
{
    return 7;
}

} // namespace Actions
} // namespace Kelvo
