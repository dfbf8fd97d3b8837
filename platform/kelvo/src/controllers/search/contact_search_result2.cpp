/*
 * Creates the object that stands for one running contact search, holding its type and text and
 * owned by the given parent.
 */
#include "kelvo/controllers/search/contact_search_result2.h"

namespace Kelvo {
namespace Controllers {
namespace Search {

ContactSearchResult2::ContactSearchResult2(Contacts::Search::SearchType type, const QString &text,
                                           QObject *parent)
    : QObject(parent)
    , m_Type(type)
    , m_Text(text)
{ }

} // namespace Search
} // namespace Controllers
} // namespace Kelvo
