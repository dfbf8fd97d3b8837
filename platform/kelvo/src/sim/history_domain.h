#pragma once

#include "server_domain.h"

#include <QtCore/QHash>
#include <QtCore/QVector>

#include <memory>

namespace Kelvo {
namespace Sim {

// The signed-in user's history and voice mail: the timeline of calls, voice
// mails and chats, served whole or a page at a time; the marks on it (missed
// calls seen, chats read, voice mails heard); voice mails deleted and their media.
class HistoryDomain : public ServerDomain
{
public:
    using ServerDomain::ServerDomain;

    void registerWith(RequestTable &requests, EventRoutes &events) override;

private:
    // One entry of the timeline before it is written out.
    struct TimelineItem
    {
        enum Source { WorldHistory, SentMessage, VoiceMail };
        qint64 time = 0;
        Source source = WorldHistory;
        // Into the world's history, the messages or the world's voice mail.
        int index = 0;
        bool shown = true;
    };
    // The timeline worked out for one user, while the history it was worked out from holds.
    struct KeptTimeline
    {
        QString own;
        int revision = 0;
        QVector<TimelineItem> items;
    };

    Reply handleFetchTimeline(const QJsonObject &args);
    // A history entry's other side as the timeline shows it.
    QJsonObject peerJson(const QString &peer) const;
    // The timeline of the user with that key, newest first: worked out once and
    // kept until a message, a voice mail or the world changes.
    const QVector<TimelineItem> &timelineOf(const QString &own) const;
    QVector<TimelineItem> buildTimeline(const QString &own) const;
    QJsonObject timelineJson(const TimelineItem &item, const QString &own) const;
    QJsonObject timelineNews(const TimelineItem *begin, const TimelineItem *end, const QString &own,
                             const QDateTime &since) const;
    Reply handleResetMissedCalls(const QJsonObject &args);
    Reply handleDismissUnreadMessages(const QJsonObject &args);
    void readChatsWith(const QString &peer);
    Reply handleClearMissed(const QJsonObject &args);
    Reply handleVoiceMailRead(const QJsonObject &args);
    Reply handleVoiceMailUnread(const QJsonObject &args);
    Reply markVoiceMail(const QJsonObject &args, bool heard);
    Reply handleDeleteVoiceMail(const QJsonObject &args);
    Reply handleFetchVoiceMailMedia(const QJsonObject &args);
    QString generatedVoiceMailMedia(const VoicemailMessage &message);

    mutable std::unique_ptr<KeptTimeline> m_Timeline;
    // The clips made for video voice mails without a media file, by message id.
    QHash<QString, QString> m_GeneratedVoiceMailMedia;
};

} // namespace Sim
} // namespace Kelvo
