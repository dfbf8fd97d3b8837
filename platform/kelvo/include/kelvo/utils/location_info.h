#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace Kelvo {
namespace Utils {
namespace Location {

// A location of the user as the server determines it or as the user set it:
// two numbers and a text of the library's own, then the time zone (an offset
// from UTC such as "+02:00", the sign optional), a text the user typed, and
// the parts of an address. Passed by value.
struct KELVO_EXPORT Info
{
    int kind = 0;
    int accuracy = 0;
    QString source;
    QString timeZone;
    QString manualText;
    QString city;
    QString country;
    QString state;
    QString detail;

    // The fields the server reads and writes ("city", "detail", "country",
    // "state", "timeZone", "manualText"); missing ones are empty.
    static Info fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

} // namespace Location
} // namespace Utils
} // namespace Kelvo

Q_DECLARE_METATYPE(Kelvo::Utils::Location::Info)
