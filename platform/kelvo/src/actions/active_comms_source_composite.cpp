#include "kelvo/actions/active_comms_source_composite.h"

namespace Kelvo {
namespace Actions {

ActiveCommsSourceComposite::ActiveCommsSourceComposite(const QList<QObject *> &sources,
                                                       QObject *parent)
    : SourceComposite(sources, parent)
{ }

// One selected session offers its own actions (its call answers or ends);
// several offer none together.
QList<ActionData> ActiveCommsSourceComposite::getActions() const
{
    const QList<QObject *> sources = getSources();
    const auto *single
        = sources.size() == 1 ? qobject_cast<const Source *>(sources.first()) : nullptr;
    return single ? single->getActions() : QList<ActionData>();
}

int ActiveCommsSourceComposite::getSourceType() const
{
    return 7;
}

} // namespace Actions
} // namespace Kelvo
