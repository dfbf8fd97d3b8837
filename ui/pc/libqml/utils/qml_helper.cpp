/*
 * Offers QML a set of helpers that format dates, durations and names, choose icons, rework text
 * and pass other work on to the application's utility classes. Most methods compute their result
 * from the arguments, the system locale or the configuration and keep nothing. The lasting state
 * is small: icon tables filled by the constructor, a timer that emits dayChanged at midnight and
 * starts itself again, and a count of component cache clears that all helper objects share.
 */
#include "qml_helper.h"

#include "search_highlight.h"

#include "Providers/branded_image_provider.h"
#include "Utils/Contacts/peer_text.h"
#include "Utils/ContextMenus/actions_helper.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/string_helper.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Services/client_services.h"
#include "Utils/Web/external_link.h"
#include "Utils/Web/web_content_loader.h"
#include "Utils/Windows/shared_qml_engine_helper.h"

#include <kelvo/actions/provider.h>
#include <kelvo/api_provider/controller.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/models/smileys.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/models/timeline_entry_call.h>
#include <kelvo/utils/phone_number_parser.h>
#include <kelvo/utils/unicode_helper.h>
#include <kelvo/utils/url_utilities.h>
#include <kelvo/utils/user_agent.h>
#include <quor/checks.h>

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QMetaEnum>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeySequence>
#include <QtGui/QTextDocument>
#include <QtQml/QQmlEngine>
#include <QtXml/QDomDocument>

#include <algorithm>

namespace QML {

namespace {

// Bumped by every clear of a component cache (see clearComponentCache).
int s_ComponentCacheRevision = 0;

using Kelvo::Configuration::ConfigItem;
using Kelvo::Contacts::IGroup;
using Kelvo::Models::Smileys;
using Kelvo::Models::TimelineEntry;
using Kelvo::Models::TimelineEntryCall;

QString brandedImage(const QString &path)
{
    return Providers::BrandedImageProvider::instance()->pathPrefix() + path;
}

// The hunt group test comes first, so a redirected call gets that icon even when it was incoming
// and missed. Whatever is not incoming counts as outgoing.
QString callStatusImage(const TimelineEntryCall &call)
{
    if (call.isRedirectedToHuntGroup())
        return QStringLiteral("windows/MainWindow/History/history_hunt_group_normal.png");
    if (call.direction() == TimelineEntry::Incoming)
        return call.isMissed()
            ? QStringLiteral("windows/MainWindow/History/history_missed_normal.png")
            : QStringLiteral("windows/MainWindow/History/history_incoming_normal.png");
    return QStringLiteral("windows/MainWindow/History/history_outgoing_normal.png");
}

QString voicemailTypeImage(int mediaType)
{
    switch (mediaType) {
    case TimelineEntry::Default:
        return QStringLiteral("windows/MainWindow/History/vm_audio.png");
    case TimelineEntry::VideoMessage:
        return QStringLiteral("windows/MainWindow/History/vm_video.png");
    // Any subtype other than the two above is shown as a fax, including values added later.
    default:
        return QStringLiteral("windows/MainWindow/History/vm_fax.png");
    }
}

QString timeWithoutSeconds(const QDateTime &dateTime)
{
    return Utils::StringHelper::timeFormatWithoutSeconds(dateTime.time());
}

QString narrowDateTime(const QDateTime &dateTime)
{
    return QLocale::system().toString(dateTime, QLocale::NarrowFormat);
}

// A configured list of names: a string list, or one text with commas.
QStringList configuredNames(const Kelvo::Configuration::Config *config, int item)
{
    // A text such as "A, B,,C" gives A, B and C: empty parts are skipped and spaces around a name
    // are cut. Entries of a real string list are taken as they are, without trimming. An unset
    // value ends as an empty list, which matches no name.
    const QVariant value = config->value(item);
    if (value.type() == QVariant::StringList)
        return value.toStringList();
    QStringList names = value.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &name : names)
        name = name.trimmed();
    return names;
}

// The away and busy statuses of 23 (business trip) to 30 (vacation) show
// the own icons for everybody.
void addStatusIcons(QHash<int, QString> &icons)
{
    const QString away = QStringLiteral("qrc:/presence/ownpresence_away.png");
    const QString busy = QStringLiteral("qrc:/presence/ownpresence_busy.png");
    for (int state : {23, 24, 25, 27, 28, 30})
        icons.insert(state, away);
    for (int state : {26, 29})
        icons.insert(state, busy);
}

} // namespace

// The tables map numeric status values to image addresses. Own and other people's status have
// separate tables because the pictures differ and some values, such as 0 and 31, exist only for
// the user; addStatusIcons then adds 23 to 30 to both. The URL signal is forwarded only if the
// client services already exist at this point, as the connection is not tried again here.
QmlHelper::QmlHelper(QObject *parent)
    : QObject(parent)
    , m_PresenceIcons{{1, QStringLiteral("qrc:/presence/presence_pending.png")},
                      {2, QStringLiteral("qrc:/presence/presence_inactive.png")},
                      {3, QStringLiteral("qrc:/presence/presence_inactive.png")},
                      {4, QStringLiteral("qrc:/presence/presence_away.png")},
                      {5, QStringLiteral("qrc:/presence/presence_awayonmobile.png")},
                      {6, QStringLiteral("qrc:/presence/presence_offlineincall.png")},
                      {7, QStringLiteral("qrc:/presence/presence_away.png")},
                      {8, QStringLiteral("qrc:/presence/presence_away.png")},
                      {9, QStringLiteral("qrc:/presence/presence_present.png")},
                      {10, QStringLiteral("qrc:/presence/presence_ondesk.png")},
                      {11, QStringLiteral("qrc:/presence/presence_onmobile.png")},
                      {12, QStringLiteral("qrc:/presence/presence_present.png")},
                      {13, QStringLiteral("qrc:/presence/presence_busy.png")},
                      {14, QStringLiteral("qrc:/presence/presence_inmeeting.png")},
                      {15, QStringLiteral("qrc:/presence/presence_inmeeting.png")},
                      {16, QStringLiteral("qrc:/presence/presence_incall.png")},
                      {17, QStringLiteral("qrc:/presence/presence_incall.png")},
                      {18, QStringLiteral("qrc:/presence/presence_busy.png")},
                      {19, QStringLiteral("qrc:/presence/presence_busy.png")},
                      {20, QStringLiteral("qrc:/presence/presence_dnd.png")},
                      {21, QStringLiteral("qrc:/presence/presence_dnd.png")}}
    , m_OwnPresenceIcons{{0, QStringLiteral("qrc:/presence/ownpresence_offline.png")},
                         {2, QStringLiteral("qrc:/presence/ownpresence_offline.png")},
                         {3, QStringLiteral("qrc:/presence/ownpresence_offline.png")},
                         {4, QStringLiteral("qrc:/presence/ownpresence_away.png")},
                         {5, QStringLiteral("qrc:/presence/ownpresence_awayonmobile.png")},
                         {6, QStringLiteral("qrc:/presence/ownpresence_offlineincall.png")},
                         {7, QStringLiteral("qrc:/presence/ownpresence_away.png")},
                         {8, QStringLiteral("qrc:/presence/ownpresence_away.png")},
                         {9, QStringLiteral("qrc:/presence/ownpresence_online.png")},
                         {10, QStringLiteral("qrc:/presence/ownpresence_onlineondesk.png")},
                         {11, QStringLiteral("qrc:/presence/ownpresence_onlineonmobile.png")},
                         {12, QStringLiteral("qrc:/presence/ownpresence_online.png")},
                         {13, QStringLiteral("qrc:/presence/ownpresence_busy.png")},
                         {14, QStringLiteral("qrc:/presence/ownpresence_busyinmeeting.png")},
                         {15, QStringLiteral("qrc:/presence/ownpresence_busyinmeeting.png")},
                         {16, QStringLiteral("qrc:/presence/ownpresence_busyincall.png")},
                         {17, QStringLiteral("qrc:/presence/ownpresence_busyincall.png")},
                         {18, QStringLiteral("qrc:/presence/ownpresence_busy.png")},
                         {19, QStringLiteral("qrc:/presence/ownpresence_busy.png")},
                         {20, QStringLiteral("qrc:/presence/ownpresence_busy.png")},
                         {21, QStringLiteral("qrc:/presence/ownpresence_busy.png")},
                         {31, QStringLiteral("qrc:/presence/ownpresence_online.png")}}
    , m_BlfIcons{{1, QStringLiteral("qrc:/windows/TeamTelephony/blf_offline.png")},
                 {2, QStringLiteral("qrc:/windows/TeamTelephony/blf_available.png")},
                 {3, QStringLiteral("qrc:/windows/TeamTelephony/blf_ringing.png")},
                 {4, QStringLiteral("qrc:/windows/TeamTelephony/blf_ringing.png")},
                 {5, QStringLiteral("qrc:/windows/TeamTelephony/blf_incall.png")}}
    , m_DayChangeUpdateTimer(new QTimer(this))
{
    if (Utils::ClientServices *services = Utils::ClientServices::forWindows())
        CONNECT(this, &QmlHelper::customPlexaUrlClicked, services,
                &Utils::ClientServices::customPlexaUrlClicked);
    addStatusIcons(m_PresenceIcons);
    addStatusIcons(m_OwnPresenceIcons);
    m_DayChangeUpdateTimer->setSingleShot(true);
    // A coarse timer may fire a little early, before midnight.
    m_DayChangeUpdateTimer->setTimerType(Qt::PreciseTimer);
    // Qt calls slots in the order they were connected, so directly connected listeners hear of the
    // new day before the timer is set for the next one. The timer is single-shot and would stop
    // after one midnight without the second connection.
    CONNECT(m_DayChangeUpdateTimer, &QTimer::timeout, this, &QmlHelper::dayChanged);
    CONNECT(m_DayChangeUpdateTimer, &QTimer::timeout, this, &QmlHelper::startDayChangeTimer);
    startDayChangeTimer();
}

QmlHelper::~QmlHelper() = default;

QString QmlHelper::dayChangedProperty() const
{
    return QString();
}

bool QmlHelper::use24HourClock() const
{
    // Formats with an AM/PM marker contain an "a" in either case, so "h:mm AP" means a 12-hour
    // clock and "HH:mm" a 24-hour one.
    return !QLocale::system()
                .timeFormat(QLocale::ShortFormat)
                .contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

QString QmlHelper::amText() const
{
    return QLocale::system().amText();
}

QString QmlHelper::pmText() const
{
    return QLocale::system().pmText();
}

QString QmlHelper::formatTime(const QDateTime &dateTime) const
{
    return timeWithoutSeconds(dateTime);
}

QString QmlHelper::formatDate(const QDateTime &dateTime) const
{
    return QLocale::system().toString(dateTime.date(), QLocale::NarrowFormat);
}

QString QmlHelper::formatDateTime(const QDateTime &dateTime) const
{
    if (!dateTime.isValid())
        return QString();
    // The pattern is translatable so that a language can put the time before the date. Passing
    // both values in one arg call keeps a percent sign in the first from being taken for a
    // placeholder.
    return tr("%1 %2", "Date and time").arg(formatDate(dateTime), timeWithoutSeconds(dateTime));
}

QString QmlHelper::formatHistoryEntryTime(const QDateTime &dateTime) const
{
    // An invalid date never equals today, so it goes on to narrowDateTime, where QLocale gives an
    // empty text.
    if (dateTime.date() == QDate::currentDate())
        return tr("Today, %1").arg(timeWithoutSeconds(dateTime));
    return narrowDateTime(dateTime);
}

// Gets shorter the nearer the time is: the time alone for today, weekday and time for the next six
// days, the full date otherwise, which includes past days. The limit is 6 because a weekday name
// seven days ahead would be the same as today's.
QString QmlHelper::formatPresenceExpirationTime(const QDateTime &dateTime) const
{
    if (!dateTime.isValid())
        return QString();
    // daysTo counts midnights, not spans of 24 hours: from Monday 23:50 to Tuesday 00:10 is 1, so
    // the weekday is shown although only 20 minutes remain.
    const qint64 days = QDateTime::currentDateTime().daysTo(dateTime);
    if (days == 0)
        return timeWithoutSeconds(dateTime);
    if (days >= 1 && days <= 6)
        return QStringLiteral("%1, %2").arg(
            QLocale::system().dayName(dateTime.date().dayOfWeek(), QLocale::ShortFormat),
            timeWithoutSeconds(dateTime));
    return narrowDateTime(dateTime);
}

// Gives "10:00 - 11:00" for an event within one day and puts the date before both times when the
// days differ, as in "5/3 22:00 - 5/4 01:00". If either end is invalid, the result is empty rather
// than half a range.
QString QmlHelper::formatCalendarEventDateTime(const QDateTime &startDateTime,
                                               const QDateTime &endDateTime) const
{
    if (!startDateTime.isValid() || !endDateTime.isValid())
        return QString();
    QString start = timeWithoutSeconds(startDateTime);
    QString end = timeWithoutSeconds(endDateTime);
    if (startDateTime.date() != endDateTime.date()) {
        const QLocale locale = QLocale::system();
        // Takes the year out of the locale's short pattern together with a separator on either
        // side of it: "M/d/yy" becomes "M/d" and "yyyy-MM-dd" becomes "MM-dd".
        const QString pattern = locale.dateFormat(QLocale::ShortFormat)
                                    .remove(QRegularExpression(QStringLiteral("[\\W]?y+[\\W]?")));
        start = tr("%1 %2", "Date and time")
                    .arg(locale.toString(startDateTime.date(), pattern), start);
        end = tr("%1 %2", "Date and time").arg(locale.toString(endDateTime.date(), pattern), end);
    }
    return QStringLiteral("%1 - %2").arg(start, end);
}

QString QmlHelper::formatSize(qlonglong size) const
{
    return Utils::StringHelper::formatSize(size);
}

// Treats the time of day as a length, so it can show less than 24 hours. Hours appear only when
// there are any: 5 minutes 7 seconds gives "5:07", or "05:07" with leading zeroes, and an hour
// more gives "1:05:07".
QString QmlHelper::formatHistoryEntryDuration(const QTime &time, bool leadingZeroes) const
{
    if (!time.isValid())
        return QString();
    if (time.hour() == 0)
        return time.toString(leadingZeroes ? QStringLiteral("mm:ss") : QStringLiteral("m:ss"));
    return time.toString(leadingZeroes ? QStringLiteral("hh:mm:ss") : QStringLiteral("h:mm:ss"));
}

QString QmlHelper::formatDurationinMsecs(qlonglong time, bool leadingZeroes) const
{
    // The remainder stays below one day, which fits both an int and a QTime. Whole days drop out,
    // so 90000000 ms, or 25 hours, is shown as "1:00:00".
    return formatHistoryEntryDuration(QTime(0, 0).addMSecs(static_cast<int>(time % 86400000)),
                                      leadingZeroes);
}

// Other people's status 20 is looked up as 19 and so shows presence_busy.png, while 21 keeps
// presence_dnd.png. For the user's own status the id is used unchanged. An id missing from the
// table gives an empty string.
QString QmlHelper::getPresenceIcon(int id, bool self) const
{
    if (self)
        return m_OwnPresenceIcons.value(id);
    return m_PresenceIcons.value(id == 20 ? 19 : id);
}

QString QmlHelper::getBlfIcon(int state) const
{
    return m_BlfIcons.value(state);
}

QString QmlHelper::getTimelineStatusImageSource(QObject *entry) const
{
    const auto *call = qobject_cast<TimelineEntryCall *>(entry);
    return call ? brandedImage(callStatusImage(*call)) : QString();
}

QString QmlHelper::getVoicemailTypeIndicatorImage(QObject *entry) const
{
    const auto *timelineEntry = qobject_cast<TimelineEntry *>(entry);
    // The subtype is only read as a kind of voicemail once the entry is known to be one.
    if (!timelineEntry || timelineEntry->entryType() != TimelineEntry::VoiceMail)
        return QString();
    return brandedImage(voicemailTypeImage(timelineEntry->subType()));
}

int QmlHelper::componentCacheRevision() const
{
    return s_ComponentCacheRevision;
}

// The engine must not be null. The count goes up after the cache is emptied, so whoever sees a new
// number can rely on the clear having been done. It is one counter for the process, whichever
// engine was cleared.
void QmlHelper::clearComponentCache(QQmlEngine *engine)
{
    engine->clearComponentCache();
    ++s_ComponentCacheRevision;
}

bool QmlHelper::checkResource(const QString &resource) const
{
    const QString imageScheme = QStringLiteral("image://");
    if (resource.startsWith(imageScheme)) {
        const QString provider = resource.mid(imageScheme.size()).section(QLatin1Char('/'), 0, 0);
        QQmlEngine *engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        return engine && engine->imageProvider(provider);
    }
    if (resource.startsWith(QLatin1String("qrc:/")))
        return QFile::exists(resource.mid(3));
    // Anything without a known prefix is taken as a plain file path.
    return QFile::exists(resource);
}

QString QmlHelper::toPlainText(const QString &html) const
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString QmlHelper::toHtmlEscaped(const QString &text) const
{
    return text.toHtmlEscaped();
}

QString QmlHelper::elideText(const QString &text, int maxWidth, const QString &fontFamily,
                             int fontSize) const
{
    // Qt keeps the font engines, so making the metrics per call costs little
    // next to the elision itself (see the text benchmark).
    QFont font(fontFamily);
    // The size is in pixels, not points, and must be above 0, since Qt ignores other pixel sizes.
    font.setPixelSize(fontSize);
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, maxWidth);
}

// Elides first and hands both the full and the shortened text to the marking step. Font, size and
// width must be those the text is drawn with, or the cut falls in a different place than on
// screen.
QString QmlHelper::modifyStyle(const QString &text, const QString &search, const QString &style,
                               const QString &fontFamily, int fontSize, int maxWidth) const
{
    return SearchHighlight::mark(text, elideText(text, maxWidth, fontFamily, fontSize), search,
                                 style);
}

// Wraps each address found by the shared URL matcher in an anchor, working from left to right on a
// copy that grows with every replacement.
QString QmlHelper::addHrefs(const QString &text) const
{
    QString result = text;
    const QRegularExpression &matcher = Kelvo::Utils::URLUtilities::getUrlMatcher();
    for (QRegularExpressionMatch match = matcher.match(result, 0); match.hasMatch();) {
        const QString url = match.captured(0);
        const QString anchor
            = QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), url);
        result.replace(match.capturedStart(0), match.capturedLength(0), anchor);
        // The search resumes behind the inserted anchor; from an earlier position it would find
        // the same address inside the anchor again and the loop would not end. An address of 10
        // characters at position 0, with nothing to escape, makes an anchor of 35, so the next
        // search starts at 36.
        match = matcher.match(result, match.capturedStart(0) + anchor.size() + 1);
    }
    return result;
}

QString QmlHelper::stripWhiteSpaceChars(const QString &name) const
{
    QString result = name;
    // Replaced by a space rather than deleted, so that words on two lines do not run together.
    // Each character is replaced on its own, so a CR LF pair leaves two spaces; only the ends are
    // trimmed.
    result.replace(QRegularExpression(QStringLiteral("[\\f|\\n|\\r|\\t|\\v]")),
                   QStringLiteral(" "));
    return result.trimmed();
}

QString QmlHelper::peerText(const QString &text) const
{
    return Utils::PeerText::forDisplay(text);
}

QString QmlHelper::getCallNumberPrefix(const QVariant &contact) const
{
    using Kelvo::Contacts::Properties;
    // The cast gives null for an empty variant as well as for an object of another class, and both
    // end in an empty prefix.
    const auto *object = qobject_cast<Kelvo::Contacts::IContact *>(contact.value<QObject *>());
    if (!object)
        return QString();
    QString prefix;
    switch (object->callNumberType()) {
    case Properties::WorkPhone:
        prefix = tr("Work:");
        break;
    case Properties::MobilePhone:
        prefix = tr("Mobile:");
        break;
    case Properties::HomePhone:
        prefix = tr("Home:");
        break;
    case Properties::ExtensionNumber:
        prefix = tr("Extension:");
        break;
    case Properties::Pager:
        prefix = tr("Pager:");
        break;
    case Properties::ConferenceNumber:
        prefix = tr("Conference:");
        break;
    default:
        break;
    }
    // The space is added here, outside the translated words, so translations need not carry it and
    // an empty prefix stays empty.
    return prefix.isEmpty() ? prefix : prefix + QLatin1Char(' ');
}

bool QmlHelper::openUrlExternally(const QString &url) const
{
    return Utils::ExternalLink::open(url);
}

bool QmlHelper::webViewMayLoad(const QUrl &url) const
{
    return Utils::ExternalLink::mayLoadInView(url);
}

QString QmlHelper::urlOrigin(const QUrl &url) const
{
    return Utils::ExternalLink::origin(url);
}

bool QmlHelper::loadWebContent() const
{
    return Utils::WebContentLoader::get() != nullptr;
}

QString QmlHelper::applyFontIfMsgHasUnicodeEmojis(const QString &text) const
{
    QString result = text;
    Kelvo::Utils::UnicodeHelper::applyFontIfMsgHasUnicodeEmojis(result);
    return result;
}

QString QmlHelper::formatXmlToTree(const QString &xml) const
{
    QDomDocument document(QStringLiteral("data"));
    document.setContent(xml);
    // Writing the parsed document out again, with 4 spaces per level, is what produces the
    // indented tree.
    return document.toString(4);
}

// Serves both public variants. The two participant groups have a translated title only when
// participantHeaders is set; otherwise they break out of the switch and use the group's own name,
// like any group not listed here.
QString QmlHelper::groupName(const QVariant &groupVar, bool participantHeaders) const
{
    const auto *group = qobject_cast<const IGroup *>(groupVar.value<QObject *>());
    if (!group)
        return QString();
    switch (group->getType()) {
    case IGroup::MyContacts:
        return tr("My Contacts");
    case IGroup::Favorites:
        return tr("Favorites");
    case IGroup::PendingParticipants:
        if (participantHeaders)
            return tr("Pending");
        break;
    case IGroup::JoinedParticipants:
        if (participantHeaders)
            return tr("Joined");
        break;
    default:
        break;
    }
    return group->getName();
}

QString QmlHelper::getGroupName(const QVariant &groupVar) const
{
    return groupName(groupVar, false);
}

QString QmlHelper::getParticipantListHeaderName(const QVariant &groupVar) const
{
    return groupName(groupVar, true);
}

// Replaces names that the configuration lists as placeholders with a translated word. The
// comparison is exact, including case. A name in both lists is shown as unavailable, because that
// list is checked first. Without services or configuration the lists cannot be consulted, so every
// name is reported as unavailable instead of being shown unchecked.
QString QmlHelper::getNameToDisplay(const QString &name) const
{
    const Utils::ClientServices *services = Utils::ClientServices::forWindows();
    const Kelvo::Configuration::Config *config = services ? services->config() : nullptr;
    if (!config || name.isEmpty())
        return tr("Unavailable");
    if (configuredNames(config, ConfigItem::UnavailableNames).contains(name))
        return tr("Unavailable");
    if (configuredNames(config, ConfigItem::PrivateNames).contains(name))
        return tr("Private");
    return name;
}

QString QmlHelper::getHistoryEntrySubTypeString(int type) const
{
    const QMetaEnum subTypes = QMetaEnum::fromType<Kelvo::Models::TimelineEntry::SubType>();
    const char *key = subTypes.valueToKey(type);
    // The enumeration key itself is the source text, so translations must be filed under that key,
    // and renaming an enumerator loses its translation. Without a translation tr returns the key.
    // A number that is no enumerator has no key and gives an empty string.
    return key ? tr(key) : QString();
}

// Accepts the smiley either as the registered enumeration type or as anything that converts to a
// number, since a value can reach QML code in both forms.
QString QmlHelper::getTranslatedSmileyDescription(const QVariant &smileyType) const
{
    static const int typeId
        = qRegisterMetaType<Smileys::SmileyType>("Kelvo::Models::Smileys::SmileyType");
    int value = 0;
    if (smileyType.userType() == typeId) {
        value = smileyType.value<Smileys::SmileyType>();
    } else {
        bool converted = false;
        // A failed conversion returns 0, so the flag and not the number decides. None has no case
        // below and therefore ends in the error line and "Unknown smiley".
        value = smileyType.toInt(&converted);
        if (!converted)
            value = Smileys::None;
    }
    switch (value) {
    case Smileys::Happy:
        return tr("Happy, Smile smiley");
    case Smileys::Sad:
        return tr("Sad smiley");
    case Smileys::Wink:
        return tr("Wink smiley");
    case Smileys::BigGrin:
        return tr("Big grin smiley");
    case Smileys::Confused:
        return tr("Confused smiley");
    case Smileys::Blushing:
        return tr("Blushing, Embarrassed smiley");
    case Smileys::StickOutTongue:
        return tr("Stick-out tongue smiley");
    case Smileys::Kiss:
        return tr("Kiss, Red lips smiley");
    case Smileys::Shocked:
        return tr("Shocked, Surprised smiley");
    case Smileys::Cool:
        return tr("Cool, Sunglasses smiley");
    case Smileys::Worried:
        return tr("Worried smiley");
    case Smileys::Devilish:
        return tr("Devilish smiley");
    case Smileys::Crying:
        return tr("Crying smiley");
    case Smileys::Laughing:
        return tr("Laughing smiley");
    case Smileys::StraightFace:
        return tr("Straight face, Disappointed smiley");
    case Smileys::Angel:
        return tr("Angel, Innocent smiley");
    case Smileys::Nerd:
        return tr("Nerd smiley");
    case Smileys::Sleepy:
        return tr("Sleepy smiley");
    case Smileys::RollingEyes:
        return tr("Rolling eyes smiley");
    case Smileys::Sick:
        return tr("Sick, Berk smiley");
    case Smileys::LipsSealed:
        return tr("Shhh! no speak, lips sealed smiley");
    case Smileys::Rose:
        return tr("Rose, Flower smiley");
    case Smileys::Coffee:
        return tr("Cup of coffee smiley");
    case Smileys::Drink:
        return tr("Drink, Cocktail smiley");
    case Smileys::Idea:
        return tr("Idea (light bulb) smiley");
    case Smileys::LoveStruck:
        return tr("Love struck, Heart smiley");
    case Smileys::Bomb:
        return tr("Bomb smiley");
    case Smileys::Pouting:
        return tr("Pouting face smiley");
    case Smileys::Relaxed:
        return tr("Relaxed smiley");
    case Smileys::Angry:
        return tr("Angry smiley");
    default:
        LOG_ERROR << "false"
                  << "failed. break with failed assertion";
        return QStringLiteral("Unknown smiley");
    }
}

QString QmlHelper::getPlexaTranslation(bool capitalized) const
{
    return Utils::StringHelper::plexaName(capitalized);
}

QString QmlHelper::getTooltip(int actionId, QObject *provider) const
{
    return Utils::ActionsHelper::getActionText(
        actionId, qobject_cast<Kelvo::Actions::Provider *>(provider), false);
}

QString QmlHelper::getDecoratedMuteShortcutString() const
{
    const QString shortcut = Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sMute)
                                 .toString(QKeySequence::NativeText);
    // The leading space and the brackets are part of the result, so it can be appended directly to
    // a label; with no shortcut set, nothing is added.
    return shortcut.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(shortcut);
}

// The number must be a QKeySequence::StandardKey value. The text is the platform's primary binding
// for it in native notation, and is empty where the platform has none.
QString QmlHelper::standardKeyToString(int key) const
{
    return QKeySequence(static_cast<QKeySequence::StandardKey>(key))
        .toString(QKeySequence::NativeText);
}

QString QmlHelper::normalizePhoneNumber(const QString &number) const
{
    return Kelvo::Utils::PhoneNumberParser::normalizePhoneNumber(number);
}

bool QmlHelper::comparePhoneNumbers(const QString &number1, const QString &number2) const
{
    // Both sides are normalised first, so numbers that differ only in what the normalisation
    // removes count as equal.
    return normalizePhoneNumber(number1) == normalizePhoneNumber(number2);
}

int QmlHelper::getPhoneNumberMaxLength() const
{
    return 64;
}

int QmlHelper::getURLMaxLength() const
{
    return Kelvo::Utils::URLUtilities::getURLMaxLength();
}

int QmlHelper::getPortMaxValue() const
{
    return Kelvo::Utils::URLUtilities::getPortMaxValue();
}

// Only builds the string; setting it on the profile is left to the caller. The profile is read
// through its property by name, so any object with an "httpUserAgent" property will do.
QString QmlHelper::createWebEngineUserAgent(QObject *profile) const
{
    CHECK_RETURN_VAL(profile, QString());
    QString userAgent = profile->property("httpUserAgent").toString();
    const QString identification = Kelvo::ApiProvider::Controller::getIdentification();
    // Guards against growth when the result has been stored in the profile and this is called
    // again: the identification is then already present and the text is returned unchanged.
    if (!userAgent.contains(identification))
        userAgent
            += QLatin1Char(' ') + Kelvo::Utils::userAgent() + QLatin1Char(' ') + identification;
    return userAgent;
}

QColor QmlHelper::getSaturatedColor(const QColor &color, double saturationFactor) const
{
    const QColor hsv = color.toHsv();
    // fromHsv rejects a saturation above 255 and would return an invalid colour. With a factor of
    // 1.5, 100 becomes 150, while 200 would become 300 and is held at 255. The factor must not be
    // negative; a grey with saturation 0 stays as it is.
    const int saturation = std::min(255, static_cast<int>(hsv.hsvSaturation() * saturationFactor));
    return QColor::fromHsv(hsv.hsvHue(), saturation, hsv.value(), hsv.alpha());
}

// Sets the timer for the coming midnight, both at construction and after each timeout. The
// interval is worked out afresh from the clock each time, so delays do not add up from day to day.
void QmlHelper::startDayChangeTimer()
{
    CHECK_RETURN(m_DayChangeUpdateTimer);
    const QDateTime now = QDateTime::currentDateTime();
    // The start of the next date, so a call exactly at midnight waits for the following one
    // instead of firing at once.
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0));
    const qint64 interval = now.msecsTo(midnight);
    LOG_INFO << "Day change update timer started to time in msecs :" << interval;
    // Even a day of 25 hours at a clock change is 90000000 ms, well within an int.
    m_DayChangeUpdateTimer->start(static_cast<int>(interval));
}

} // namespace QML

// The invokables take a web engine profile, whose type moc must see whole.
#include "moc_qml_helper.cpp"
