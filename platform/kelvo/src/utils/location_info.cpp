/*
 * Converts a location to and from JSON under the same six keys, and registers its type with Qt
 * during static initialization. A key that is missing or not a string reads as an empty string,
 * and toJson() writes all six even when empty.
 */
#include "kelvo/utils/location_info.h"

namespace Kelvo {
namespace Utils {
namespace Location {

namespace {

const int s_LocationInfoMetaType = qRegisterMetaType<Info>("Kelvo::Utils::Location::Info");

} // namespace

Info Info::fromJson(const QJsonObject &json)
{
    // Counts as a use of the constant, which exists only for its registration, so that compilers
    // do not warn.
    Q_UNUSED(s_LocationInfoMetaType)
    Info info;
    info.timeZone = json.value(QStringLiteral("timeZone")).toString();
    info.manualText = json.value(QStringLiteral("manualText")).toString();
    info.city = json.value(QStringLiteral("city")).toString();
    info.country = json.value(QStringLiteral("country")).toString();
    info.state = json.value(QStringLiteral("state")).toString();
    info.detail = json.value(QStringLiteral("detail")).toString();
    return info;
}

QJsonObject Info::toJson() const
{
    return {{QStringLiteral("city"), city},         {QStringLiteral("detail"), detail},
            {QStringLiteral("country"), country},   {QStringLiteral("state"), state},
            {QStringLiteral("timeZone"), timeZone}, {QStringLiteral("manualText"), manualText}};
}

} // namespace Location
} // namespace Utils
} // namespace Kelvo
