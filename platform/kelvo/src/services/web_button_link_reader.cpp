/*
 * Turns the JSON text of a web button's links into groups of WebButtonLink objects. The array is
 * walked once, and an entry goes to the end of its group, which is made when its name first turns
 * up.
 */
#include "web_button_link_reader.h"

#include "kelvo/services/web_button_link.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>

namespace Kelvo {
namespace Services {

namespace {

WebButtonLink::Target targetOf(const QString &target)
{
    if (target == QLatin1String("main"))
        return WebButtonLink::Main;
    if (target == QLatin1String("tab"))
        return WebButtonLink::Tab;
    return WebButtonLink::External;
}

} // namespace

QVector<Models::WebButtonGroups::Group> WebButtonLinkReader::read(const QString &json)
{
    QVector<Models::WebButtonGroups::Group> groups;
    if (json.isEmpty())
        return groups;
    const QJsonArray links = QJsonDocument::fromJson(json.toUtf8()).array();
    for (const QJsonValue &value : links) {
        const QJsonObject link = value.toObject();
        const QString group = link.value(QStringLiteral("group")).toString();
        // The linear search keeps the order of first appearance, which a map sorted by name would
        // lose: entries B, A, B give B with two links, then A with one.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&group](const auto &known) { return known.name == group; });
        // Inserting may move the vector's storage, so the iterator is taken anew from insert.
        if (it == groups.end())
            it = groups.insert(groups.end(), {group, {}});
        it->links.append(
            new WebButtonLink(link.value(QStringLiteral("name")).toString(),
                              link.value(QStringLiteral("description")).toString(),
                              link.value(QStringLiteral("url")).toString(),
                              targetOf(link.value(QStringLiteral("target")).toString())));
    }
    return groups;
}

} // namespace Services
} // namespace Kelvo
