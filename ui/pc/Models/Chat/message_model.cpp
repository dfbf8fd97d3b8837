/*
 * Joins three row sources and one fixed row into a flat list without copying a row. A view's row
 * number goes through locate(), which turns it into a source and a row there, and sourceData()
 * then reads the value live. In the other direction the sources' insert, remove and reset signals
 * are passed on, shifted by the rows standing before that source, so that rowCount() and the
 * announced changes agree. Notices take the same way: they are put into the info model, whose
 * insert signal brings them back as rows here. The row relaying is set up only when the
 * constructor gets a chat model.
 */
#include "message_model.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"
#include "chat_info_model.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/models/chat_model.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/models/ft_model.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/path.h>
#include <kelvo/webcollab/webcollab_external.h>
#include <kelvo/webcollab/webcollab_new.h>

#include <quor/apache_logger.h>
#include <quor/checks.h>

#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace Models {
namespace Chat {

using Kelvo::Data::FTAdapter;

// The history row is decided here for the life of the object: it exists except in the live-meeting
// variant. The translated "Me" stays as the own name unless the contacts know an own contact.
MessageModel::MessageModel(Kelvo::Models::ChatModel *chatModel, Kelvo::Models::FTModel *ftModel,
                           QObject *session,
                           Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts> contacts,
                           QObject *parent, const Utils::ClientServices *services)
    : QAbstractListModel(parent)
    , m_ChatModel(chatModel)
    , m_ChatInfoMessageModel(nullptr)
    , m_FtModel(ftModel)
    , m_Contacts(contacts)
    , m_Services(services)
    , m_MaxMessageLength(Kelvo::Setting::Settings::KChatMaxMessageLength)
    , m_HasHistorySelection(!Kelvo::Setting::Settings::isLiveMeetingVariant())
    , m_CurrentHistoryAge(Kelvo::Controllers::HistoryLinkItems::NoHistoryLink)
    , m_OwnName(tr("Me"))
{
    // A child of this model, so it is deleted along with it. It is created even without a chat
    // model, because setParticipants(), addNotice() and deleteHistory() use it without a check,
    // and before connectChatModel(), which needs it as a sender.
    m_ChatInfoMessageModel = new ChatInfoModel(session, contacts, this);
    if (m_Contacts && m_Contacts->ownContact())
        m_OwnName = m_Contacts->ownContact()->getDisplayName();
    // Without a chat model the info and transfer signals stay unconnected too: rowCount() is 0
    // then, and announcing inserts into a list that stays empty would contradict it.
    if (m_ChatModel) {
        connectChatModel();
        m_ChatModel->setSmileysSize(QSize(15, 15));
    }
}

// A source model that goes takes its rows with it: the views hear of it as a reset.
QObject *MessageModel::getSmileys() const
{
    return m_ChatModel ? m_ChatModel->getSmileys() : nullptr;
}

void MessageModel::connectChatModel()
{
    using Kelvo::Models::ChatModel;
    // rowCount() reads the sources live, so the begin call has to run while the source still has
    // its old rows and the end call once it has changed. That is why both signals of each pair are
    // relayed.
    CONNECT(m_ChatModel.data(), &ChatModel::rowsAboutToBeInserted, this,
            &MessageModel::onChatModelRowsAboutToBeInserted);
    CONNECT(m_ChatModel.data(), &ChatModel::rowsInserted, this,
            &MessageModel::onChatModelRowsInserted);
    CONNECT(m_ChatModel.data(), &ChatModel::rowsAboutToBeRemoved, this,
            &MessageModel::onChatModelRowsAboutToBeRemoved);
    CONNECT(m_ChatModel.data(), &ChatModel::rowsRemoved, this,
            &MessageModel::onChatModelRowsRemoved);
    CONNECT(m_ChatModel.data(), &ChatModel::modelAboutToBeReset, this,
            &MessageModel::onSourceModelAboutToBeReset);
    CONNECT(m_ChatModel.data(), &ChatModel::modelReset, this, &MessageModel::onSourceModelReset);
    CONNECT(m_ChatModel.data(), &ChatModel::messageAdded, this, &MessageModel::onChatMessageAdded);
    CONNECT(m_ChatModel.data(), &ChatModel::dataChanged, this,
            &MessageModel::onChatModelDataChanged);
    connectInfoModel();
    if (!Kelvo::Setting::Settings::isLiveMeetingVariant())
        CONNECT(m_ChatModel.data(), &ChatModel::showAddUsersInfo, m_ChatInfoMessageModel,
                &ChatInfoModel::onShowAddUsersInfo);
    CONNECT(m_ChatModel.data(), &ChatModel::lastMessageReceivedChanged, this,
            &MessageModel::lastMessageReceivedChanged);
    CONNECT(m_ChatModel.data(), &ChatModel::unreadMessageCountChanged, this,
            &MessageModel::unreadMessageCountChanged);
    // Qt clears a QPointer before destroyed is emitted, so m_ChatModel is already null here and
    // rowCount() gives 0. The reset makes the views drop all rows, info lines and transfers
    // included.
    CONNECT(m_ChatModel.data(), &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
    });
    if (m_FtModel)
        connectFtModel();
}

// Info lines are relayed as inserts and resets only. If ChatInfoModel ever removes or changes
// single rows, those signals need slots here too, with the chat rows as offset.
void MessageModel::connectInfoModel()
{
    CONNECT(m_ChatInfoMessageModel, &ChatInfoModel::rowsAboutToBeInserted, this,
            &MessageModel::onInfoModelRowsAboutToBeInserted);
    CONNECT(m_ChatInfoMessageModel, &ChatInfoModel::rowsInserted, this,
            &MessageModel::onInfoModelRowsInserted);
    CONNECT(m_ChatInfoMessageModel, &ChatInfoModel::modelAboutToBeReset, this,
            &MessageModel::onSourceModelAboutToBeReset);
    CONNECT(m_ChatInfoMessageModel, &ChatInfoModel::modelReset, this,
            &MessageModel::onSourceModelReset);
}

void MessageModel::connectFtModel()
{
    using Kelvo::Models::FTModel;
    FTModel *ft = m_FtModel.data();
    CONNECT(ft, &FTModel::newFTAdded, this, &MessageModel::addFiletransfer);
    CONNECT(ft, &FTModel::rowsAboutToBeInserted, this,
            &MessageModel::onFtModelRowsAboutToBeInserted);
    CONNECT(ft, &FTModel::rowsInserted, this, &MessageModel::onFtModelRowsInserted);
    CONNECT(ft, &FTModel::rowsAboutToBeRemoved, this, &MessageModel::onFtModelRowsAboutToBeRemoved);
    CONNECT(ft, &FTModel::rowsRemoved, this, &MessageModel::onFtModelRowsRemoved);
    CONNECT(ft, &FTModel::modelAboutToBeReset, this, &MessageModel::onSourceModelAboutToBeReset);
    CONNECT(ft, &FTModel::modelReset, this, &MessageModel::onSourceModelReset);
    // Unread transfers are part of the sum in getUnreadMessageCount(), so a change there is a
    // change of the same property.
    CONNECT(ft, &FTModel::unreadFTCountChanged, this, &MessageModel::unreadMessageCountChanged);
    CONNECT(ft, &QObject::destroyed, this, [this] {
        beginResetModel();
        // The cached names include those of the transfer model. They are cleared inside the reset,
        // so that whoever asks for roleNames() on modelReset gets a newly built set.
        m_RoleNames.clear();
        endResetModel();
    });
}

int MessageModel::chatCount() const
{
    return m_ChatModel ? m_ChatModel->rowCount() : 0;
}

int MessageModel::infoCount() const
{
    return m_ChatInfoMessageModel->rowCount();
}

// Becomes 0 once the transfer model is unset or deleted, which moves the history row up to
// directly behind the info lines.
int MessageModel::transferCount() const
{
    return m_FtModel ? m_FtModel->rowCount() : 0;
}

int MessageModel::rowCount(const QModelIndex &) const
{
    // Info lines and transfers do not count without a chat model; locate() has the same condition,
    // and the two must stay in step.
    if (!m_ChatModel)
        return 0;
    return chatCount() + infoCount() + transferCount() + (m_HasHistorySelection ? 1 : 0);
}

// Takes the size of each section off the row until it falls into one. With 5 messages, 2 info
// lines and 3 transfers, row 6 becomes 6 - 5 = 1, the second info line. Row 10 becomes 5, then 3,
// which equals the number of transfers and so is the history row. Row 11 ends as 4 and belongs to
// no source.
MessageModel::Location MessageModel::locate(int row) const
{
    // An invalid QModelIndex has row -1, so data() called with one ends here and returns an
    // invalid QVariant.
    if (!m_ChatModel || row < 0)
        return {};
    const int chats = chatCount();
    if (row < chats)
        return {Source::Chat, row};
    row -= chats;
    const int infos = infoCount();
    if (row < infos)
        return {Source::Info, row};
    row -= infos;
    const int transfers = transferCount();
    if (row < transfers)
        return {Source::Transfer, row};
    if (row == transfers && m_HasHistorySelection)
        return {Source::HistorySelection, -1};
    return {};
}

// The chat case needs no null check, since locate() gives Source::Chat only while that model
// exists. The default case covers the history row, which has no model behind it.
QVariant MessageModel::sourceData(const Location &where, int role) const
{
    switch (where.source) {
    case Source::Chat:
        return m_ChatModel->index(where.row).data(role);
    case Source::Info:
        return m_ChatInfoMessageModel->index(where.row).data(role);
    case Source::Transfer:
        return m_FtModel ? m_FtModel->index(where.row).data(role) : QVariant();
    default:
        return QVariant();
    }
}

QVariant MessageModel::data(const QModelIndex &index, int role) const
{
    const Location where = locate(index.row());
    if (where.source == Source::None)
        return QVariant();
    // The history row has no source to ask, so each role it answers is listed here. Its date is an
    // empty string, not an invalid value, which keeps the type the same as in the other rows.
    if (where.source == Source::HistorySelection) {
        if (role == ItemTypeRole)
            return int(TypeHistorySelection);
        if (role == DateStringRole)
            return QString();
        return QVariant();
    }
    if (where.source == Source::Transfer && !m_FtModel)
        return QVariant();
    switch (role) {
    case ItemTypeRole:
        if (where.source == Source::Chat)
            return int(TypeChatMessage);
        if (where.source == Source::Info)
            return int(TypeInfoMessage);
        // Attachments and plain transfers come from the same model; only the attachment flag of
        // the row tells them apart.
        return int(sourceData(where, AttachmentRole).toBool() ? TypeAttachment : TypeFileTransfer);
    case DateStringRole:
        // The time of day is dropped, so rows of the same local day give equal strings. A row
        // without a valid time gives an empty one.
        return QLocale::system().toString(sourceData(where, LocalTimeRole).toDateTime().date(),
                                          QLocale::ShortFormat);
    case Qt::DisplayRole:
        // Message text is handed out as a QString whatever type the chat model's value has; the
        // other sources' values pass unchanged.
        return where.source == Source::Chat ? QVariant(sourceData(where, role).toString())
                                            : sourceData(where, role);
    case AvatarIdRole:
    case SenderRole:
    case ContactRole:
        // An info line has no sender, so these roles stop here and do not reach the contact
        // lookup.
        return where.source == Source::Info ? QVariant() : messageData(where, role);
    default:
        return sourceData(where, role);
    }
}

// The sender's name, avatar and contact of a chat or transfer row.
QVariant MessageModel::messageData(const Location &where, int role) const
{
    if (role == SenderRole)
        return senderName(where);
    // Under SenderRole the source holds the address, while data() returns the display name for the
    // same role. The lookup needs the address, so it has to read through sourceData().
    const Kelvo::Contacts::IContact *contact = contactOf(sourceData(where, SenderRole).toString());
    // The variant is stored with the non-const pointer type. For an unknown sender it holds a null
    // pointer and is still a valid variant.
    if (role == ContactRole)
        return QVariant::fromValue(const_cast<Kelvo::Contacts::IContact *>(contact));
    const Kelvo::Presence::PresenceData *presence = contact ? contact->getPresence() : nullptr;
    return presence ? presence->getAvatarId() : QString();
}

QString MessageModel::senderName(const Location &where) const
{
    const int direction = sourceData(where, DirectionRole).toInt();
    // The two sources count directions the opposite way round: 0 marks an own chat message, 1 an
    // own transfer. Using one test for both would put the own name on the other side's rows.
    const bool own = where.source == Source::Chat ? direction == 0 : direction == 1;
    return own ? m_OwnName : nameOf(sourceData(where, SenderRole).toString());
}

Kelvo::Contacts::IContact *MessageModel::contactOf(const QString &address) const
{
    return m_Contacts && !address.isEmpty() ? m_Contacts->findContactByAddress(address) : nullptr;
}

// A name known from the session goes before the contact's own display name, and the address is the
// last resort. If contact 7 is "Ann" in the contacts and "Ann (guest)" in m_ParticipantNames, the
// result is "Ann (guest)"; with no contact found, the address itself is returned.
QString MessageModel::nameOf(const QString &address) const
{
    QString name;
    if (const Kelvo::Contacts::IContact *contact = contactOf(address))
        name = m_ParticipantNames.value(contact->getId(), contact->getDisplayName());
    return name.isEmpty() ? address : name;
}

QHash<int, QByteArray> MessageModel::roleNames() const
{
    if (!m_RoleNames.isEmpty())
        return m_RoleNames;
    // The empty result is not cached, so the cache only ever holds a set built with a chat model
    // present.
    if (!m_ChatModel)
        return {};
    QHash<int, QByteArray> names = m_ChatModel->roleNames();
    names.insert(m_ChatInfoMessageModel->roleNames());
    if (m_FtModel)
        names.insert(m_FtModel->roleNames());
    // Inserting replaces an entry with the same number, so these four come last and win over a
    // source's name for the same role.
    names.insert(AvatarIdRole, "avatarId");
    names.insert(DateStringRole, "dateString");
    names.insert(ItemTypeRole, "itemType");
    names.insert(ContactRole, "contact");
    m_RoleNames = names;
    return names;
}

QDateTime MessageModel::getLastMessageReceived() const
{
    return m_ChatModel ? m_ChatModel->getLastMessageReceived() : QDateTime();
}

// Adds up both sources, with a missing one as 0: 2 unread transfers and 3 unread messages give 5.
int MessageModel::getUnreadMessageCount() const
{
    return (m_FtModel ? m_FtModel->getUnreadFTCount() : 0)
        + (m_ChatModel ? m_ChatModel->getUnreadMessageCount() : 0);
}

void MessageModel::setCurrentHistoryAge(Kelvo::Controllers::HistoryLinkItems::HistoryLink age)
{
    if (m_CurrentHistoryAge == age)
        return;
    // The new age is stored before the models load, so getCurrentHistoryAge() already answers with
    // it while their rows come in. The signal follows once both have been asked.
    m_CurrentHistoryAge = age;
    if (m_ChatModel)
        m_ChatModel->appendMessagesByAge(age);
    if (m_FtModel)
        m_FtModel->loadTransfersFrom(age);
    emit currentHistoryAgeChanged(age);
}

// Takes over the names already known, connects the later changes and finally writes one line for
// those present. Passing null only clears the stored pointer; the names collected so far stay.
void MessageModel::setParticipants(Kelvo::Models::CommsSessionParticipants *participants)
{
    using Kelvo::Models::CommsSessionParticipants;
    m_Participants = participants;
    if (!participants)
        return;
    QStringList present;
    for (const Kelvo::Data::CommsSessionParticipant *participant : participants->participants()) {
        const Kelvo::Contacts::IContact *contact = participant->getContact();
        if (!contact)
            continue;
        m_ParticipantNames.insert(contact->getId(), contact->getDisplayName());
        // The name is remembered for each participant with a contact, but the opening line leaves
        // out those not in the chat and contacts with id 0.
        if (participant->inChat() && contact->getId() != 0)
            present.append(contact->getDisplayName());
    }
    CONNECT(participants, &CommsSessionParticipants::participantNameChanged, this,
            &MessageModel::participantNameChanged);
    CONNECT(participants, &CommsSessionParticipants::participantsJoinedChat, m_ChatInfoMessageModel,
            &ChatInfoModel::onChatParticipantsAdded);
    CONNECT(participants, &CommsSessionParticipants::participantLeftChat, m_ChatInfoMessageModel,
            &ChatInfoModel::onChatParticipantRemoved);
    CONNECT(participants, &CommsSessionParticipants::participantGuestPending,
            m_ChatInfoMessageModel, &ChatInfoModel::onGuestParticipantPending);
    CONNECT(participants, &CommsSessionParticipants::guestParticipantAccepted,
            m_ChatInfoMessageModel, &ChatInfoModel::onGuestParticipantAccepted);
    // True marks this as the list of those already present, as opposed to people joining later
    // through participantsJoinedChat.
    if (!present.isEmpty())
        m_ChatInfoMessageModel->onChatParticipantsAdded(present, true);
}

void MessageModel::participantNameChanged(int contactId, const QString &newName)
{
    LOG_DEBUG << "Contact[" << contactId << "]==" << m_ParticipantNames.value(contactId) << " --> "
              << newName << ";";
    m_ParticipantNames.insert(contactId, newName);
    const int chats = chatCount();
    // With no messages the last index would be index(-1), which is invalid, hence the check.
    // SenderRole alone is announced because the name is what changed.
    if (chats > 0)
        emit dataChanged(index(0), index(chats - 1), {SenderRole});
}

void MessageModel::connectWebcollabSignals(Kelvo::Webcollab::WebcollabNew *webcollab,
                                           bool skipSharer)
{
    using Kelvo::Webcollab::WebcollabNew;
    CHECK_RETURN(webcollab);
    UNIQUE_CONNECT(webcollab, &WebcollabNew::roomClosed, m_ChatInfoMessageModel,
                   &ChatInfoModel::onRoomClosed);
    if (!skipSharer)
        UNIQUE_CONNECT(webcollab, &WebcollabNew::currentSharerChanged, m_ChatInfoMessageModel,
                       &ChatInfoModel::onCurrentSharerChanged);
}

void MessageModel::connectExternalWebcollabSignal(Kelvo::Webcollab::WebcollabExternal *webcollab)
{
    CHECK_RETURN(webcollab);
    UNIQUE_CONNECT(webcollab, &Kelvo::Webcollab::WebcollabExternal::joined, m_ChatInfoMessageModel,
                   &ChatInfoModel::onExternalShareStarted);
}

void MessageModel::disconnectWebcollabSignals(Kelvo::Webcollab::WebcollabNew *webcollab)
{
    CHECK_RETURN(webcollab);
    // Removes each connection from webcollab to the info model at once, so it works the same
    // whether or not the sharer signal was left out when connecting.
    webcollab->disconnect(m_ChatInfoMessageModel);
}

bool MessageModel::shouldNotifyFileTransfer() const
{
    if (!m_ChatModel || !m_FtModel)
        return false;
    const FTAdapter *transfer = m_FtModel->getLastFt();
    if (!transfer || !transfer->isNotifying() || transfer->state() != 12)
        return false;
    const QVector<Kelvo::Models::ChatModel::Message> messages = m_ChatModel->getMessages();
    // The last message is taken as the newest. A transfer with exactly the same time as that
    // message does not count as newer; with no messages at all the transfer wins.
    return messages.isEmpty() || messages.last().getUtcTimestamp() < transfer->timestamp();
}

void MessageModel::unsetFtModel()
{
    if (!m_FtModel)
        return;
    beginResetModel();
    // This call cuts the signals from the transfer model to this one, the next those from this one
    // to it. The destroyed handler goes too, so deleting the transfer model later causes no second
    // reset.
    m_FtModel->disconnect(this);
    disconnect(m_FtModel.data());
    m_FtModel = nullptr;
    // Has to happen before endResetModel(), or a view asking on modelReset would still get the
    // transfer model's role names from the cache.
    m_RoleNames.clear();
    endResetModel();
    // The transfers' share has just dropped out of the unread sum, and the model that would have
    // reported this is no longer connected.
    emit unreadMessageCountChanged();
}

void MessageModel::lastVisibleDateChanged(const QDateTime &localLastVisibleTime)
{
    if (m_ChatModel)
        m_ChatModel->setMessagesRead(localLastVisibleTime);
    // The visible time is used for messages only; the transfer model gets a single flag with no
    // time limit.
    if (m_FtModel)
        m_FtModel->setFTUnread(false);
}

bool MessageModel::isFileSizeTooLarge(qint64 size, bool outgoing) const
{
    // m_Services is a QPointer, so services that have been deleted are treated like services never
    // given.
    return FTAdapter::isFileSizeTooLarge(m_Services ? m_Services->config() : nullptr, size,
                                         outgoing);
}

// Opens no reset of its own: each source reports its change through the relayed signals, and a
// reset around these calls would nest with theirs.
void MessageModel::deleteHistory()
{
    m_ChatInfoMessageModel->clear();
    if (m_FtModel)
        m_FtModel->deleteHistory();
    if (m_ChatModel)
        m_ChatModel->deleteHistory();
}

void MessageModel::typersChanged(const QStringList &typers)
{
    LOG_DEBUG << " Typers: " << typers.join(QStringLiteral(", "));
    QStringList names;
    // The address is put in lower case before the lookup. A typer without a contact therefore
    // shows up with the lower-case address.
    for (const QString &typer : typers)
        names.append(nameOf(typer.toLower()));
    if (names.isEmpty())
        m_TypingNotification.clear();
    else if (names.size() == 1)
        m_TypingNotification = tr("%1 is typing...").arg(names.first());
    else
        m_TypingNotification = tr("%1 are typing...").arg(names.join(QStringLiteral(", ")));
    emit typingNotificationChanged();
}

// The text becomes a rich-text line, so callers must escape names and file names before passing
// them. Both times are taken now, at the moment of the notice.
void MessageModel::addNotice(const QString &text, bool showReadMoreLink)
{
    m_ChatInfoMessageModel->addInfoMessage(text, QDateTime::currentDateTime(),
                                           QDateTime::currentDateTimeUtc(), showReadMoreLink);
}

void MessageModel::onFtRejectedByExtension()
{
    addNotice(tr("Type of selected file(s) is not allowed to be sent."), true);
}

void MessageModel::onNoResourcesSupportingFileTransferFound()
{
    addNotice(tr("File transfer cancelled, contact unable to receive files."));
}

void MessageModel::onVideoCallDowngraded()
{
    addNotice(tr("Multi-party calls do not support video. Switching to voice call."));
}

void MessageModel::onChatModelRowsAboutToBeInserted(const QModelIndex &, int start, int end)
{
    // Messages are the first section, so their row numbers are the same here and need no offset.
    beginInsertRows(QModelIndex(), start, end);
}

void MessageModel::onChatModelRowsInserted()
{
    endInsertRows();
}

void MessageModel::onChatModelRowsAboutToBeRemoved(const QModelIndex &, int start, int end)
{
    beginRemoveRows(QModelIndex(), start, end);
}

void MessageModel::onChatModelRowsRemoved()
{
    endRemoveRows();
}

// Shared by all three sources. A reset of one source resets the whole merged list, since the
// places of the rows behind it may change.
void MessageModel::onSourceModelAboutToBeReset()
{
    beginResetModel();
}

void MessageModel::onSourceModelReset()
{
    endResetModel();
}

void MessageModel::onChatMessageAdded(const Kelvo::Data::Message::Data &msg)
{
    if (msg.getDirection() == Kelvo::Data::Message::Data::Incoming)
        emit incomingMessage(msg.getContent(), msg.getSender());
    else
        emit outgoingMessage(msg.getContent());
}

void MessageModel::onChatModelDataChanged(const QModelIndex &topLeft,
                                          const QModelIndex &bottomRight, const QVector<int> &roles)
{
    // The indexes belong to the chat model and must not be passed on; index() makes new ones of
    // this model for the same rows.
    emit dataChanged(index(topLeft.row()), index(bottomRight.row()), roles);
}

void MessageModel::onFtModelRowsAboutToBeInserted(const QModelIndex &, int start, int end)
{
    // Transfers stand behind messages and info lines. With 5 messages and 2 info lines, a transfer
    // inserted at 0 is announced as row 7.
    const int offset = chatCount() + infoCount();
    beginInsertRows(QModelIndex(), start + offset, end + offset);
}

void MessageModel::onFtModelRowsInserted()
{
    endInsertRows();
}

void MessageModel::onFtModelRowsAboutToBeRemoved(const QModelIndex &, int start, int end)
{
    const int offset = chatCount() + infoCount();
    beginRemoveRows(QModelIndex(), start + offset, end + offset);
}

void MessageModel::onFtModelRowsRemoved()
{
    endRemoveRows();
}

void MessageModel::onInfoModelRowsAboutToBeInserted(const QModelIndex &, int start, int end)
{
    // New info lines go in ahead of the transfers, so only the messages count as offset. With 5
    // messages and 2 info lines, the next line is announced as row 7 and the transfers move down
    // by one.
    const int offset = chatCount();
    beginInsertRows(QModelIndex(), start + offset, end + offset);
}

void MessageModel::onInfoModelRowsInserted()
{
    endInsertRows();
}

void MessageModel::addFiletransfer(FTAdapter *ft)
{
    CHECK_RETURN(ft);
    LOG_DEBUG << "Connecting " << ft << " when state: " << ft->state();
    // Only a transfer that is in one of these states when it is added gets its rejected and
    // partial signals connected. The state is looked at once, here.
    static const QVector<int> failingStates{3, 4, 5, 6, 12, 14};
    if (failingStates.contains(ft->state())) {
        CONNECT(ft, &FTAdapter::transferRejected, this, &MessageModel::onFileTransferRejected);
        CONNECT(ft, &FTAdapter::transferPartial, this, &MessageModel::onFileTransferPartial);
    }
    // Passes the peer's address, not a display name; own transfers are not announced.
    if (!ft->isOutgoing())
        emit incomingFTMessage(ft->peerAddress(), ft->fileName(), ft->fileSize());
}

FTAdapter *MessageModel::findTransfer(const QVariant &id) const
{
    return m_FtModel ? m_FtModel->getFt(id.toString()) : nullptr;
}

void MessageModel::openFileClicked(const QVariant &id)
{
    const FTAdapter *ft = findTransfer(id);
    if (!ft)
        return;
    LOG_DEBUG << "File: " << ft->filePath();
    if (!FTAdapter::checkFileExistence(ft->filePath())) {
        LOG_DEBUG << "File does not exist";
        return;
    }
    // fromLocalFile() encodes the path, so a "#" or "?" in a file name is not read as the start of
    // a fragment or query.
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(ft->filePath()));
    LOG_DEBUG << "Opening file " << (opened ? "succeeded." : "failed.");
}

void MessageModel::showFileInFolderClicked(const QVariant &id)
{
    LOG_DEBUG << "id: " << id.toString() << " model: " << m_FtModel.data();
    // Checked apart from the lookup, so that the error below is logged only when there is a model
    // but it does not know the id.
    if (!m_FtModel)
        return;
    const FTAdapter *ft = findTransfer(id);
    if (!ft) {
        LOG_ERROR << "ft is NULL";
        return;
    }
    LOG_DEBUG << "ft: " << ft << "Showing file in folder: " << ft->filePath();
    if (FTAdapter::checkFileExistence(ft->filePath()))
        Kelvo::Utils::Path::showInFolder(ft->filePath());
    else
        LOG_DEBUG << "File does not exist";
}

void MessageModel::onFileTransferRejected(FTAdapter::RejectReason reason)
{
    // sender() is set only while a signal is being delivered. Called directly, this slot finds no
    // transfer and does nothing.
    const auto *ft = qobject_cast<const FTAdapter *>(sender());
    if (!ft)
        return;
    // The name is escaped first and then put between the bold tags, because the line is shown as
    // rich text and a name with markup characters would otherwise change it. The second argument
    // of tr() only tells translations apart and is not displayed.
    const QString bold = QStringLiteral("<b>%1</b>");
    if (reason == FTAdapter::RejectedByExtension)
        addNotice(
            tr("%1 tried to send a type of file that you are not allowed to receive.", "ERROR")
                .arg(bold.arg(nameOf(ft->peerAddress()).toHtmlEscaped())));
    else if (reason == FTAdapter::FileInUse)
        addNotice(tr("You tried to send a file %1 that is being used by someone else.", "ERROR")
                      .arg(bold.arg(ft->fileName().toHtmlEscaped())));
}

void MessageModel::onFileTransferPartial(FTAdapter::PartialReason reason)
{
    const auto *ft = qobject_cast<const FTAdapter *>(sender());
    // Corruption is the one reason that gets a line; a transfer that is partial for another reason
    // leaves no notice.
    if (!ft || reason != FTAdapter::Corrupted)
        return;
    addNotice(tr("Received file %1 appears to be corrupted.", "WARNING")
                  .arg(QStringLiteral("<b>%1</b>").arg(ft->fileName().toHtmlEscaped())));
}

} // namespace Chat
} // namespace Models
