#pragma once

#include <kelvo/utils/string_provider.h>

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QTime>

namespace Utils {

// The translated texts and formats that several parts of the program share,
// worded and translated in one place (context "QObject"). It is also the
// string provider handed to the core library.
class StringHelper : public QObject, public Kelvo::Utils::StringProvider
{
    Q_OBJECT

public:
    explicit StringHelper(QObject *parent = nullptr);
    ~StringHelper() override;

    // "Unknown", or an empty text when emptyText is true.
    QString unknownText(bool emptyText) const override;

    // 0 SIP, 1 IM address, 2 Quillon ID, 3 LDAP directory.
    static QString credentialsTypeName(int type);
    // The web portal's name as the interface (true) or accessibility (false) shows it.
    static QString plexaName(bool uiForm);
    static QString plexaMenuName();
    // days: until the password expires; INT_MIN when it must be changed now.
    static QString passwordExpiryText(int days);
    // "B" below 1 KB, then "KB", "MB" and "GB" with one decimal digit.
    static QString formatSize(qint64 bytes);
    // 12 Small, 20 Medium, 30 Large, 31 HD; a null text for any other level.
    static QString videoProfileLevelName(int level);
    // The time in the system locale's short format without its seconds.
    static QString timeFormatWithoutSeconds(const QTime &time);
    static QString shareInitiateErrorText(int code);
    static QString shareConnectErrorText(int code);
    static QString shareStartErrorText(int code);
    // The text of an error code of the server's HTTP services; null when unknown.
    static QString jaskErrorText(int code);

    // The current UTC date-time shifted by an offset such as "+05:30",
    // "-03:00" or "02:00", marked as local time so it shows the wall clock
    // at that offset. An offset that is not "hh:mm" after its sign shifts by
    // nothing.
    static QDateTime dateTimeFromUtcOffset(const QString &offset);
    // The edit distance with insertion, deletion and substitution costing 1;
    // characters are compared exactly.
    static int levenshteinDistance(const QString &first, const QString &second);

    // A contact's or group's name inside a confirmation question: its first
    // 30 characters followed by "..." when it is longer. The questions show
    // their text as plain text, so markup in a name stays visible as typed.
    static QString questionName(const QString &name);

    // The system locale's short time format with its seconds removed.
    static QString shortTimeFormatWithoutSeconds(const QString &format);
};

} // namespace Utils
