#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QVector>

namespace Kelvo {
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Models {

class TimelineEntry;

// The user's history as the server keeps it, newest first: calls (missed
// ones among them), voice mails and, per peer, the latest chat message.
// Fetched when made and again on fetchCallLogs, a page at a time: the first
// page, then the next whenever a view asks for more (fetchMore). A missed
// call is new while it is later than the time the call logs were last
// visited; the counts of what is new cover the pages not fetched yet too.
class KELVO_EXPORT Timeline : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(bool fetching READ isFetching NOTIFY fetchingChanged)
    Q_PROPERTY(
        bool callLogsRetrievalFailed READ callLogsRetrievalFailed NOTIFY retrievalFailedChanged)
    Q_PROPERTY(
        bool voiceMailRetrievalFailed READ voiceMailRetrievalFailed NOTIFY retrievalFailedChanged)
    Q_PROPERTY(int newCallsCount READ newCallsCount NOTIFY newCallsCountChanged)
    Q_PROPERTY(int missedCallsCount READ newCallsCount NOTIFY newCallsCountChanged)
    Q_PROPERTY(int newChatsCount READ newChatsCount NOTIFY newChatsCountChanged)
    Q_PROPERTY(
        int unreadVoiceMailsCount READ unreadVoiceMailsCount NOTIFY newVoiceMailsCountChanged)
    // The system's output mute and volume (0 to 100), with which voice mails play.
    Q_PROPERTY(bool mediaMuted READ isMediaMuted NOTIFY mediaMutedChanged)
    Q_PROPERTY(int mediaVolume READ mediaVolume NOTIFY mediaVolumeLevelChanged)
public:
    enum Role {
        ContactRole = 326,
        EntryRole = 344,
        EntryTypeRole,
        DirectionRole,
        MissedRole,
        TimestampRole,
        AddressRole,
        NameRole,
        DurationRole,
        TextRole,
        HasNewCommsRole,
        // Every row is a Groups::TimelineItem, as the selection code reads it.
        ItemTypeRole = 317
    };
    Q_ENUM(Role)
    // Voice mail of the history: none, audio only, or visual (with video messages).
    enum VoiceMailType { NoVoiceMail = 0, AudioVoiceMail = 1, VisualVoiceMail = 2 };
    Q_ENUM(VoiceMailType)

    Timeline(Sessions::SessionManagerBase *session, Contacts::Contacts *contacts, int voiceMailType,
             bool chatEnabled, QObject *parent = nullptr);

    // The session whose history this is; its entries reach the server through it.
    Sessions::SessionManagerBase *session() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    bool isFetching() const { return m_Fetching; }
    bool callLogsRetrievalFailed() const { return m_RetrievalFailed; }
    bool voiceMailRetrievalFailed() const { return m_RetrievalFailed && m_VoiceMailType; }
    int newCallsCount() const { return m_NewCalls; }
    int newChatsCount() const { return m_NewChats; }
    int unreadVoiceMailsCount() const { return m_UnreadVoiceMails; }
    TimelineEntry *entryAt(int row) const;
    QDateTime lastCallLogsVisitedTime() const { return m_LastVisited; }
    bool isMediaMuted() const { return m_MediaMuted; }
    int mediaVolume() const { return m_MediaVolume; }
    void setLastCallLogsVisitedTime(const QDateTime &time);

public slots:
    void fetchCallLogs();
    void clearMissedCalls();
    void clearMissedChatItems();
    void clearUnreadVoiceMails();
    void clearMissedCallsAndVoiceMails();
    // Missed calls and chats and unheard voice mails are all seen.
    void clearMissedHistory();
    // Stops every voice mail that plays (a call starts).
    void pauseMedia();
    // The system's output was muted or unmuted, or its volume changed.
    void mediaMuteChanged(bool muted);
    void mediaVolumeChanged(int volume);
    // Asks the server to delete the voice mail with that entry id; its row
    // goes once the server did, voicemailDeleteFailed follows a refusal.
    void deleteVoiceMail(const QString &entryId);

signals:
    void voicemailDeleteFailed();
    // The server refused to mark a voice mail heard or unheard.
    void voicemailSetReadStatusFailed();
    void countChanged();
    void fetchingChanged();
    void retrievalFailedChanged();
    void newCallsCountChanged();
    void newChatsCountChanged();
    void newVoiceMailsCountChanged();
    void mediaMutedChanged(bool muted);
    void mediaVolumeLevelChanged(int volume);

private:
    struct Row
    {
        TimelineEntry *entry = nullptr;
        QString name;
        int durationSec = 0;
        QString text;
        bool missed = false;
    };

    // What is new in the pages not fetched yet.
    struct News
    {
        int calls = 0;
        int chats = 0;
        int voiceMails = 0;
    };

    // Asks for the page from offset; the first page replaces every row.
    void fetchPage(int offset);
    // A page of the history, as the server answers it.
    struct Page
    {
        QJsonArray entries;
        // What is new beyond the page ("newCalls", "unreadChats", "unheardVoiceMails").
        QJsonObject rest;
        // Whether pages follow.
        bool more = false;
        int offset = 0;
        int total = 0;
    };
    void onFetched(const Page &page, bool first);
    // The rows of a page not held yet, each connected to the model.
    QVector<Row> rowsOf(const QJsonArray &entries);
    Row rowOf(const QJsonObject &item);
    void setFetching(bool fetching);
    void setRetrievalFailed(bool failed);
    void countNew();
    void onEntryChanged();
    void removeEntry(const QString &entryId);
    void markCallsSeen();
    void markChatsSeen();
    void markVoiceMailsHeard();
    // Tells the server which kind of history the user has seen: "chats",
    // "calls", "voicemails" or "all".
    void reportSeen(const QString &kind);

    QPointer<Sessions::SessionManagerBase> m_Session;
    QPointer<Contacts::Contacts> m_Contacts;
    const int m_VoiceMailType;
    const bool m_ChatEnabled;
    QVector<Row> m_Rows;
    // The entry ids held, so an entry a later page repeats is not shown twice.
    QSet<QString> m_Ids;
    // Where the next page starts on the server; whether there is one.
    int m_NextOffset = 0;
    bool m_More = false;
    bool m_PageFetching = false;
    // Counts the fetches from the first page: a reply to an older one is dropped.
    int m_Generation = 0;
    News m_Rest;
    QDateTime m_LastVisited;
    // Missed calls the server was told are seen; each is told once.
    QSet<TimelineEntry *> m_SeenSent;
    bool m_Fetching = false;
    bool m_RetrievalFailed = false;
    int m_NewCalls = 0;
    int m_NewChats = 0;
    int m_UnreadVoiceMails = 0;
    bool m_MediaMuted = false;
    int m_MediaVolume = 100;
};

} // namespace Models
} // namespace Kelvo
