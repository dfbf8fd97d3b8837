/*
 * Exercises the helper object that QML views call for icons, texts, durations, links and colours.
 * Most slots build a new QmlHelper, pass in one row of values and compare the returned string, so
 * rows do not depend on each other. The history tests first turn a row into a real model object,
 * and the highlighting tests also check that the markup parses. Log output is observed through
 * LogCapture, where the order of building the capture and the helper decides what gets counted.
 * The resource test additionally needs the shared QML engine.
 */
#include "Providers/branded_image_provider.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/utils/qml_helper.h"

#include <kelvo/api_provider/controller.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/models/smileys.h>
#include <kelvo/models/timeline_entry_call.h>
#include <kelvo/models/timeline_entry_voice_mail.h>
#include <quor/apache_logger.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryFile>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QFontMetrics>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickImageProvider>
#include <QtTest/QTest>
#include <QtWebEngine/QQuickWebEngineProfile>

using Kelvo::Contacts::IGroup;
using Kelvo::Models::TimelineEntry;
using Kelvo::Models::TimelineEntryCall;
using Quor::Core::Logging::LogCapture;

namespace {

// Handed to the helper and also used for the tests' own QFontMetrics, so both sides measure with
// the same family.
const QString KFont = QStringLiteral("DejaVu Sans");
const QString KStyle = QStringLiteral("color:red");

// Builds the markup expected around a hit. The two-argument arg() fills both places in one pass,
// so a percent sign in the text is not substituted again. The text must already be escaped, as in
// span("R&amp;D").
QString span(const QString &text)
{
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(KStyle, text);
}

// Well-formed when it parses as the content of one element.
bool isWellFormed(const QString &markup)
{
    // The added root element lets plain text or several spans in a row parse as one document.
    QXmlStreamReader reader(QStringLiteral("<root>%1</root>").arg(markup));
    // atEnd() also becomes true after a parse error, so broken markup ends the loop instead of
    // hanging it.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// The kinds of object a history delegate may hand to the icon look-ups.
enum class EntryKind { Call, VoiceMail, PlainEntry, OtherObject, Null };

// Builds the object for one history row. The parent owns the result, and call matters for
// EntryKind::Call alone. The kind is separate from info.type, so a row can pair a plain
// TimelineEntry with a voicemail type.
QObject *makeEntry(EntryKind kind, TimelineEntry::Info info, TimelineEntryCall::CallInfo call,
                   QObject *parent)
{
    switch (kind) {
    case EntryKind::Call:
        return new TimelineEntryCall(info, call, nullptr, parent);
    case EntryKind::VoiceMail:
        return new Kelvo::Models::TimelineEntryVoiceMail(info, QString(), nullptr, parent);
    case EntryKind::PlainEntry:
        return new TimelineEntry(info, nullptr, parent);
    case EntryKind::OtherObject:
        return new QObject(parent);
    case EntryKind::Null:
        break;
    }
    return nullptr;
}

// The branded address of a history image, or empty.
QString brandedHistoryImage(const QString &name)
{
    // An empty name stays empty instead of becoming a bare path prefix, so a row can write "" for
    // "no image".
    if (name.isEmpty())
        return QString();
    return Providers::BrandedImageProvider::instance()->pathPrefix()
        + QStringLiteral("windows/MainWindow/History/") + name;
}

} // namespace

// QTest stores columns in QVariant, so these types must be declared as metatypes before
// addColumn() and QFETCH use them. The macro has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(EntryKind)
Q_DECLARE_METATYPE(TimelineEntry::EntryType)
Q_DECLARE_METATYPE(TimelineEntry::Direction)

class tst_QmlHelper : public QObject
{
    Q_OBJECT

private slots:
    void startUpLogsTheDayChangeTimer();
    void presenceIcon_data();
    void presenceIcon();
    void blfIcon_data();
    void blfIcon();
    void historyEntryImages_data();
    void historyEntryImages();
    void modifyStyle_data();
    void modifyStyle();
    void hitInTheElidedPartMarksTheEllipsis();
    void elideTextFitsTheWidth();
    void addHrefs();
    void checkResource_data();
    void checkResource();
    void stripWhiteSpaceChars_data();
    void stripWhiteSpaceChars();
    void durations_data();
    void durations();
    void presenceExpirationTime();
    void nameToDisplayWithoutConfiguration_data();
    void nameToDisplayWithoutConfiguration();
    void smileyDescription_data();
    void smileyDescription();
    void unknownSmileyLogsOneError();
    void groupNames_data();
    void groupNames();
    void historyEntrySubType_data();
    void historyEntrySubType();
    void phoneNumbers();
    void textConversions();
    void saturatedColor_data();
    void saturatedColor();
    void webEngineUserAgent();
};

void tst_QmlHelper::startUpLogsTheDayChangeTimer()
{
    // The capture must exist before the helper, because the awaited message is logged while the
    // helper is constructed.
    LogCapture capture;
    QML::QmlHelper helper;
    const QStringList messages = capture.messages().filter(
        QStringLiteral("Day change update timer started to time in msecs :"));
    QCOMPARE(messages.size(), 1);
    bool isNumber = false;
    // Takes the part after the last colon, so colons earlier in the log line do no harm;
    // toLongLong() ignores the blank before the number.
    const qint64 interval = messages.first().section(QLatin1Char(':'), -1).toLongLong(&isNumber);
    QVERIFY(isNumber);
    // The limit is 25 hours, not 24, because a day on which the clocks go back lasts that long. 25
    // * 3600 * 1000 is 90,000,000 and still fits an int.
    QVERIFY(interval > 0 && interval <= 25 * 3600 * 1000);
}

void tst_QmlHelper::presenceIcon_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("self");
    QTest::addColumn<QString>("expected");
    // The icon name does not follow the state name: 20 shows the busy picture and 21 the dnd
    // picture.
    QTest::newRow("unavailable shows busy") << 20 << false << "qrc:/presence/presence_busy.png";
    QTest::newRow("busy shows dnd") << 21 << false << "qrc:/presence/presence_dnd.png";
    QTest::newRow("own unavailable") << 20 << true << "qrc:/presence/ownpresence_busy.png";
    // States 0, 1 and 31 differ by the self flag. 0 and 31 have an icon for oneself and none for
    // others, while 1 is the reverse.
    QTest::newRow("none for others") << 0 << false << "";
    QTest::newRow("none for oneself") << 0 << true << "qrc:/presence/ownpresence_offline.png";
    QTest::newRow("own pending") << 1 << true << "";
    QTest::newRow("others available 31") << 31 << false << "";
    QTest::newRow("own available 31") << 31 << true << "qrc:/presence/ownpresence_online.png";
    QTest::newRow("pending") << 1 << false << "qrc:/presence/presence_pending.png";
    QTest::newRow("desk phone") << 10 << false << "qrc:/presence/presence_ondesk.png";
    QTest::newRow("own meeting") << 15 << true << "qrc:/presence/ownpresence_busyinmeeting.png";
    // States 29 and 30 take their picture from the "ownpresence" set even when self is false.
    QTest::newRow("vacation uses own icon") << 30 << false << "qrc:/presence/ownpresence_away.png";
    QTest::newRow("training uses own icon") << 29 << false << "qrc:/presence/ownpresence_busy.png";
    // A state without a picture yields an empty string, not a default icon.
    QTest::newRow("state 22") << 22 << true << "";
}

void tst_QmlHelper::presenceIcon()
{
    QFETCH(int, state);
    QFETCH(bool, self);
    QFETCH(QString, expected);
    QML::QmlHelper helper;
    QCOMPARE(helper.getPresenceIcon(state, self), expected);
}

void tst_QmlHelper::blfIcon_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unknown") << 0 << "";
    QTest::newRow("offline") << 1 << "qrc:/windows/TeamTelephony/blf_offline.png";
    QTest::newRow("available") << 2 << "qrc:/windows/TeamTelephony/blf_available.png";
    // Both ringing directions, 3 and 4, share one picture.
    QTest::newRow("incoming") << 3 << "qrc:/windows/TeamTelephony/blf_ringing.png";
    QTest::newRow("outgoing") << 4 << "qrc:/windows/TeamTelephony/blf_ringing.png";
    QTest::newRow("in call") << 5 << "qrc:/windows/TeamTelephony/blf_incall.png";
}

void tst_QmlHelper::blfIcon()
{
    QFETCH(int, state);
    QFETCH(QString, expected);
    QML::QmlHelper helper;
    QCOMPARE(helper.getBlfIcon(state), expected);
}

void tst_QmlHelper::historyEntryImages_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<TimelineEntry::EntryType>("type");
    QTest::addColumn<TimelineEntry::Direction>("direction");
    // Selects the voicemail picture; the call rows leave it at 0.
    QTest::addColumn<int>("subType");
    QTest::addColumn<bool>("missed");
    QTest::addColumn<bool>("huntGroup");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("voicemail");

    const auto call = EntryKind::Call;
    const auto in = TimelineEntry::Incoming;
    const auto out = TimelineEntry::Outgoing;
    QTest::newRow("outgoing call") << call << TimelineEntry::Call << out << 0 << false << false
                                   << "history_outgoing_normal.png"
                                   << "";
    // The missed flag counts for incoming calls only, so this row expects the same picture as the
    // one before.
    QTest::newRow("missed flag on an outgoing call")
        << call << TimelineEntry::Call << out << 0 << true << false << "history_outgoing_normal.png"
        << "";
    QTest::newRow("incoming call")
        << call << TimelineEntry::Call << in << 0 << false << false << "history_incoming_normal.png"
        << "";
    QTest::newRow("missed call") << call << TimelineEntry::Call << in << 0 << true << false
                                 << "history_missed_normal.png"
                                 << "";
    // Both flags are set and the hunt group picture wins, which fixes the order of the checks.
    QTest::newRow("hunt group before missed")
        << call << TimelineEntry::Call << in << 0 << true << true << "history_hunt_group_normal.png"
        << "";
    // The hunt group picture also comes before the outgoing one.
    QTest::newRow("outgoing to a hunt group") << call << TimelineEntry::Call << out << 0 << false
                                              << true << "history_hunt_group_normal.png"
                                              << "";
    QTest::newRow("audio voicemail")
        << EntryKind::VoiceMail << TimelineEntry::VoiceMail << in << 0 << false << false << ""
        << "vm_audio.png";
    QTest::newRow("video message")
        << EntryKind::VoiceMail << TimelineEntry::VoiceMail << in << 1 << false << false << ""
        << "vm_video.png";
    QTest::newRow("fax") << EntryKind::VoiceMail << TimelineEntry::VoiceMail << in << 2 << false
                         << false << ""
                         << "vm_fax.png";
    // Just 0 and 1 have pictures of their own; 2 and an unknown value such as 7 both end at the
    // fax picture.
    QTest::newRow("unknown media is a fax")
        << EntryKind::VoiceMail << TimelineEntry::VoiceMail << in << 7 << false << false << ""
        << "vm_fax.png";
    // The voicemail picture depends on the entry's type and subtype, so an object of the base
    // class is enough.
    QTest::newRow("plain voicemail entry")
        << EntryKind::PlainEntry << TimelineEntry::VoiceMail << in << 1 << false << false << ""
        << "vm_video.png";
    // The status picture, in contrast, needs a real TimelineEntryCall; a base entry typed as a
    // call gets none.
    QTest::newRow("plain call entry")
        << EntryKind::PlainEntry << TimelineEntry::Call << in << 0 << false << false << ""
        << "";
    QTest::newRow("chat entry") << EntryKind::PlainEntry << TimelineEntry::Chat << in << 0 << false
                                << false << ""
                                << "";
    // An object of a foreign class and a null pointer are both accepted and lead to empty strings.
    QTest::newRow("other object") << EntryKind::OtherObject << TimelineEntry::Call << in << 0
                                  << false << false << ""
                                  << "";
    QTest::newRow("null") << EntryKind::Null << TimelineEntry::Call << in << 0 << false << false
                          << ""
                          << "";
}

void tst_QmlHelper::historyEntryImages()
{
    QFETCH(EntryKind, kind);
    QFETCH(TimelineEntry::EntryType, type);
    QFETCH(TimelineEntry::Direction, direction);
    QFETCH(int, subType);
    QFETCH(bool, missed);
    QFETCH(bool, huntGroup);
    QFETCH(QString, status);
    QFETCH(QString, voicemail);

    TimelineEntry::Info info;
    info.type = type;
    info.direction = direction;
    info.subType = subType;
    // Owns the entry and outlives the helper, which is declared later and so destroyed first.
    QObject owner;
    QObject *entry = makeEntry(kind, info, {missed, huntGroup}, &owner);
    QML::QmlHelper helper;
    // Both look-ups run for each row, so a call row also proves that it gets no voicemail picture,
    // and the other way round.
    QCOMPARE(helper.getTimelineStatusImageSource(entry), brandedHistoryImage(status));
    QCOMPARE(helper.getVoicemailTypeIndicatorImage(entry), brandedHistoryImage(voicemail));
}

void tst_QmlHelper::modifyStyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("expected");
    // Without a search text there is no span, but the name is still escaped for use as rich text.
    QTest::newRow("no search") << "Ann & Bo"
                               << ""
                               << "Ann &amp; Bo";
    // Matching ignores case and the output keeps the original letters: "Ann" at 0 and "ann" at 5
    // are wrapped, leaving "a " and "ex" outside.
    QTest::newRow("two hits, one capitalised") << "Anna annex"
                                               << "ann" << span("Ann") + "a " + span("ann") + "ex";
    // "lars berg" does not occur as a whole, so its two words are looked up singly. The spans
    // follow the order of the name, not of the search.
    QTest::newRow("words when the whole is missing")
        << "Berg Lars"
        << "lars berg" << span("Berg") + " " + span("Lars");
    // "ab" covers positions 0 to 1 and "bc" 1 to 2. They share the "b", so one span must cover 0
    // to 2; two would repeat or cross it.
    QTest::newRow("overlapping hits merge") << "abc"
                                            << "ab bc" << span("abc");
    // "ab" ends where "cd" begins, with no shared character, so two spans remain.
    QTest::newRow("touching hits stay apart") << "abcd"
                                              << "ab cd" << span("ab") + span("cd");
    // The search has to run on the raw name and the escaping has to follow. Searching in "R&amp;D"
    // would miss "r&d", and a search for "amp" would hit the entity.
    QTest::newRow("escaped ampersand") << "R&D team"
                                       << "r&d" << span("R&amp;D") + " team";
    // Tags typed into a name must be shown as text; just the hit itself is real markup.
    QTest::newRow("markup in a name stays text") << "<b>Eve</b>"
                                                 << "eve"
                                                 << "&lt;b&gt;" + span("Eve") + "&lt;/b&gt;";
    QTest::newRow("no hit") << "Carl"
                            << "xyz"
                            << "Carl";
}

void tst_QmlHelper::modifyStyle()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, expected);
    QML::QmlHelper helper;
    // 10000 pixels is far wider than these names, so eliding does not interfere with the
    // highlighting.
    const QString result = helper.modifyStyle(text, search, KStyle, KFont, 12, 10000);
    QCOMPARE(result, expected);
    // Crossing spans or an entity cut in half would fail here.
    QVERIFY(isWellFormed(result));
}

void tst_QmlHelper::hitInTheElidedPartMarksTheEllipsis()
{
    QML::QmlHelper helper;
    const QString name = QStringLiteral("Alexandra Montgomery-Whitfield");
    // The limit is exactly the width of the first name in the same font and pixel size. The full
    // name cannot fit, and the searched "Whitfield" falls into the hidden part.
    const int width = QFontMetrics([] {
                          QFont font(KFont);
                          font.setPixelSize(12);
                          return font;
                      }())
                          .horizontalAdvance(QStringLiteral("Alexandra"));
    const QString visible = helper.elideText(name, width, KFont, 12);
    // Confirms that the name was really shortened; 0x2026 is the ellipsis character.
    QVERIFY(visible.endsWith(QChar(0x2026)));
    const QString result
        = helper.modifyStyle(name, QStringLiteral("whitfield"), KStyle, KFont, 12, width);
    // The visible letters stay unstyled and the final ellipsis alone is wrapped, which tells the
    // user that the hit lies in the hidden part. The visible part has no character that needs
    // escaping, so it can be compared directly.
    QCOMPARE(result, visible.left(visible.size() - 1) + span(QString(QChar(0x2026))));
}

void tst_QmlHelper::elideTextFitsTheWidth()
{
    QML::QmlHelper helper;
    QFont font(KFont);
    font.setPixelSize(14);
    const QString elided
        = helper.elideText(QStringLiteral("Bartholomew Featherstonehaugh"), 80, KFont, 14);
    QVERIFY(elided.endsWith(QChar(0x2026)));
    // The ellipsis counts towards the 80 pixels; cutting first and appending it afterwards could
    // exceed them.
    QVERIFY(QFontMetrics(font).horizontalAdvance(elided) <= 80);
    // A text that already fits comes back unchanged, without an ellipsis.
    QCOMPARE(helper.elideText(QStringLiteral("Bo"), 80, KFont, 14), QStringLiteral("Bo"));
}

void tst_QmlHelper::addHrefs()
{
    QML::QmlHelper helper;
    const QString text = QStringLiteral("See https://a.example/x?y=1&z=2 and www.b.example now");
    QCOMPARE(helper.addHrefs(text),
             QStringLiteral("See <a href=\"https://a.example/x?y=1&amp;z=2\">"
                            "https://a.example/x?y=1&z=2</a> and "
                            "<a href=\"www.b.example\">www.b.example</a> now"));
    QCOMPARE(helper.addHrefs(QStringLiteral("no links")), QStringLiteral("no links"));
}

// Overrides no request function. It serves to have an id installed on the engine, since the check
// is expected to succeed without a loadable image.
class EmptyImageProvider : public QQuickImageProvider
{
public:
    EmptyImageProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    { }
};

void tst_QmlHelper::checkResource_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<bool>("expected");
    // Just the provider id "probe" decides; the path behind it names no image and the result is
    // still true.
    QTest::newRow("installed provider, any image") << "image://probe/no/such.png" << true;
    QTest::newRow("provider not installed") << "image://absent/a.png" << false;
    // This row needs the Tarvent controls resource to be linked into the test program.
    QTest::newRow("existing resource") << "qrc:/modules/Tarvent/Controls/qmldir" << true;
    QTest::newRow("missing resource") << "qrc:/no/such/file.png" << false;
    QTest::newRow("missing file") << "/no/such/file.png" << false;
}

void tst_QmlHelper::checkResource()
{
    QFETCH(QString, resource);
    QFETCH(bool, expected);
    // Declared ahead of the first use of the shared engine and kept until the end of the row.
    Utils::SharedQmlEngineHelper engineHelper(nullptr);
    // The engine takes ownership of the provider, so the test must not delete it.
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->addImageProvider(QStringLiteral("probe"),
                                                                         new EmptyImageProvider);
    QML::QmlHelper helper;
    QCOMPARE(helper.checkResource(resource), expected);
}

void tst_QmlHelper::stripWhiteSpaceChars_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // The tab and carriage return at the ends are trimmed, while the line break inside becomes one
    // blank so the words do not run together.
    QTest::newRow("tab and line break") << "\tSales\nTeam\r"
                                        << "Sales Team";
    // The vertical bar is treated like white space although it is a visible character.
    QTest::newRow("vertical bar") << "a|b"
                                  << "a b";
    QTest::newRow("form feed and vertical tab") << "\fx\vy"
                                                << "x y";
    QTest::newRow("plain") << "Room"
                           << "Room";
}

void tst_QmlHelper::stripWhiteSpaceChars()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QML::QmlHelper helper;
    QCOMPARE(helper.stripWhiteSpaceChars(name), expected);
}

void tst_QmlHelper::durations_data()
{
    QTest::addColumn<qlonglong>("msecs");
    QTest::addColumn<bool>("leadingZeroes");
    QTest::addColumn<QString>("expected");
    // 65,000 ms are 65 s, which is 1 min 5 s. The flag affects the first field alone; the seconds
    // keep two digits in both forms.
    QTest::newRow("short, zeroes") << qlonglong(65000) << true << "01:05";
    QTest::newRow("short, no zeroes") << qlonglong(65000) << false << "1:05";
    // 3,723,000 ms are 3600 + 120 + 3 seconds. The hour field appears only once there is an hour
    // to show.
    QTest::newRow("long, no zeroes") << qlonglong(3723000) << false << "1:02:03";
    QTest::newRow("long, zeroes") << qlonglong(3723000) << true << "01:02:03";
    // 86,400,000 ms are one full day, so the result counts from zero again and just the remaining
    // 5 s are shown.
    QTest::newRow("a day wraps") << qlonglong(86400000 + 5000) << true << "00:05";
}

void tst_QmlHelper::durations()
{
    QFETCH(qlonglong, msecs);
    QFETCH(bool, leadingZeroes);
    QFETCH(QString, expected);
    QML::QmlHelper helper;
    QCOMPARE(helper.formatDurationinMsecs(msecs, leadingZeroes), expected);
    // A default QTime is invalid and must give an empty string, not "00:00".
    QCOMPARE(helper.formatHistoryEntryDuration(QTime(), leadingZeroes), QString());
}

void tst_QmlHelper::presenceExpirationTime()
{
    QML::QmlHelper helper;
    const QLocale locale = QLocale::system();
    // Read once, so the other dates are offsets from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // On the current day the time alone is enough.
    QCOMPARE(helper.formatPresenceExpirationTime(now), helper.formatTime(now));
    // Within the coming week the short weekday name is put before the time.
    const QDateTime inThreeDays = now.addDays(3);
    QCOMPARE(helper.formatPresenceExpirationTime(inThreeDays),
             locale.dayName(inThreeDays.date().dayOfWeek(), QLocale::ShortFormat)
                 + QStringLiteral(", ") + helper.formatTime(inThreeDays));
    // Seven days ahead falls on the same weekday as today, so a day name would be ambiguous. That
    // date and a past one are written out in full.
    for (const QDateTime &far : {now.addDays(7), now.addDays(-1)})
        QCOMPARE(helper.formatPresenceExpirationTime(far),
                 locale.toString(far, QLocale::NarrowFormat));
    QCOMPARE(helper.formatPresenceExpirationTime(QDateTime()), QString());
}

void tst_QmlHelper::nameToDisplayWithoutConfiguration_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    // Even a usable name is replaced, so the result does not depend on the argument here.
    QTest::newRow("a name") << "Lars Berg";
}

// Without a signed-in client there is no configuration to tell hidden callers
// from others.
void tst_QmlHelper::nameToDisplayWithoutConfiguration()
{
    QFETCH(QString, name);
    QML::QmlHelper helper;
    QCOMPARE(helper.getNameToDisplay(name), QStringLiteral("Unavailable"));
}

void tst_QmlHelper::smileyDescription_data()
{
    QTest::addColumn<QVariant>("smiley");
    QTest::addColumn<QString>("expected");
    // The three rows hold the same kind of value as an int, an enumeration value and a numeric
    // string; the variant must be converted, not compared by type.
    QTest::newRow("int") << QVariant(1) << "Happy, Smile smiley";
    QTest::newRow("enumeration") << QVariant::fromValue(Kelvo::Models::Smileys::Angry)
                                 << "Angry smiley";
    QTest::newRow("text number") << QVariant(QStringLiteral("21"))
                                 << "Shhh! no speak, lips sealed smiley";
}

void tst_QmlHelper::smileyDescription()
{
    QFETCH(QVariant, smiley);
    QFETCH(QString, expected);
    QML::QmlHelper helper;
    QCOMPARE(helper.getTranslatedSmileyDescription(smiley), expected);
}

void tst_QmlHelper::unknownSmileyLogsOneError()
{
    // Built before the capture, unlike in the start-up test, because the message logged by the
    // constructor would otherwise add to the record count.
    QML::QmlHelper helper;
    LogCapture capture;
    QCOMPARE(helper.getTranslatedSmileyDescription(31), QStringLiteral("Unknown smiley"));
    QCOMPARE(capture.records().size(), 1);
    QCOMPARE(capture.records().first().level, int(Quor::Core::Logging::Error));
    // Text that does not convert to a number ends in the same fallback, not in the description of
    // some valid smiley.
    QCOMPARE(helper.getTranslatedSmileyDescription(QStringLiteral("not a number")),
             QStringLiteral("Unknown smiley"));
}

void tst_QmlHelper::groupNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("header");
    // The built-in groups ignore the name stored in the object, which is "own" for each row.
    QTest::newRow("my contacts") << int(IGroup::MyContacts) << "My Contacts"
                                 << "My Contacts";
    QTest::newRow("favorites") << int(IGroup::Favorites) << "Favorites"
                               << "Favorites";
    // The two functions part here: the group name stays the object's own, while the participant
    // list uses a fixed heading.
    QTest::newRow("pending") << int(IGroup::PendingParticipants) << "own"
                             << "Pending";
    QTest::newRow("joined") << int(IGroup::JoinedParticipants) << "own"
                            << "Joined";
    QTest::newRow("user group") << 12 << "own"
                                << "own";
}

void tst_QmlHelper::groupNames()
{
    QFETCH(int, type);
    QFETCH(QString, group);
    QFETCH(QString, header);
    QML::QmlHelper helper;
    IGroup item(type, QStringLiteral("own"));
    // Wrapped as a plain QObject pointer, so the helper has to find out by itself that it is a
    // group.
    const QVariant value = QVariant::fromValue<QObject *>(&item);
    QCOMPARE(helper.getGroupName(value), group);
    QCOMPARE(helper.getParticipantListHeaderName(value), header);
    // A variant holding some other QObject gives an empty name instead of a failed cast being
    // used.
    QCOMPARE(helper.getGroupName(QVariant::fromValue<QObject *>(&helper)), QString());
}

void tst_QmlHelper::historyEntrySubType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("video") << 1 << "VideoMessage";
    QTest::newRow("fax") << 2 << "Fax";
    // A number that matches no enumerator gives an empty string.
    QTest::newRow("no key") << 7 << "";
}

void tst_QmlHelper::historyEntrySubType()
{
    QFETCH(int, type);
    QFETCH(QString, expected);
    QML::QmlHelper helper;
    QCOMPARE(helper.getHistoryEntrySubTypeString(type), expected);
}

void tst_QmlHelper::phoneNumbers()
{
    QML::QmlHelper helper;
    // Blanks, brackets and the hyphen go, and the leading plus stays.
    QCOMPARE(helper.normalizePhoneNumber(QStringLiteral(" +49 (30) 123-45 ")),
             QStringLiteral("+493012345"));
    // Both sides reduce to 030123, so formatting does not make two numbers different.
    QVERIFY(helper.comparePhoneNumbers(QStringLiteral("030 123"), QStringLiteral("030-123")));
    QVERIFY(!helper.comparePhoneNumbers(QStringLiteral("030 123"), QStringLiteral("030 124")));
    QCOMPARE(helper.getPhoneNumberMaxLength(), 64);
    // The largest value of a 16-bit port number.
    QCOMPARE(helper.getPortMaxValue(), 65535);
    QVERIFY(helper.getURLMaxLength() > 0);
}

void tst_QmlHelper::textConversions()
{
    QML::QmlHelper helper;
    // Tags are dropped and entities decoded, so this does more than strip angle brackets.
    QCOMPARE(helper.toPlainText(QStringLiteral("<b>Hi</b> &amp; bye")), QStringLiteral("Hi & bye"));
    QCOMPARE(helper.toHtmlEscaped(QStringLiteral("<a> & \"b\"")),
             QStringLiteral("&lt;a&gt; &amp; &quot;b&quot;"));
    // Each level is indented by four blanks, an element with text alone stays on one line, and the
    // result ends with a line break.
    QCOMPARE(helper.formatXmlToTree(QStringLiteral("<a><b>1</b></a>")),
             QStringLiteral("<a>\n    <b>1</b>\n</a>\n"));
    QCOMPARE(helper.getPlexaTranslation(true), QStringLiteral("Plexa"));
    QCOMPARE(helper.getPlexaTranslation(false), QStringLiteral("plexa"));
}

void tst_QmlHelper::saturatedColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("saturation");
    // 200 * 0.5 = 100. The arguments of fromHsv() are hue, saturation, value and alpha.
    QTest::newRow("halved") << QColor::fromHsv(120, 200, 100, 50) << 0.5 << 100;
    // 200 * 2.0 = 400 lies above the HSV maximum and is held at 255; an unchecked value would make
    // the colour invalid.
    QTest::newRow("capped") << QColor::fromHsv(120, 200, 100, 50) << 2.0 << 255;
    // 3 * 0.5 = 1.5 becomes 1, since the fraction is cut off and not rounded.
    QTest::newRow("truncated") << QColor::fromHsv(120, 3, 100, 50) << 0.5 << 1;
}

void tst_QmlHelper::saturatedColor()
{
    QFETCH(QColor, color);
    QFETCH(double, factor);
    QFETCH(int, saturation);
    QML::QmlHelper helper;
    const QColor result = helper.getSaturatedColor(color, factor);
    QCOMPARE(result.hsvSaturation(), saturation);
    // Hue, value and alpha must pass through unchanged; alpha is the one most easily lost when a
    // colour is rebuilt.
    QCOMPARE(result.hsvHue(), 120);
    QCOMPARE(result.value(), 100);
    QCOMPARE(result.alpha(), 50);
}

// The identification is added once, however often a view asks.
void tst_QmlHelper::webEngineUserAgent()
{
    QML::QmlHelper helper;
    QQuickWebEngineProfile profile;
    const QString original = profile.httpUserAgent();
    const QString identification = Kelvo::ApiProvider::Controller::getIdentification();
    const QString userAgent = helper.createWebEngineUserAgent(&profile);
    // The browser's own agent has to stay in front, separated by a blank, so sites still recognise
    // the engine.
    QVERIFY(userAgent.startsWith(original + QLatin1Char(' ')));
    QVERIFY(userAgent.endsWith(QLatin1Char(' ') + identification));
    // Makes the next call start from an agent that already carries the identification; it must
    // then return the text unchanged.
    profile.setHttpUserAgent(userAgent);
    QCOMPARE(helper.createWebEngineUserAgent(&profile), userAgent);
}

QTEST_MAIN(tst_QmlHelper)

#include "tst_qml_helper.moc"
