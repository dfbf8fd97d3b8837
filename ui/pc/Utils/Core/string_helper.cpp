/*
 * Turns codes, sizes, times and names into texts for the user, and measures how far two strings
 * differ. The methods work from their arguments, the clock and the system locale, and keep no
 * state between calls. Texts go through QObject::tr, so they share the QObject translation context
 * and follow the language in force at the time of the call. Codes without a text of their own
 * yield either a general sentence or an empty string, depending on the method.
 */
#include "string_helper.h"

#include <QtCore/QLocale>
#include <QtCore/QVector>

#include <algorithm>
#include <climits>

namespace Utils {

namespace {

// These go to tr() as the disambiguation, which is part of how a translation is looked up; a
// changed text here can lose its translations.
const char KErrorComment[] = "ERROR";
const char KJaskComment[] = "ERROR DESCRIPTION GENERIC ERROR for JASK call";

const qint64 KKiloByte = 1024;
const qint64 KMegaByte = KKiloByte * 1024;
const qint64 KGigaByte = KMegaByte * 1024;

QString sizeWithUnit(qint64 bytes, qint64 unit, const QString &unitName)
{
    // Dividing as double keeps the fraction: 1536 bytes by 1024 gives "1.5 KB".
    const double value = static_cast<double>(bytes) / static_cast<double>(unit);
    return QStringLiteral("%1 %2").arg(value, 0, 'f', 1).arg(unitName);
}

} // namespace

StringHelper::StringHelper(QObject *parent)
    : QObject(parent)
{ }

StringHelper::~StringHelper() = default;

QString StringHelper::unknownText(bool emptyText) const
{
    return emptyText ? QString() : QObject::tr("Unknown");
}

QString StringHelper::credentialsTypeName(int type)
{
    switch (type) {
    case 0:
        return QObject::tr("SIP");
    case 1:
        return QObject::tr("IM Address (xmpp)");
    case 2:
        return QObject::tr("Quillon ID");
    case 3:
        return QObject::tr("Corporate Directory (LDAP)");
    default:
        return QObject::tr("Unknown credentials type");
    }
}

QString StringHelper::plexaName(bool uiForm)
{
    return uiForm ? QObject::tr("Plexa", "In UI/, a localized Plexa name")
                  : QObject::tr("plexa", "In Accessibility UI/, a localized Plexa name");
}

QString StringHelper::plexaMenuName()
{
    return QObject::tr("&Plexa", "In Menus/, a localized Plexa name with mnemonic added to to it");
}

QString StringHelper::passwordExpiryText(int days)
{
    if (days > 0)
        return QObject::tr("Your password expires in %1 day(s). Please update your password.")
            .arg(days);
    if (days == 0)
        return QObject::tr("Your password expires today. Please update your password.");
    // Must come before the last return, because INT_MIN has no positive counterpart and -days
    // would overflow. Other negative values count the days since expiry: -3 reads as 3 days ago.
    if (days == INT_MIN)
        return QObject::tr("You must change your password before logging in.");
    return QObject::tr("Your password expired %1 day(s) ago. Please update your password.")
        .arg(-days);
}

QString StringHelper::formatSize(qint64 bytes)
{
    // Each limit belongs to the larger unit: 1023 is "1023 B" and 1024 is "1.0 KB". The last unit
    // has no upper limit, so 2048 times KGigaByte reads "2048.0 GB".
    if (bytes < KKiloByte)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < KMegaByte)
        return sizeWithUnit(bytes, KKiloByte, QStringLiteral("KB"));
    if (bytes < KGigaByte)
        return sizeWithUnit(bytes, KMegaByte, QStringLiteral("MB"));
    return sizeWithUnit(bytes, KGigaByte, QStringLiteral("GB"));
}

QString StringHelper::videoProfileLevelName(int level)
{
    switch (level) {
    case 12:
        return QObject::tr("Small");
    case 20:
        return QObject::tr("Medium");
    case 30:
        return QObject::tr("Large");
    case 31:
        return QObject::tr("HD");
    // Levels without a name give an empty string, which a caller can test for.
    default:
        return QString();
    }
}

QString StringHelper::shortTimeFormatWithoutSeconds(const QString &format)
{
    QString result = format;
    const int firstSecond = result.indexOf(QLatin1Char('s'));
    if (firstSecond < 0)
        return result;
    // The separator before the seconds goes with them.
    const int start = std::max(0, firstSecond - 1);
    // Takes the separator and the first s, and the next line takes the remaining ones: "h:mm:ss
    // AP" becomes "h:mms AP" and then "h:mm AP". A format that begins with s has no separator
    // before it, so just one character goes here.
    result.remove(start, firstSecond - start + 1);
    result.remove(QLatin1Char('s'));
    return result;
}

QString StringHelper::timeFormatWithoutSeconds(const QTime &time)
{
    // Both the format and the conversion use the system's locale, not the default QLocale that a
    // program can set for itself.
    const QLocale locale = QLocale::system();
    return locale.toString(time,
                           shortTimeFormatWithoutSeconds(locale.timeFormat(QLocale::ShortFormat)));
}

QString StringHelper::shareInitiateErrorText(int code)
{
    return QObject::tr("Error initiating share. (%1)", KErrorComment).arg(code);
}

QString StringHelper::shareConnectErrorText(int code)
{
    // This code gets its own sentence because the user can resolve it by logging out elsewhere;
    // the number still appears in the text.
    if (code == 409)
        return QObject::tr("You are already in the share. Please log out from your other clients. "
                           "(%1)",
                           KErrorComment)
            .arg(code);
    return QObject::tr("Unable to connect to share session. (%1)", KErrorComment).arg(code);
}

QString StringHelper::shareStartErrorText(int code)
{
    return QObject::tr("Error starting share. (%1)", KErrorComment).arg(code);
}

QString StringHelper::jaskErrorText(int code)
{
    switch (code) {
    case 1:
        return QObject::tr("Please set your credentials", KJaskComment);
    case 2:
        return QObject::tr("Authentication failed", KJaskComment);
    case 4:
        return QObject::tr("Network error", KJaskComment);
    case 7:
        return QObject::tr("Field is empty. Please enter a valid email address.",
                           "ERROR DESCRIPTION GENERIC ERROR for voicemail");
    case 100019:
        return QObject::tr("Client encountered an error when trying to add participant. Maximum "
                           "active call count reached.",
                           KJaskComment);
    case 101002:
        return QObject::tr("Client encountered an error when trying locate participant. "
                           "Call/Participant not found.",
                           KJaskComment);
    case 110649:
        return QObject::tr("Client encountered an error when trying to add participant. Maximum "
                           "participant count reached.",
                           KJaskComment);
    // An unlisted code gives an empty string and no general error text, so the caller has to
    // supply one if it needs it.
    default:
        return QString();
    }
}

QDateTime StringHelper::dateTimeFromUtcOffset(const QString &offset)
{
    // Starts from the current time in UTC and moves it by the offset. For "-05:30" the sign is -1
    // and the shift (5 * 60 + 30) * 60 = 19800 seconds, so 12:00 UTC becomes 06:30.
    QDateTime result = QDateTime::currentDateTimeUtc();
    QString rest = offset;
    int sign = 1;
    if (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+'))) {
        sign = rest.startsWith(QLatin1Char('-')) ? -1 : 1;
        rest.remove(0, 1);
    }
    const QTime shift = QTime::fromString(rest, QStringLiteral("hh:mm"));
    // A text that does not parse as hh:mm leaves the time unshifted, at UTC.
    if (shift.isValid())
        result = result.addSecs(sign * (shift.hour() * 60 + shift.minute()) * 60);
    // Only relabels the value as local time and converts nothing, so the date and clock fields
    // keep the shifted numbers.
    result.setTimeSpec(Qt::LocalTime);
    return result;
}

QString StringHelper::questionName(const QString &name)
{
    constexpr int kNameLimit = 30;
    // The limit counts the kept characters without the dots, so a shortened name is 33 long.
    return name.size() > kNameLimit ? name.left(kNameLimit) + QStringLiteral("...") : name;
}

int StringHelper::levenshteinDistance(const QString &first, const QString &second)
{
    // Against an empty string the distance is the length of the other one, as each character is
    // one insertion.
    if (first.isEmpty())
        return second.size();
    if (second.isEmpty())
        return first.size();
    // One row of the distance table at a time.
    QVector<int> previous(second.size() + 1);
    QVector<int> current(second.size() + 1);
    // Row 0: building the first j characters of second from nothing takes j insertions.
    for (int j = 0; j <= second.size(); ++j)
        previous[j] = j;
    for (int i = 1; i <= first.size(); ++i) {
        current[0] = i;
        for (int j = 1; j <= second.size(); ++j) {
            const int substitution = first.at(i - 1) == second.at(j - 1) ? 0 : 1;
            // The cheapest of a deletion, an insertion and a substitution, which is free for equal
            // characters. For "ab" and "b" the rows are 0 1, then 1 1, then 2 1, so the distance
            // is 1.
            current[j]
                = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + substitution});
        }
        // The finished row becomes the one above the next; after the last round the result
        // therefore lies in previous, not in current.
        std::swap(previous, current);
    }
    return previous[second.size()];
}

} // namespace Utils
