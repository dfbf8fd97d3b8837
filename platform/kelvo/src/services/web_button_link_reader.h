#pragma once

#include "kelvo/models/web_button_groups.h"

#include <QtCore/QString>
#include <QtCore/QVector>

namespace Kelvo {
namespace Services {

// Reads the links of a web button from the server's configuration: a JSON
// array of objects with "group", "name", "description", "url" and "target"
// ("main", "tab", anything else opens outside). Links of one group stay
// together, in the order the array first names the groups; what is no array
// gives no groups, what is no object gives a link without texts.
class WebButtonLinkReader
{
public:
    // The links are new objects without a parent: the caller hands them on.
    static QVector<Models::WebButtonGroups::Group> read(const QString &json);
};

} // namespace Services
} // namespace Kelvo
