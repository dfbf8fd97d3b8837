/*
 * Base for action sources, which answers no to intersected actions by default.
 */
#include "kelvo/actions/source.h"

namespace Kelvo {
namespace Actions {

Source::Source(QObject *parent)
    : QObject(parent)
{ }

bool Source::supportsIntersectedActions() const
{
    return false;
}

} // namespace Actions
} // namespace Kelvo
