#include "kelvo/controllers/search/contact_search_result.h"

#include <utility>

namespace Kelvo {
namespace Controllers {
namespace Search {

ContactSearchResult::ContactSearchResult(Fields fields)
    : m_Fields(std::move(fields))
{ }

} // namespace Search
} // namespace Controllers
} // namespace Kelvo
