/*
 * Supplies the search type, the group name and the configured minimum text length, and leaves the
 * search itself to the base class.
 */
#include "search_jask.h"

#include <kelvo/configuration/config.h>

using Kelvo::Configuration::ConfigItem;

namespace Utils {
namespace Search {

namespace {

// The fewest characters a directory search needs.

} // namespace

// Passes false because this directory has no initial load; the enterprise class calls the other
// constructor with true.
SearchJask::SearchJask(Kelvo::Sessions::SessionManagerBase *session,
                       Kelvo::Controllers::Search::SearchController *controller,
                       Kelvo::Configuration::Config *config,
                       Kelvo::Models::SearchGroups *resultGroups, QObject *parent)
    : SearchJask(session, controller, config, resultGroups, false, parent)
{ }

SearchJask::SearchJask(Kelvo::Sessions::SessionManagerBase *session,
                       Kelvo::Controllers::Search::SearchController *controller,
                       Kelvo::Configuration::Config *config,
                       Kelvo::Models::SearchGroups *resultGroups, bool initialSearchPending,
                       QObject *parent)
    : Search(session, controller, config, resultGroups, initialSearchPending, parent)
{
    // Without a configuration the base class's minimum of 1 stays. toInt gives 0 for a value that
    // is not a number.
    if (config)
        setMinimumSearchLength(config->value(ConfigItem::MinimumSearchLength).toInt());
}

Kelvo::Contacts::Search::SearchType SearchJask::getSearchType() const
{
    return Kelvo::Contacts::Search::Jask;
}

// tr looks the text up at each call, so updateGroupName picks up a changed translation.
QString SearchJask::getGroupName() const
{
    return tr("Directory");
}

} // namespace Search
} // namespace Utils
