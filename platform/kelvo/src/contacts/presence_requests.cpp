/*
 * Shows incoming presence requests as rows of a list model and carries the answers back to the
 * server. Each request becomes a temporary contact with id -1, whose answer signal leads to a
 * server request; a successful reply removes the row and then the contact.
 */
#include "presence_requests.h"

#include "contact_fields.h"
#include "kelvo/contacts/i_contact.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QPointer>

namespace Kelvo {
namespace Contacts {

PresenceRequests::PresenceRequests(Link::ServerLink *link, QObject *parent)
    : QAbstractListModel(parent)
    , m_Link(link)
{
    if (Link::ServerLink *server = m_Link)
        connect(server, &Link::ServerLink::presenceRequested, this,
                &PresenceRequests::onPresenceRequested);
}

int PresenceRequests::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, meaning a row, has no children.
    return parent.isValid() ? 0 : m_Requests.size();
}

QVariant PresenceRequests::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_Requests.size())
        return QVariant();
    IContact *contact = m_Requests.at(index.row());
    if (role == s_ContactRole)
        return QVariant::fromValue<QObject *>(contact);
    if (role == Qt::DisplayRole)
        return contact->getDisplayName();
    return QVariant();
}

QHash<int, QByteArray> PresenceRequests::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {s_ContactRole, "contact"}};
}

void PresenceRequests::onPresenceRequested(const QJsonObject &user)
{
    auto *contact = new IContact(-1, this);
    const QHash<int, QVariant> properties = contactPropertiesOf(user);
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        contact->setPropertyValue(Properties::Key(it.key()), it.value());
    // Set after the loop so that the user's id wins over any value copied there; answer reads it
    // to name the user to the server.
    contact->setPropertyValue(Properties::QuillonUid, user.value(QStringLiteral("id")).toString());
    connect(contact, &IContact::presenceRequestAnswered, this,
            [this, contact](const QString &answer) { this->answer(contact, answer); });
    // The contact is filled before its row appears, so views never read a half-set one. First and
    // last are both the new row: with two requests listed, both are 2.
    beginInsertRows(QModelIndex(), m_Requests.size(), m_Requests.size());
    m_Requests.append(contact);
    endInsertRows();
}

void PresenceRequests::answer(IContact *contact, const QString &answer)
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Presence request not answered: no server";
        return;
    }
    // The contact may be deleted before the reply comes, for instance when it was answered twice
    // and the first reply removed it; the guard is then null.
    QPointer<IContact> guarded(contact);
    server->send(this,
                 Link::Requests::PresenceRequest{
                     contact->getPropertyValue(Properties::QuillonUid).toString(), answer},
                 [this, guarded, answer](const Link::Requests::PresenceRequest::Reply &reply) {
                     // On a refusal the row stays, so the request can be answered again.
                     if (!reply.ok()) {
                         LOG_WARNING << "Presence request not answered (" << answer
                                     << "): " << reply.code() << " " << reply.errorText();
                         return;
                     }
                     if (guarded)
                         remove(guarded);
                 });
}

void PresenceRequests::remove(IContact *contact)
{
    const int row = m_Requests.indexOf(contact);
    // A second successful reply can come before the deferred deletion has run; the contact is then
    // no longer listed and nothing is left to do.
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_Requests.remove(row);
    endRemoveRows();
    // Deletion waits for the event loop, so code still using the contact further up the call stack
    // can finish.
    contact->deleteLater();
}

} // namespace Contacts
} // namespace Kelvo
