/*
 * Builds the texts and time offsets shown for a user's location and reads and writes the user's
 * settings. A time zone travels as an offset such as "+01:00": offsetOfEntry takes it out of a
 * list entry, entryOfOffset wraps it again, and timeAtOffset turns it into a clock time.
 */
#include "location_text.h"

#include "Utils/Core/string_helper.h"

#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>

#include <QtCore/QStringList>

namespace Utils {
namespace LocationText {

namespace {

const QString s_UnitedStates = QStringLiteral("UNITED STATES");

// Seconds east of UTC of "+hh:mm", "-hh:mm" or "hh:mm"; false when unreadable.
bool offsetSeconds(const QString &offset, int *seconds)
{
    QString text = offset.trimmed();
    // The sign is taken off before the numbers are read, because the hours of "-00:30" are 0 and
    // could not carry it; the result is -1800.
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() > 2)
        return false;
    bool hoursOk = false;
    bool minutesOk = true;
    // split returns at least one part even for an empty text, so at(0) exists, and the failed
    // conversion then rejects it. "-05:30" gives -(5 * 3600 + 30 * 60) = -19800.
    const int hours = parts.at(0).toInt(&hoursOk);
    const int minutes = parts.size() == 2 ? parts.at(1).toInt(&minutesOk) : 0;
    if (!hoursOk || !minutesOk || hours > 14 || minutes < 0 || minutes > 59)
        return false;
    *seconds = (negative ? -1 : 1) * (hours * 3600 + minutes * 60);
    return true;
}

} // namespace

QString addressSignature(const Info &info)
{
    return info.city + QLatin1Char(',') + info.detail;
}

QString displayText(const Info &info)
{
    // A text entered by hand replaces the whole address.
    if (!info.manualText.isEmpty())
        return info.manualText;
    // Inside the United States the state follows the city, elsewhere the country; an empty part
    // takes its comma with it.
    const QString second = info.country.compare(s_UnitedStates, Qt::CaseInsensitive) == 0
        ? info.state
        : info.country;
    if (second.isEmpty())
        return info.city;
    return info.city.isEmpty() ? second : info.city + QStringLiteral(", ") + second;
}

bool sameLocation(const Info &a, const Info &b)
{
    // The detail field is not compared, so locations that differ only there are the same, and
    // isEmpty ignores it as well.
    return a.timeZone == b.timeZone && a.manualText == b.manualText && a.city == b.city
        && a.country == b.country && a.state == b.state;
}

bool isEmpty(const Info &info)
{
    return sameLocation(info, Info());
}

Info manualLocation(const QString &text, const QString &timeZone)
{
    Info info;
    info.manualText = text;
    info.timeZone = timeZone;
    return info;
}

QString storedTimeZone(const QString &timeZone)
{
    // A stored "-" stands for no time zone.
    return timeZone == QLatin1String("-") ? QString() : timeZone;
}

QString offsetOfEntry(const QString &entry)
{
    if (entry.isEmpty())
        return QString();
    // In "(UTC+01:00) Name" the offset starts at 4 and the bracket is at 10, which gives "+01:00".
    // Without a closing bracket the rest of the entry is taken.
    const int start = entry.indexOf(QLatin1String("UTC")) + 3;
    const int end = entry.indexOf(QLatin1Char(')'), start);
    return entry.mid(start, end < 0 ? -1 : end - start);
}

QString entryOfOffset(const QString &offset)
{
    return QStringLiteral("(UTC%1)").arg(offset);
}

QString computerOffset()
{
    const int seconds = QDateTime::currentDateTime().offsetFromUtc();
    // The sign is written separately, so the parts must be positive: -12600 seconds are 210
    // minutes and give "-03:30".
    const int minutes = qAbs(seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString timeAtOffset(const QString &offset)
{
    int seconds = 0;
    if (offset.isEmpty() || !offsetSeconds(offset, &seconds))
        return QString();
    // Starts from UTC, so the computer's own zone and daylight saving time do not enter the
    // result.
    const QDateTime there = QDateTime::currentDateTimeUtc().addSecs(seconds);
    return StringHelper::timeFormatWithoutSeconds(there.time());
}

QVariant userSetting(const Kelvo::Sessions::SessionManagerBase *session, int key,
                     const QVariant &defaultValue)
{
    return Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::UserType,
                                    Kelvo::Utils::SettingsValueBool::userDataOf(session))
        .value(key, defaultValue);
}

void setUserSetting(const Kelvo::Sessions::SessionManagerBase *session, int key,
                    const QVariant &value)
{
    // Must open the same settings type and user data as userSetting, or a value written here would
    // not be found there.
    Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::UserType,
                             Kelvo::Utils::SettingsValueBool::userDataOf(session))
        .setValue(key, value);
}

} // namespace LocationText
} // namespace Utils
