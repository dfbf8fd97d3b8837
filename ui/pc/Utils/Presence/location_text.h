#pragma once

#include <kelvo/utils/location_info.h>

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

// The texts and comparisons of a location record that the location flow and
// the location dialog share.
namespace LocationText {

using Info = Kelvo::Utils::Location::Info;

// The city, a comma and the detail: what tells one automatic address from another.
QString addressSignature(const Info &info);
// The manual text when there is one; else the city and, after ", ", the
// state for the United States and the country otherwise.
QString displayText(const Info &info);
// Equal in time zone, manual text, city, country and state.
bool sameLocation(const Info &a, const Info &b);
// Nothing set in those five fields.
bool isEmpty(const Info &info);
// A record with only the manual text and, when given, the time zone.
Info manualLocation(const QString &text, const QString &timeZone);
// The time zone a location handler stores: "-" stands for none.
QString storedTimeZone(const QString &timeZone);
// The offset inside a time-zone entry such as "(UTC+02:00) (Last used)":
// from three characters after the first "UTC" to the first ")" after it (or
// the end); empty for an empty entry.
QString offsetOfEntry(const QString &entry);
// "(UTC%1)" with the offset.
QString entryOfOffset(const QString &offset);
// The computer's offset from UTC now, as "+hh:mm" or "-hh:mm".
QString computerOffset();
// The time now at that offset in the short format without seconds; empty
// for an empty or unreadable offset.
QString timeAtOffset(const QString &offset);

// The location choices kept in the user settings of the session's user
// (keys 9 to 14).
QVariant userSetting(const Kelvo::Sessions::SessionManagerBase *session, int key,
                     const QVariant &defaultValue = QVariant());
void setUserSetting(const Kelvo::Sessions::SessionManagerBase *session, int key,
                    const QVariant &value);

} // namespace LocationText

} // namespace Utils
