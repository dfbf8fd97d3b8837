#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtGui/QColor>

class QQmlEngine;
class QTimer;

namespace QML {

// The QML singleton "QmlHelper": the rules every view shares for showing
// dates, times, durations, sizes, presence and search hits.
class QmlHelper : public QObject
{
    Q_OBJECT
    // Always empty; bindings append it to be evaluated again at midnight.
    Q_PROPERTY(QString dayChangedProperty READ dayChangedProperty NOTIFY dayChanged)

public:
    explicit QmlHelper(QObject *parent = nullptr);
    ~QmlHelper() override;

    QString dayChangedProperty() const;

    // True when the system locale's short time format has no AM/PM part.
    Q_INVOKABLE bool use24HourClock() const;
    Q_INVOKABLE QString amText() const;
    Q_INVOKABLE QString pmText() const;

    Q_INVOKABLE QString formatTime(const QDateTime &dateTime) const;
    Q_INVOKABLE QString formatDate(const QDateTime &dateTime) const;
    Q_INVOKABLE QString formatDateTime(const QDateTime &dateTime) const;
    // "Today, <time>" for today, else the narrow date and time.
    Q_INVOKABLE QString formatHistoryEntryTime(const QDateTime &dateTime) const;
    // The time today, the short weekday and time within six days, else the
    // narrow date and time.
    Q_INVOKABLE QString formatPresenceExpirationTime(const QDateTime &dateTime) const;
    // "<start> - <end>", with dates without the year when the days differ.
    Q_INVOKABLE QString formatCalendarEventDateTime(const QDateTime &startDateTime,
                                                    const QDateTime &endDateTime) const;
    Q_INVOKABLE QString formatSize(qlonglong size) const;
    Q_INVOKABLE QString formatHistoryEntryDuration(const QTime &time,
                                                   bool leadingZeroes = true) const;
    // Wraps at 24 hours.
    Q_INVOKABLE QString formatDurationinMsecs(qlonglong time, bool leadingZeroes = true) const;

    // Others' presence state 20 shows as busy (state 19).
    Q_INVOKABLE QString getPresenceIcon(int id, bool self = false) const;
    Q_INVOKABLE QString getBlfIcon(int state) const;
    // The branded direction icon of a history call; empty for any other object.
    Q_INVOKABLE QString getTimelineStatusImageSource(QObject *entry) const;
    // The branded audio, video or fax icon of a voicemail entry; empty for
    // any other object.
    Q_INVOKABLE QString getVoicemailTypeIndicatorImage(QObject *entry) const;
    // Whether an image source can be shown: an installed image provider, an
    // existing resource or an existing file.
    Q_INVOKABLE bool checkResource(const QString &resource) const;

    Q_INVOKABLE QString toPlainText(const QString &html) const;
    Q_INVOKABLE QString toHtmlEscaped(const QString &text) const;
    Q_INVOKABLE QString elideText(const QString &text, int maxWidth, const QString &fontFamily,
                                  int fontSize) const;
    // The elided, escaped text with each hit of the search text (or, when
    // the whole text is not found, of its words) wrapped in a span of style.
    Q_INVOKABLE QString modifyStyle(const QString &text, const QString &search,
                                    const QString &style, const QString &fontFamily, int fontSize,
                                    int maxWidth) const;
    // Web addresses become anchors; nothing else is escaped, so the text must
    // be trusted.
    Q_INVOKABLE QString addHrefs(const QString &text) const;
    // Control characters (and the vertical bar) become blanks; trimmed.
    Q_INVOKABLE QString stripWhiteSpaceChars(const QString &name) const;
    Q_INVOKABLE QString applyFontIfMsgHasUnicodeEmojis(const QString &text) const;
    // A name or status text of a peer for one row: no line breaks, its
    // direction isolated from what stands beside it.
    Q_INVOKABLE QString peerText(const QString &text) const;
    // "Work: ", "Mobile: " and so on for the kind of the contact's call
    // number; empty for another kind or an object that is not a contact.
    Q_INVOKABLE QString getCallNumberPrefix(const QVariant &contact) const;
    // Opens a web page in the desktop's browser; other schemes are refused.
    Q_INVOKABLE bool openUrlExternally(const QString &url) const;
    // Whether a web view may load the address ("file:" and unknown schemes
    // are refused with a log line naming the scheme).
    Q_INVOKABLE bool webViewMayLoad(const QUrl &url) const;
    // "scheme://host:port" of an address, for log lines and page dialogs.
    Q_INVOKABLE QString urlOrigin(const QUrl &url) const;
    // Loads the web-content library (its QML and WebEngine) on first use;
    // false, logged, when it cannot be loaded.
    Q_INVOKABLE bool loadWebContent() const;
    // The XML indented by four spaces.
    Q_INVOKABLE QString formatXmlToTree(const QString &xml) const;
    // How many times the engine's component cache was cleared: an object
    // that keeps a component across a clear (the menus' shared style) makes
    // a new one, since items compiled afterwards no longer take the old one.
    Q_INVOKABLE int componentCacheRevision() const;
    static void clearComponentCache(QQmlEngine *engine);

    Q_INVOKABLE QString getGroupName(const QVariant &groupVar) const;
    Q_INVOKABLE QString getParticipantListHeaderName(const QVariant &groupVar) const;
    // "Unavailable" or "Private" for the names the server configures for
    // hidden callers, else the name.
    Q_INVOKABLE QString getNameToDisplay(const QString &name) const;
    Q_INVOKABLE QString getHistoryEntrySubTypeString(int type) const;
    Q_INVOKABLE QString getTranslatedSmileyDescription(const QVariant &smileyType) const;
    Q_INVOKABLE QString getPlexaTranslation(bool capitalized) const;
    // The text of a core-library action (provider: a Kelvo::Actions::Provider or null).
    Q_INVOKABLE QString getTooltip(int actionId, QObject *provider) const;
    // " (<mute shortcut>)" for appending to a tooltip, or empty.
    Q_INVOKABLE QString getDecoratedMuteShortcutString() const;
    // key: a QKeySequence::StandardKey.
    Q_INVOKABLE QString standardKeyToString(int key) const;

    Q_INVOKABLE QString normalizePhoneNumber(const QString &number) const;
    Q_INVOKABLE bool comparePhoneNumbers(const QString &number1, const QString &number2) const;
    Q_INVOKABLE int getPhoneNumberMaxLength() const;
    Q_INVOKABLE int getURLMaxLength() const;
    Q_INVOKABLE int getPortMaxValue() const;
    // The profile's user agent with the client's identification added once.
    // The profile (a WebEngine profile) is read through its "httpUserAgent"
    // property, so this library does not link WebEngine.
    Q_INVOKABLE QString createWebEngineUserAgent(QObject *profile) const;
    Q_INVOKABLE QColor getSaturatedColor(const QColor &color, double saturationFactor) const;

signals:
    void customPlexaUrlClicked(QString url);
    void dayChanged();

private slots:
    void startDayChangeTimer();

private:
    QString groupName(const QVariant &groupVar, bool participantHeaders) const;

    QHash<int, QString> m_PresenceIcons;
    QHash<int, QString> m_OwnPresenceIcons;
    QHash<int, QString> m_BlfIcons;
    QTimer *m_DayChangeUpdateTimer;
};

} // namespace QML
