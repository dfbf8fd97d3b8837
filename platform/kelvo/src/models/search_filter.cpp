/*
 * Sets up a proxy that filters on the contacts' search key, ignoring case and following changes in
 * the source.
 */
#include "kelvo/models/search_filter.h"

#include "kelvo/models/groups.h"

namespace Kelvo {
namespace Models {

SearchFilter::SearchFilter(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setFilterRole(Groups::SearchKeyRole);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(true);
}

} // namespace Models
} // namespace Kelvo
