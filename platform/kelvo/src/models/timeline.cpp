/*
 * Keeps the history of calls, voice mails and chats as a list model, fetched from the server page
 * by page. fetchCallLogs starts over at offset 0 and fetchMore asks for the next page; replies
 * pass through onFetched, rowsOf and rowOf, which build entry objects owned by the timeline. The
 * counts of new items are the sum of what the rows show and what the server reports in m_Rest, and
 * countNew must run after a change to either. Marking things as seen works on the entries, whose
 * change signals lead back to countNew through onEntryChanged.
 */
#include "kelvo/models/timeline.h"

#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/models/groups.h"
#include "kelvo/models/timeline_entry_call.h"
#include "kelvo/models/timeline_entry_voice_mail.h"
#include "kelvo/sessions/session_manager_base.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Models {

namespace {

// Rows a page of the history holds: a few screenfuls.
constexpr int s_PageSize = 200;

} // namespace

Timeline::Timeline(Sessions::SessionManagerBase *session, Contacts::Contacts *contacts,
                   int voiceMailType, bool chatEnabled, QObject *parent)
    : QAbstractListModel(parent)
    , m_Session(session)
    , m_Contacts(contacts)
    , m_VoiceMailType(voiceMailType)
    , m_ChatEnabled(chatEnabled)
{
    // The first fetch starts at once, so the session should have its link by now; without one only
    // the failure flag is set, and fetchCallLogs has to be called again.
    fetchCallLogs();
}

Sessions::SessionManagerBase *Timeline::session() const
{
    return m_Session;
}

int Timeline::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Rows.size();
}

QVariant Timeline::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Row &row = m_Rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        // The name is taken when the row is built; a row without one shows its address.
        return row.name.isEmpty() ? row.entry->address() : row.name;
    case EntryRole:
        return QVariant::fromValue<QObject *>(row.entry);
    case ContactRole:
        return QVariant::fromValue(row.entry->getContact());
    case EntryTypeRole:
        return row.entry->entryType();
    case DirectionRole:
        return row.entry->direction();
    case MissedRole:
        return row.missed;
    case TimestampRole:
        return row.entry->timestamp();
    case AddressRole:
        return row.entry->address();
    case DurationRole:
        return row.durationSec;
    case TextRole:
        return row.text;
    case HasNewCommsRole:
        return row.entry->hasNewComms();
    case ItemTypeRole:
        return int(Groups::TimelineItem);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> Timeline::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ContactRole, "contact");
    names.insert(EntryRole, "entry");
    names.insert(EntryTypeRole, "entryType");
    names.insert(DirectionRole, "direction");
    names.insert(MissedRole, "missed");
    names.insert(TimestampRole, "timestamp");
    names.insert(AddressRole, "address");
    names.insert(NameRole, "name");
    names.insert(DurationRole, "durationSec");
    names.insert(TextRole, "text");
    names.insert(HasNewCommsRole, "hasNewComms");
    names.insert(ItemTypeRole, "itemType");
    return names;
}

TimelineEntry *Timeline::entryAt(int row) const
{
    return row >= 0 && row < m_Rows.size() ? m_Rows.at(row).entry : nullptr;
}

void Timeline::setLastCallLogsVisitedTime(const QDateTime &time)
{
    // Moving this time can turn loaded missed calls from new to seen, hence the recount.
    m_LastVisited = time;
    countNew();
}

void Timeline::fetchCallLogs()
{
    // A new generation makes replies to earlier requests void. With a page of generation 1 under
    // way, a reload sets 2, and the late reply carrying 1 is dropped before it touches any state.
    ++m_Generation;
    m_PageFetching = false;
    fetchPage(0);
}

bool Timeline::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_More;
}

void Timeline::fetchMore(const QModelIndex &parent)
{
    // More rows may be announced while a page is still under way, so the flag keeps the same
    // offset from being asked for twice.
    if (canFetchMore(parent) && !m_PageFetching)
        fetchPage(m_NextOffset);
}

void Timeline::fetchPage(int offset)
{
    Link::ServerLink *server = (m_Session ? m_Session->link() : nullptr);
    if (!server || !m_Session) {
        LOG_ERROR << "History not fetched: no server or no session";
        setRetrievalFailed(true);
        return;
    }
    const bool first = offset == 0;
    if (first)
        setFetching(true);
    m_PageFetching = true;
    Link::Requests::FetchTimeline request{offset, s_PageSize, std::nullopt};
    // Without a visit time the request carries no lower bound; with one, it is sent in UTC, so the
    // local time zone does not matter.
    if (m_LastVisited.isValid())
        request.since = m_LastVisited.toUTC().toString(Qt::ISODateWithMs);
    const int generation = m_Generation;
    server->send(
        this, request,
        [this, first, generation](const Link::Requests::FetchTimeline::Reply &reply) {
            if (generation != m_Generation)
                return;
            // Cleared before onFetched, because inserting rows can make a view or TimelineFilter
            // call fetchMore at once, which would otherwise be refused.
            m_PageFetching = false;
            if (first)
                setFetching(false);
            // A failed page leaves the rows and m_NextOffset as they were, so the next fetchMore
            // asks for the same page again.
            if (!reply.ok()) {
                LOG_ERROR << "History not fetched: " << reply.code() << " " << reply.errorText();
                setRetrievalFailed(true);
                return;
            }
            setRetrievalFailed(false);
            onFetched({reply.entries(), reply.rest(), reply.more(), reply.offset(), reply.total()},
                      first);
        });
}

void Timeline::deleteVoiceMail(const QString &entryId)
{
    Link::ServerLink *server = (m_Session ? m_Session->link() : nullptr);
    if (!server || !m_Session) {
        LOG_ERROR << "Voice mail " << entryId << " not deleted: no server or no session";
        emit voicemailDeleteFailed();
        return;
    }
    // The row goes only once the server has agreed; until then, and after a refusal, the entry
    // stays in the list.
    server->send(this, Link::Requests::DeleteVoiceMail{entryId},
                 [this, entryId](const Link::Requests::DeleteVoiceMail::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Voice mail " << entryId << " not deleted: " << reply.code()
                                     << " " << reply.errorText();
                         emit voicemailDeleteFailed();
                         return;
                     }
                     removeEntry(entryId);
                 });
}

void Timeline::removeEntry(const QString &entryId)
{
    for (int row = 0; row < m_Rows.size(); ++row) {
        TimelineEntry *entry = m_Rows.at(row).entry;
        if (entry->entryId() != entryId)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_Rows.removeAt(row);
        // Forgetting the id lets a later page bring the entry back, and m_SeenSent must not keep a
        // pointer to an object about to be deleted.
        m_Ids.remove(entryId);
        m_SeenSent.remove(entry);
        endRemoveRows();
        // Deletion waits for the event loop, as a view or the code that led here may still be
        // using the entry.
        entry->deleteLater();
        emit countChanged();
        countNew();
        return;
    }
}

void Timeline::onFetched(const Page &page, bool first)
{
    const QJsonArray &entries = page.entries;
    const QJsonObject &rest = page.rest;
    // Each page replaces these numbers rather than adding to them. With 2 new calls among the rows
    // and newCalls at 3, the count shown is 5.
    m_Rest = {rest.value(QStringLiteral("newCalls")).toInt(),
              rest.value(QStringLiteral("unreadChats")).toInt(),
              rest.value(QStringLiteral("unheardVoiceMails")).toInt()};
    // Both values must be set before the rows are inserted, as a listener may ask for the next
    // page from within endInsertRows.
    m_More = page.more;
    // Counts the entries received, not the rows kept: a page at offset 200 with 200 entries leads
    // to 400 even if rowsOf left some out.
    m_NextOffset = page.offset + entries.size();
    if (first) {
        beginResetModel();
        for (const Row &row : qAsConst(m_Rows))
            row.entry->deleteLater();
        m_Rows.clear();
        // Must be emptied before rowsOf runs, which would otherwise take the reloaded entries for
        // duplicates and drop them.
        m_Ids.clear();
        // Holds pointers to the old entries; a new entry could get the same address and would then
        // wrongly pass for one already reported.
        m_SeenSent.clear();
        m_Rows = rowsOf(entries);
        endResetModel();
    } else {
        const QVector<Row> rows = rowsOf(entries);
        // A page may consist of duplicates and unwanted kinds alone, and beginInsertRows needs at
        // least one row.
        if (!rows.isEmpty()) {
            beginInsertRows(QModelIndex(), m_Rows.size(), m_Rows.size() + rows.size() - 1);
            m_Rows += rows;
            endInsertRows();
        }
    }
    LOG_INFO << "History fetched: " << m_Rows.size() << " of " << page.total << " entries";
    emit countChanged();
    countNew();
}

QVector<Timeline::Row> Timeline::rowsOf(const QJsonArray &entries)
{
    QVector<Row> rows;
    rows.reserve(entries.size());
    for (const QJsonValue &value : entries) {
        const QJsonObject item = value.toObject();
        const QString id = item.value(QStringLiteral("id")).toString();
        // Pages can overlap when the history grows between two requests: an entry pushed from
        // offset 199 to 200 arrives twice and is kept once.
        if (m_Ids.contains(id))
            continue;
        const Row row = rowOf(item);
        if (!row.entry)
            continue;
        m_Ids.insert(id);
        // Connected after the entry is built, so its starting state raises no signal; the caller
        // counts once for the whole page instead.
        connect(row.entry, &TimelineEntry::hasNewCommsChanged, this, &Timeline::onEntryChanged);
        if (row.entry->entryType() == TimelineEntry::VoiceMail)
            connect(row.entry, &TimelineEntry::markRefused, this,
                    &Timeline::voicemailSetReadStatusFailed);
        rows.append(row);
    }
    return rows;
}

// An entry of a kind the history does not keep (no voice mail, no chat) is left out.
Timeline::Row Timeline::rowOf(const QJsonObject &item)
{
    const QString type = item.value(QStringLiteral("type")).toString();
    TimelineEntry::Info info;
    info.entryId = item.value(QStringLiteral("id")).toString();
    info.address = item.value(QStringLiteral("peer")).toString();
    info.timestamp
        = QDateTime::fromString(item.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    info.direction = item.value(QStringLiteral("outgoing")).toBool() ? TimelineEntry::Outgoing
                                                                     : TimelineEntry::Incoming;
    // A known contact's name wins over the one sent by the server.
    Contacts::IContact *contact
        = m_Contacts ? m_Contacts->findContactByAddress(info.address) : nullptr;
    // Stays without an entry when no branch below matches, which is how rowsOf knows to leave it
    // out.
    Row row;
    row.name = contact ? contact->getDisplayName() : item.value(QStringLiteral("name")).toString();
    row.durationSec = item.value(QStringLiteral("durationSec")).toInt();
    row.text = item.value(QStringLiteral("text")).toString();
    if (type == QLatin1String("call")) {
        row.missed = item.value(QStringLiteral("missed")).toBool();
        info.type = TimelineEntry::Call;
        // A missed call counts as new only if the server has not marked it seen and it is later
        // than the last visit: with a visit at 10:00, a call at 09:59 starts as not new and needs
        // no request.
        info.hasNewComms = row.missed && !item.value(QStringLiteral("seen")).toBool()
            && (!m_LastVisited.isValid() || info.timestamp > m_LastVisited);
        // The timeline must be the parent: it owns the entry, and the entry finds the session for
        // its own requests through its parent.
        row.entry = new TimelineEntryCall(info, {row.missed, false}, contact, this);
    } else if (type == QLatin1String("voicemail") && m_VoiceMailType != NoVoiceMail) {
        info.type = TimelineEntry::VoiceMail;
        info.direction = TimelineEntry::Incoming;
        info.hasNewComms = !item.value(QStringLiteral("heard")).toBool();
        if (item.value(QStringLiteral("video")).toBool())
            info.subType = TimelineEntry::VideoMessage;
        // Built without a media path, so the recording has to be fetched before it can be played.
        row.entry = new TimelineEntryVoiceMail(info, QString(), contact, this);
    } else if (type == QLatin1String("chat") && m_ChatEnabled) {
        info.type = TimelineEntry::Chat;
        info.hasNewComms = item.value(QStringLiteral("unread")).toBool();
        row.entry = new TimelineEntry(info, contact, this);
    }
    return row;
}

void Timeline::clearMissedCalls()
{
    markCallsSeen();
    reportSeen(QStringLiteral("calls"));
}

void Timeline::clearMissedChatItems()
{
    markChatsSeen();
    reportSeen(QStringLiteral("chats"));
}

void Timeline::clearUnreadVoiceMails()
{
    markVoiceMailsHeard();
    reportSeen(QStringLiteral("voicemails"));
}

void Timeline::clearMissedCallsAndVoiceMails()
{
    clearMissedCalls();
    clearUnreadVoiceMails();
}

void Timeline::clearMissedHistory()
{
    // The three steps update the local state, then one report covers all kinds instead of one
    // request for each.
    markCallsSeen();
    markChatsSeen();
    markVoiceMailsHeard();
    reportSeen(QStringLiteral("all"));
}

void Timeline::markCallsSeen()
{
    // Cleared before the visit time is set, because that call recounts and would otherwise publish
    // the old rest.
    m_Rest.calls = 0;
    setLastCallLogsVisitedTime(QDateTime::currentDateTime());
}

void Timeline::markChatsSeen()
{
    m_Rest.chats = 0;
    for (const Row &row : qAsConst(m_Rows)) {
        // An entry keeps its mark until the server's reply, so the recount below still includes
        // unread chats among the rows; the count falls as the replies arrive through
        // onEntryChanged.
        if (row.entry->entryType() == TimelineEntry::Chat)
            row.entry->dismissUnreadMessages();
    }
    countNew();
}

void Timeline::markVoiceMailsHeard()
{
    m_Rest.voiceMails = 0;
    for (const Row &row : qAsConst(m_Rows)) {
        if (auto *voiceMail = qobject_cast<TimelineEntryVoiceMail *>(row.entry))
            voiceMail->voiceMailRead();
    }
    countNew();
}

void Timeline::reportSeen(const QString &kind)
{
    Link::ServerLink *server = (m_Session ? m_Session->link() : nullptr);
    if (!server) {
        LOG_ERROR << "Seen " << kind << " not reported: no server";
        return;
    }
    server->send(this, Link::Requests::ClearMissed{kind},
                 [kind](const Link::Requests::ClearMissed::Reply &reply) {
                     // A refusal is only logged; the local counts are not put back.
                     if (!reply.ok())
                         LOG_WARNING << "Seen " << kind << " not kept: " << reply.errorText();
                 });
}

void Timeline::pauseMedia()
{
    for (const Row &row : qAsConst(m_Rows)) {
        if (auto *voiceMail = qobject_cast<TimelineEntryVoiceMail *>(row.entry))
            voiceMail->pauseMedia();
    }
}

void Timeline::mediaMuteChanged(bool muted)
{
    // Signalling real changes only keeps a control bound in both directions from calling back
    // without end.
    if (muted == m_MediaMuted)
        return;
    m_MediaMuted = muted;
    emit mediaMutedChanged(muted);
}

void Timeline::mediaVolumeChanged(int volume)
{
    // A volume of 130 becomes 100, and nothing is signalled if it was 100 already.
    const int bounded = qBound(0, volume, 100);
    if (bounded == m_MediaVolume)
        return;
    m_MediaVolume = bounded;
    emit mediaVolumeLevelChanged(bounded);
}

void Timeline::setFetching(bool fetching)
{
    if (m_Fetching == fetching)
        return;
    m_Fetching = fetching;
    emit fetchingChanged();
}

void Timeline::setRetrievalFailed(bool failed)
{
    if (m_RetrievalFailed == failed)
        return;
    m_RetrievalFailed = failed;
    emit retrievalFailedChanged();
}

// Missed calls later than the last visit of the call logs are new; seen ones
// are told to the server.
void Timeline::countNew()
{
    int calls = 0;
    int chats = 0;
    int voiceMails = 0;
    for (const Row &row : qAsConst(m_Rows)) {
        TimelineEntry *entry = row.entry;
        switch (entry->entryType()) {
        case TimelineEntry::Call: {
            if (!entry->hasNewComms())
                break;
            // The entry may still carry its mark although the visit time has passed it, since the
            // mark falls only with the server's reply; it is no longer counted from here on.
            const bool seen = m_LastVisited.isValid() && entry->timestamp() <= m_LastVisited;
            if (seen && !m_SeenSent.contains(entry)) {
                // Noted before the request goes out, so that further counts do not send it again.
                // The note lasts until the entry is removed or the first page is loaded anew.
                m_SeenSent.insert(entry);
                entry->resetMissedCalls();
            }
            calls += !seen;
            break;
        }
        case TimelineEntry::VoiceMail:
            voiceMails += entry->hasNewComms();
            break;
        default:
            chats += entry->hasNewComms();
            break;
        }
    }
    // Stores a total and emits its signal only if it changed. The three run in turn, so a slot for
    // the calls signal can still see the previous chat and voice mail counts.
    auto update = [this](int *stored, int value, void (Timeline::*changed)()) {
        if (*stored == value)
            return;
        *stored = value;
        emit(this->*changed)();
    };
    update(&m_NewCalls, calls + m_Rest.calls, &Timeline::newCallsCountChanged);
    update(&m_NewChats, chats + m_Rest.chats, &Timeline::newChatsCountChanged);
    update(&m_UnreadVoiceMails, voiceMails + m_Rest.voiceMails,
           &Timeline::newVoiceMailsCountChanged);
}

void Timeline::onEntryChanged()
{
    // Relies on sender(), so this must run as a slot of an entry's signal. An entry already taken
    // out of the rows but not yet deleted gives -1, and then only the counts are refreshed.
    const int row = [this] {
        for (int i = 0; i < m_Rows.size(); ++i) {
            if (m_Rows.at(i).entry == sender())
                return i;
        }
        return -1;
    }();
    if (row >= 0)
        emit dataChanged(index(row), index(row), {HasNewCommsRole});
    countNew();
}

} // namespace Models
} // namespace Kelvo
