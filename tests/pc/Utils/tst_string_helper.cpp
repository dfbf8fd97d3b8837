/*
 * Checks the texts and conversions of StringHelper, mostly by tables of input and expected result.
 * Expected texts are compared in full, so a change of wording in the helper has to be repeated
 * here. The static functions need no setup; unknownText() is instead called on an instance that is
 * registered with the core library for the length of one test. The date test depends on the
 * running clock and so checks a range, not one value.
 */
#include "Utils/Core/string_helper.h"

#include <kelvo/models/comms_session_participants.h>

#include <QtTest/QTest>

#include <climits>

using Utils::StringHelper;

// Functions with a _data slot run once per row; plexaNames() has no table and runs once.
class tst_StringHelper : public QObject
{
    Q_OBJECT

private slots:
    void unknownTextThroughTheProvider_data();
    void unknownTextThroughTheProvider();
    void formatSize_data();
    void formatSize();
    void passwordExpiryText_data();
    void passwordExpiryText();
    void credentialsTypeName_data();
    void credentialsTypeName();
    void videoProfileLevelName_data();
    void videoProfileLevelName();
    void shareErrorTexts_data();
    void shareErrorTexts();
    void jaskErrorText_data();
    void jaskErrorText();
    void plexaNames();
    void formatWithoutSeconds_data();
    void formatWithoutSeconds();
    void levenshteinDistance_data();
    void levenshteinDistance();
    void dateTimeFromUtcOffset_data();
    void dateTimeFromUtcOffset();
};

void tst_StringHelper::unknownTextThroughTheProvider_data()
{
    QTest::addColumn<bool>("emptyText");
    QTest::addColumn<QString>("expected");
    QTest::newRow("named") << false << QStringLiteral("Unknown");
    // QCOMPARE treats a null and an empty QString as equal, so this row accepts either.
    QTest::newRow("empty") << true << QString();
}

// The core library reaches the helper only through its provider interface.
void tst_StringHelper::unknownTextThroughTheProvider()
{
    QFETCH(bool, emptyText);
    QFETCH(QString, expected);
    StringHelper helper;
    // The provider is set on the class, not on an object, so it stays in place until it is
    // replaced.
    Kelvo::Models::CommsSessionParticipants::setStringProvider(&helper);
    const Kelvo::Utils::StringProvider *provider
        = Kelvo::Models::CommsSessionParticipants::stringProvider();
    QCOMPARE(provider->unknownText(emptyText), expected);
    // The helper is a local object, so its pointer has to be withdrawn before the function ends
    // and the helper is destroyed.
    Kelvo::Models::CommsSessionParticipants::setStringProvider(nullptr);
}

void tst_StringHelper::formatSize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("expected");
    // Plain bytes have no decimals. From 1024 on the value is divided and shown with one decimal,
    // as 1536 / 1024 gives 1.5 KB.
    QTest::newRow("below a kilobyte") << qint64(1023) << QStringLiteral("1023 B");
    QTest::newRow("one kilobyte") << qint64(1024) << QStringLiteral("1.0 KB");
    QTest::newRow("one and a half kilobytes") << qint64(1536) << QStringLiteral("1.5 KB");
    QTest::newRow("one megabyte") << qint64(1048576) << QStringLiteral("1.0 MB");
    // The unit is chosen before rounding: one byte short of 1073741824 is still counted in
    // megabytes, and 1023.999999 rounds up to 1024.0.
    QTest::newRow("just below a gigabyte") << qint64(1073741823) << QStringLiteral("1024.0 MB");
    // The cast on the first factor makes the multiplication 64-bit; 5368709120 does not fit in an
    // int.
    QTest::newRow("five gigabytes") << qint64(5) * 1073741824 << QStringLiteral("5.0 GB");
    // A negative size is below the first limit, so it is printed as bytes with its sign.
    QTest::newRow("negative") << qint64(-5) << QStringLiteral("-5 B");
}

void tst_StringHelper::formatSize()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, expected);
    QCOMPARE(StringHelper::formatSize(bytes), expected);
}

void tst_StringHelper::passwordExpiryText_data()
{
    // Positive is days left, 0 is today and negative is days since expiry; INT_MIN has a meaning
    // of its own.
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("expected");
    QTest::newRow("in one day")
        << 1 << QStringLiteral("Your password expires in 1 day(s). Please update your password.");
    QTest::newRow("today") << 0
                           << QStringLiteral(
                                  "Your password expires today. Please update your password.");
    // The sign picks the sentence and is then dropped: -1 is shown as 1.
    QTest::newRow("one day ago")
        << -1 << QStringLiteral("Your password expired 1 day(s) ago. Please update your password.");
    // A marker, not a number of days. Its positive counterpart does not fit in an int, so it must
    // be recognised before the "ago" text is built.
    QTest::newRow("must change now")
        << INT_MIN << QStringLiteral("You must change your password before logging in.");
}

void tst_StringHelper::passwordExpiryText()
{
    QFETCH(int, days);
    QFETCH(QString, expected);
    QCOMPARE(StringHelper::passwordExpiryText(days), expected);
}

void tst_StringHelper::credentialsTypeName_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sip") << 0 << QStringLiteral("SIP");
    QTest::newRow("xmpp") << 1 << QStringLiteral("IM Address (xmpp)");
    QTest::newRow("quillon") << 2 << QStringLiteral("Quillon ID");
    QTest::newRow("ldap") << 3 << QStringLiteral("Corporate Directory (LDAP)");
    // One past the last known type; the next row is one before the first. Both get the same
    // fallback text, not an empty one.
    QTest::newRow("unknown") << 4 << QStringLiteral("Unknown credentials type");
    QTest::newRow("negative") << -1 << QStringLiteral("Unknown credentials type");
}

void tst_StringHelper::credentialsTypeName()
{
    QFETCH(int, type);
    QFETCH(QString, expected);
    QCOMPARE(StringHelper::credentialsTypeName(type), expected);
}

void tst_StringHelper::videoProfileLevelName_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("expected");
    QTest::newRow("small") << 12 << QStringLiteral("Small");
    QTest::newRow("medium") << 20 << QStringLiteral("Medium");
    QTest::newRow("large") << 30 << QStringLiteral("Large");
    QTest::newRow("hd") << 31 << QStringLiteral("HD");
    // Levels are matched exactly, not by range: 13 lies between Small at 12 and Medium at 20 but
    // has no name.
    QTest::newRow("other") << 13 << QString();
}

void tst_StringHelper::videoProfileLevelName()
{
    QFETCH(int, level);
    QFETCH(QString, expected);
    const QString name = StringHelper::videoProfileLevelName(level);
    QCOMPARE(name, expected);
    // Needed beside the line above, which would let an empty string pass for a null one; an
    // unknown level has to give null.
    QCOMPARE(name.isNull(), expected.isNull());
}

// The helper is called while the table is being built, so a row holds the finished text and one
// test function can serve three helper functions.
void tst_StringHelper::shareErrorTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("initiate") << StringHelper::shareInitiateErrorText(5)
                              << QStringLiteral("Error initiating share. (5)");
    // 409 has a sentence of its own, while 500 shows the general one. The code is added in
    // brackets in both cases.
    QTest::newRow("connect conflict")
        << StringHelper::shareConnectErrorText(409)
        << QStringLiteral(
               "You are already in the share. Please log out from your other clients. (409)");
    QTest::newRow("connect other") << StringHelper::shareConnectErrorText(500)
                                   << QStringLiteral("Unable to connect to share session. (500)");
    QTest::newRow("start") << StringHelper::shareStartErrorText(7)
                           << QStringLiteral("Error starting share. (7)");
}

void tst_StringHelper::shareErrorTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void tst_StringHelper::jaskErrorText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    // Unlike the share texts, these leave out the code, so the wording alone tells errors apart:
    // 100019 and 110649 differ just in which maximum was reached.
    QTest::newRow("credentials") << 1 << QStringLiteral("Please set your credentials");
    QTest::newRow("authentication") << 2 << QStringLiteral("Authentication failed");
    QTest::newRow("network") << 4 << QStringLiteral("Network error");
    QTest::newRow("empty field") << 7
                                 << QStringLiteral(
                                        "Field is empty. Please enter a valid email address.");
    QTest::newRow("calls") << 100019
                           << QStringLiteral("Client encountered an error when trying to add "
                                             "participant. Maximum active call count reached.");
    QTest::newRow("not found") << 101002
                               << QStringLiteral("Client encountered an error when trying locate "
                                                 "participant. Call/Participant not found.");
    QTest::newRow("participants")
        << 110649
        << QStringLiteral("Client encountered an error when trying to add participant. Maximum "
                          "participant count reached.");
    // 3 lies between the known codes 2 and 4. It gives a null string, so a caller that needs some
    // text must supply its own.
    QTest::newRow("unknown") << 3 << QString();
}

void tst_StringHelper::jaskErrorText()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    const QString text = StringHelper::jaskErrorText(code);
    QCOMPARE(text, expected);
    // Tells null from empty, which the comparison above does not.
    QCOMPARE(text.isNull(), expected.isNull());
}

void tst_StringHelper::plexaNames()
{
    QCOMPARE(StringHelper::plexaName(true), QStringLiteral("Plexa"));
    QCOMPARE(StringHelper::plexaName(false), QStringLiteral("plexa"));
    // In Qt menu texts the ampersand marks the next letter as the mnemonic, here P, and is not
    // shown itself.
    QCOMPARE(StringHelper::plexaMenuName(), QStringLiteral("&Plexa"));
}

void tst_StringHelper::formatWithoutSeconds_data()
{
    // These are format patterns, not times; the seconds field is cut from the pattern before any
    // time is formatted.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // The colon before the seconds goes with them, and what follows, here the AM/PM marker, stays.
    QTest::newRow("12 hour") << QStringLiteral("h:mm:ss AP") << QStringLiteral("h:mm AP");
    QTest::newRow("24 hour") << QStringLiteral("HH:mm:ss") << QStringLiteral("HH:mm");
    QTest::newRow("no seconds") << QStringLiteral("HH:mm") << QStringLiteral("HH:mm");
    // With no colon in front, just the two letters are removed, so the space after them remains at
    // the start.
    QTest::newRow("seconds first") << QStringLiteral("ss HH") << QStringLiteral(" HH");
}

void tst_StringHelper::formatWithoutSeconds()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(StringHelper::shortTimeFormatWithoutSeconds(format), expected);
}

void tst_StringHelper::levenshteinDistance_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("expected");
    // Against an empty text the distance is the length of the other one. The next row swaps the
    // arguments to cover the empty text on either side.
    QTest::newRow("empty and abc") << QString() << QStringLiteral("abc") << 3;
    QTest::newRow("abc and empty") << QStringLiteral("abc") << QString() << 3;
    QTest::newRow("one substitution") << QStringLiteral("abc") << QStringLiteral("abd") << 1;
    // Letters are compared by exact case, so a and A differ and all three count as substitutions.
    // Callers that want to ignore case must convert first.
    QTest::newRow("case counts") << QStringLiteral("abc") << QStringLiteral("ABC") << 3;
    // Three edits: k to s, e to i, and an added g.
    QTest::newRow("kitten sitting") << QStringLiteral("kitten") << QStringLiteral("sitting") << 3;
    QTest::newRow("equal") << QStringLiteral("same") << QStringLiteral("same") << 0;
}

void tst_StringHelper::levenshteinDistance()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, expected);
    QCOMPARE(StringHelper::levenshteinDistance(first, second), expected);
}

void tst_StringHelper::dateTimeFromUtcOffset_data()
{
    QTest::addColumn<QString>("offset");
    QTest::addColumn<int>("expectedSeconds");
    // 5 * 3600 + 30 * 60 = 19800; an offset without a sign counts as positive.
    QTest::newRow("no sign") << QStringLiteral("05:30") << 19800;
    QTest::newRow("plus") << QStringLiteral("+05:30") << 19800;
    QTest::newRow("minus") << QStringLiteral("-03:00") << -10800;
    // An offset that cannot be read counts as zero, so the result shows plain UTC and reports no
    // error.
    QTest::newRow("not a time") << QStringLiteral("+5h") << 0;
}

// The result shows the wall clock at the offset: its fields are those of
// UTC shifted by the offset, marked as local time.
void tst_StringHelper::dateTimeFromUtcOffset()
{
    QFETCH(QString, offset);
    QFETCH(int, expectedSeconds);
    // The helper reads the clock itself, so its exact moment is unknown; the readings before and
    // after the call enclose it.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QDateTime shifted = StringHelper::dateTimeFromUtcOffset(offset);
    const QDateTime after = QDateTime::currentDateTimeUtc();
    QCOMPARE(shifted.timeSpec(), Qt::LocalTime);
    // The same date and time fields read as UTC, which keeps the machine's own time zone out of
    // the comparison. At 10:00 UTC, "+05:30" gives the fields 15:30 and "-03:00" gives 07:00.
    const QDateTime asUtc(shifted.date(), shifted.time(), Qt::UTC);
    QVERIFY(asUtc >= before.addSecs(expectedSeconds));
    QVERIFY(asUtc <= after.addSecs(expectedSeconds));
}

// No windows are used here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_StringHelper)

#include "tst_string_helper.moc"
