/*
 * Lists the user's group conversations as the server reports them. The constructor starts the
 * fetch, and a good reply replaces the whole list; a failed one leaves it alone and emits
 * fetchFailed. Member names are not stored in final form but worked out on each read from the
 * contacts, so a change there needs only a dataChanged for the display role. The messaging entry
 * role gives what is needed to open a conversation: its address, jids and context id.
 */
#include "kelvo/models/group_messagings_model.h"

#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/databases/comms.h"
#include "kelvo/models/groups.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Models {

GroupMessagingsModel::GroupMessagingsModel(Databases::Comms *store, Contacts::Contacts *contacts,
                                           QObject *parent)
    : QAbstractListModel(parent)
    , m_Store(store)
    , m_Contacts(contacts)
{
    fetch();
    // Names follow the contact list (a member added, renamed or removed).
    if (m_Contacts) {
        const auto renamed = [this] {
            // An empty list has no valid first or last index to report.
            if (!m_Conversations.isEmpty())
                emit dataChanged(index(0), index(m_Conversations.size() - 1), {Qt::DisplayRole});
        };
        connect(m_Contacts, &Contacts::Contacts::contactRemoved, this, renamed);
    }
}

void GroupMessagingsModel::fetch()
{
    // The server is reached through the message store, so without a store nothing is fetched, and
    // only a warning is logged.
    Link::ServerLink *server = m_Store ? Link::ServerLink::of(m_Store) : nullptr;
    if (!server) {
        LOG_WARNING << "Group conversations not fetched: no message store or server";
        return;
    }
    server->send(
        this, Link::Requests::FetchGroupChats{},
        [this](const Link::Requests::FetchGroupChats::Reply &reply) {
            if (!reply.ok()) {
                LOG_WARNING << "Group conversations not fetched: " << reply.code() << " "
                            << reply.errorText();
                emit fetchFailed(reply.code(), reply.errorText());
                return;
            }
            QVector<Conversation> conversations;
            for (const QJsonValue &value : reply.groupChats()) {
                const QJsonObject chat = value.toObject();
                // The two empty lists are filled below: jids and server names, matched by
                // position. A missing or unreadable time gives an invalid date, but the
                // conversation is kept.
                Conversation conversation{
                    chat.value(QStringLiteral("chat")).toString(), QStringList(), QStringList(),
                    QDateTime::fromString(chat.value(QStringLiteral("time")).toString(),
                                          Qt::ISODateWithMs)};
                for (const QJsonValue &jid : chat.value(QStringLiteral("members")).toArray())
                    conversation.jids.append(jid.toString());
                for (const QJsonValue &name : chat.value(QStringLiteral("names")).toArray())
                    conversation.serverNames.append(name.toString());
                // A conversation without an address could not be opened and one without members
                // would have nothing to show, so both are left out.
                if (!conversation.address.isEmpty() && !conversation.jids.isEmpty())
                    conversations.append(conversation);
            }
            // The new list is built completely beforehand, so the reset only covers the swap.
            beginResetModel();
            m_Conversations = conversations;
            endResetModel();
        });
}

int GroupMessagingsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Conversations.size();
}

QVariant GroupMessagingsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Conversation &conversation = m_Conversations.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return namesOf(conversation);
    case MessagingEntryRole: {
        // Looked up on each read of this role rather than kept with the conversation. The address
        // is split at its commas, so "a,b" is passed as two entries; without a store the id is -1.
        const int context = m_Store
            ? m_Store->getContextId(conversation.address.split(QLatin1Char(',')),
                                    Databases::Comms::GroupChat)
            : -1;
        return QVariantMap{{QStringLiteral("address"), conversation.address},
                           {QStringLiteral("jids"), conversation.jids},
                           {QStringLiteral("contextId"), context}};
    }
    case JidsRole:
        return conversation.jids;
    case TimeRole:
        return conversation.time;
    case ItemTypeRole:
        return int(Groups::GroupMessagingItem);
    // False although the conversation has several members: the role marks group rows such as those
    // ContactGroupSortProxy keeps in source order, and these rows are single items.
    case Groups::IsGroupRole:
        return false;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> GroupMessagingsModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {Qt::DisplayRole, "display"}, {MessagingEntryRole, "messagingEntry"},
        {JidsRole, "jids"},           {TimeRole, "time"},
        {ItemTypeRole, "itemType"},   {Groups::IsGroupRole, "isGroup"}};
    return names;
}

QStringList GroupMessagingsModel::namesOf(const Conversation &conversation) const
{
    QStringList names;
    for (int member = 0; member < conversation.jids.size(); ++member) {
        const Contacts::IContact *contact
            = m_Contacts ? m_Contacts->findContactByAddress(conversation.jids.at(member)) : nullptr;
        QString name = contact ? contact->getDisplayName() : QString();
        // The contact's own name wins, then the server's name at the same position, then the jid.
        // value() gives an empty text past the end, so a short name list does no harm: jids a, b,
        // c with the one server name "Ann" and no known contacts give "Ann", b, c.
        if (name.isEmpty())
            name = conversation.serverNames.value(member);
        names.append(name.isEmpty() ? conversation.jids.at(member) : name);
    }
    return names;
}

} // namespace Models
} // namespace Kelvo
