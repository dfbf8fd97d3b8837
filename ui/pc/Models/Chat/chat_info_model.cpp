/*
 * Keeps the informational lines of a chat as a flat list model, in the order they were added.
 * Slots for participant, room and sharing events build a translated text and pass it, directly or
 * through addLineNow() and addNamedLine(), to addInfoMessage(), the one place that appends a row.
 * The texts can contain HTML, so names and join addresses are escaped before they are put in.
 */
#include "chat_info_model.h"

#include "Utils/Core/string_helper.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/webcollab/webcollab_new.h>

#include <quor/apache_logger.h>

#include <QXmppUtils.h>

#include <QtCore/QUrl>

namespace Models {
namespace Chat {

namespace {

// Escapes before adding the bold tags, so a name containing "<" shows that character and cannot
// start markup of its own.
QString boldName(const QString &name)
{
    return QStringLiteral("<b>%1</b>").arg(name.toHtmlEscaped());
}

QString timeText(const QDateTime &localTime)
{
    return Utils::StringHelper::timeFormatWithoutSeconds(localTime.time());
}

// Only a web address becomes a link; anything else stays escaped text.
QString joinLink(const QString &joinUrl)
{
    // Escaping also covers double quotes, so the address cannot end the href attribute early. The
    // same escaped string serves as target and as visible text.
    const QString escaped = joinUrl.toHtmlEscaped();
    const QString scheme = QUrl(joinUrl).scheme().toLower();
    // An address written without a scheme yields an empty one here and therefore stays text.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        LOG_WARNING << "Share link with scheme \"" << scheme << "\" shown as text";
        return escaped;
    }
    return QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped);
}

} // namespace

ChatInfoModel::ChatInfoModel(QObject *session,
                             Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts> contacts,
                             QObject *parent)
    : QAbstractListModel(parent)
    , m_CommsSession(session)
    , m_Contacts(std::move(contacts))
{ }

int ChatInfoModel::rowCount(const QModelIndex &) const
{
    return m_InfoMessages.size();
}

QVariant ChatInfoModel::data(const QModelIndex &index, int role) const
{
    // Also covers an invalid index, whose row is -1.
    if (index.row() < 0 || index.row() >= m_InfoMessages.size())
        return QVariant();
    const InfoMessage &line = m_InfoMessages.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case PlainTextRole:
        return line.text;
    case LocalTimeRole:
        return line.localTime;
    case UtcTimeRole:
        return line.utcTime;
    case ShowReadMoreLinkRole:
        return line.showReadMoreLink;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ChatInfoModel::roleNames() const
{
    // Starts from the base names so that the standard roles such as display stay available by
    // name.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ShowReadMoreLinkRole, "showReadMoreLink");
    return names;
}

void ChatInfoModel::addInfoMessage(const QString &text, const QDateTime &localTime,
                                   const QDateTime &utcTime, bool showReadMoreLink)
{
    LOG_DEBUG << "Info message: " << text;
    // The new row's number is the current size: with three lines stored, first and last are both
    // 3. Views must be told before the list grows, so beginInsertRows() has to precede the append.
    const int row = m_InfoMessages.size();
    beginInsertRows(QModelIndex(), row, row);
    m_InfoMessages.append({text, localTime, utcTime, showReadMoreLink});
    endInsertRows();
}

void ChatInfoModel::clear()
{
    beginResetModel();
    m_InfoMessages.clear();
    endResetModel();
}

void ChatInfoModel::addLineNow(const QString &text)
{
    addInfoMessage(text, QDateTime::currentDateTime(), QDateTime::currentDateTimeUtc(), false);
}

// The text needs %1 for the name and %2 for the time; the name is escaped and set bold here, so
// callers pass it raw.
void ChatInfoModel::addNamedLine(const QString &text, const QString &name)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Both values go into one arg() call, which replaces the markers in a single pass. With
    // chained calls a name containing "%2" would have the time inserted into it.
    addInfoMessage(text.arg(boldName(name), timeText(now)), now, QDateTime::currentDateTimeUtc(),
                   false);
}

// Returns an empty string only for an empty JID, which onCurrentSharerChanged() relies on to mean
// that nobody shares. Without a contact list, a match or a display name, the full JID is returned.
QString ChatInfoModel::getDesktopShareDisplayName(const QString &sharerJid) const
{
    if (sharerJid.isEmpty())
        return sharerJid;
    // Contacts are looked up by bare JID, so the resource after the "/" is cut off first.
    const QString lookup = QXmppUtils::jidToBareJid(sharerJid);
    LOG_TRACE << "Evaluating data: " << sharerJid << " -> " << lookup;
    const Kelvo::Contacts::IContact *contact
        = m_Contacts ? m_Contacts->findContactByAddress(lookup) : nullptr;
    if (contact && !contact->getDisplayName().isEmpty())
        return contact->getDisplayName();
    return sharerJid;
}

void ChatInfoModel::onChatParticipantsAdded(const QStringList &names, bool initialList)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (initialList) {
        // Escapes after joining, which covers all the names at once. An empty initial list still
        // adds the line, just without names.
        const QString joined = names.join(tr(", ")).toHtmlEscaped();
        addInfoMessage(tr("In chat: %1").arg(joined), now, now.toUTC(), false);
        return;
    }
    if (names.isEmpty())
        return;
    addInfoMessage(tr("%1 joined chat. %2").arg(boldName(names.first()), timeText(now)), now,
                   now.toUTC(), false);
}

void ChatInfoModel::onChatParticipantRemoved(
    const QString &name, Kelvo::Data::CommsSessionParticipant::ChatAffiliation affiliation,
    Kelvo::Data::CommsSessionParticipant::ParticipantLeaveReason reason)
{
    // Checked before the reason, so affiliation 2 gives the declined line even with a nonzero
    // reason. For other affiliations, reason 0 means the participant left and any other value
    // means a dismissal.
    if (int(affiliation) == 2)
        addNamedLine(tr("%1 requested to join your room, and was declined. %2"), name);
    else if (int(reason) != 0)
        addNamedLine(tr("%1 was dismissed. %2"), name);
    else
        addNamedLine(tr("%1 left chat. %2"), name);
}

void ChatInfoModel::onGuestParticipantPending(const QString &name)
{
    addNamedLine(tr("%1 is requesting to join your room. %2"), name);
}

void ChatInfoModel::onGuestParticipantAccepted(const QString &name)
{
    onChatParticipantsAdded({name}, false);
}

void ChatInfoModel::onRoomClosed()
{
    // Depends on being run by a signal of the WebcollabNew object: in a direct call sender() is
    // null and no line is added. The line appears only for the owner, and only if the owner did
    // not stop the share.
    const auto *webcollab = qobject_cast<const Kelvo::Webcollab::WebcollabNew *>(sender());
    if (!webcollab || !webcollab->isOwner() || webcollab->isStoppedByOwner())
        return;
    addLineNow(tr("Your share was stopped."));
}

// A handover from one sharer to another adds two lines, stopped before started. An empty old JID
// gives only the started line, an empty new one only the stopped line.
void ChatInfoModel::onCurrentSharerChanged(const QString &oldSharerJid, const QString &newSharerJid)
{
    if (oldSharerJid == newSharerJid)
        return;
    const QString oldName = getDesktopShareDisplayName(oldSharerJid);
    const QString newName = getDesktopShareDisplayName(newSharerJid);
    if (!oldName.isEmpty())
        addNamedLine(tr("%1 stopped sharing. %2"), oldName);
    if (!newName.isEmpty())
        addNamedLine(tr("%1 started sharing. %2"), newName);
}

void ChatInfoModel::onExternalShareStarted(const QString &inviter, const QString &joinUrl)
{
    if (inviter.isEmpty() || joinUrl.isEmpty())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // The name and link arrive already escaped with their own markup, so escaping the finished
    // line again would show the tags as text.
    addInfoMessage(
        tr("%1 started sharing. %2 %3")
            .arg(boldName(getDesktopShareDisplayName(inviter)), timeText(now), joinLink(joinUrl)),
        now, QDateTime::currentDateTimeUtc(), false);
}

void ChatInfoModel::onShowAddUsersInfo()
{
    addLineNow(
        tr("Drag and drop contacts from the contact list to add them as participants to this "
           "chat."));
}

} // namespace Chat
} // namespace Models
