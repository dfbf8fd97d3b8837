/*
 * Holds the recipients chosen for a message, one row each: either a contact or a typed name that
 * matched nobody. Text, ids, contact objects and the members of a group conversation all end up in
 * rowFor or rowForName, which look for a contact of the user first and copy a directory find only
 * when there is none. Such copies belong to the model and must go through dropCopy when their row
 * is removed or replaced. Changes to the recipients emit selectedContactsChanged.
 */
#include "kelvo/models/contact_selection_model.h"

#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/models/groups.h"

#include <quor/apache_logger.h>

#include <QtCore/QSet>

namespace Kelvo {
namespace Models {

namespace {

bool hasName(const Contacts::IContact *contact, const QString &name)
{
    for (const QString &candidate :
         {contact->getDisplayName(), contact->displayName(), contact->jid(), contact->email()}) {
        // Empty fields are skipped, so an empty name cannot match a contact just because it has no
        // e-mail.
        if (!candidate.isEmpty() && candidate.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The same person, whichever store the contact comes from.
bool samePerson(const Contacts::IContact *a, const Contacts::IContact *b)
{
    // Two contacts without a jid are the same only if they are the same object; otherwise all
    // people lacking one would count as one person.
    return a == b || (!a->jid().isEmpty() && a->jid().compare(b->jid(), Qt::CaseInsensitive) == 0);
}

} // namespace

ContactSelectionModel::ContactSelectionModel(Contacts::Contacts *contacts, QObject *parent)
    : QAbstractListModel(parent)
    , m_Contacts(contacts)
{ }

int ContactSelectionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Rows.size();
}

QVariant ContactSelectionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_Rows.size())
        return QVariant();
    const Row &row = m_Rows.at(index.row());
    switch (role) {
    case ContactRole:
        // Null for a row that is only a typed name.
        return QVariant::fromValue<QObject *>(row.contact.data());
    case Qt::DisplayRole:
    case ListingNameRole:
        return row.contact ? row.contact->getDisplayName() : row.typedName;
    case ValidContactRole:
        return !row.contact.isNull();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ContactSelectionModel::roleNames() const
{
    return {{ContactRole, "contact"},
            {ListingNameRole, "listingName"},
            {ValidContactRole, "isValidContact"}};
}

void ContactSelectionModel::setContactSearchModel(QAbstractItemModel *model)
{
    m_SearchModel = model;
}

bool ContactSelectionModel::appendContact(QObject *object)
{
    auto *contact = qobject_cast<Contacts::IContact *>(object);
    if (!contact || isChosen(contact))
        return false;
    beginInsertRows(QModelIndex(), m_Rows.size(), m_Rows.size());
    m_Rows.append(rowFor(contact));
    endInsertRows();
    emit selectedContactsChanged();
    return true;
}

void ContactSelectionModel::appendContactWithName(const QString &text)
{
    QVector<Row> rows;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        // Resolving may create a copy, so from here on the row must either be kept or have its
        // copy dropped.
        Row row = rowForName(name);
        // The rows of this call are not in m_Rows yet, so isChosen cannot see them and they need a
        // check of their own. If "Ann" and "ann@x" both lead to one contact, the text "Ann,
        // ann@x,,Zed" adds two rows: the contact and the typed name "Zed".
        const bool named
            = row.contact && std::any_of(rows.cbegin(), rows.cend(), [&row](const Row &earlier) {
                  return earlier.contact && samePerson(earlier.contact, row.contact);
              });
        if (row.contact && (named || isChosen(row.contact))) {
            dropCopy(row);
            continue;
        }
        rows.append(row);
    }
    if (rows.isEmpty())
        return;
    // The rows are collected beforehand because the inserted range has to be announced first: 2
    // rows present and 3 new ones give 2 to 4.
    beginInsertRows(QModelIndex(), m_Rows.size(), m_Rows.size() + rows.size() - 1);
    m_Rows += rows;
    endInsertRows();
    emit selectedContactsChanged();
}

void ContactSelectionModel::appendContactsByIds(const QString &ids)
{
    for (const QString &part : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok, 10);
        // Only a positive decimal number that the user's contacts know is accepted: in "12,x,0"
        // the last two are logged and skipped, and 12 is looked up.
        Contacts::IContact *contact
            = ok && id > 0 && m_Contacts ? m_Contacts->getContact(id) : nullptr;
        if (!contact) {
            LOG_WARNING << "Dropped recipient ignored: not the id of one of the user's contacts";
            continue;
        }
        appendContact(contact);
    }
}

void ContactSelectionModel::removeContact(int row)
{
    if (row < 0 || row >= m_Rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // Must come before the row is removed, since the row holds the pointer to its copy.
    dropCopy(m_Rows[row]);
    m_Rows.remove(row);
    endRemoveRows();
    emit selectedContactsChanged();
}

void ContactSelectionModel::replaceContact(int row, QObject *object)
{
    auto *contact = qobject_cast<Contacts::IContact *>(object);
    if (row < 0 || row >= m_Rows.size() || !contact)
        return;
    // A person is not listed twice, so the edited row goes away instead. This also catches the
    // row's own copy being passed in, which the dropCopy below would otherwise delete before
    // rowFor reads it.
    if (isChosen(contact)) {
        removeContact(row);
        return;
    }
    dropCopy(m_Rows[row]);
    m_Rows[row] = rowFor(contact);
    emit dataChanged(index(row), index(row));
    emit selectedContactsChanged();
}

void ContactSelectionModel::updateNameForContact(int row, const QString &name)
{
    if (row < 0 || row >= m_Rows.size())
        return;
    if (name.trimmed().isEmpty()) {
        removeContact(row);
        return;
    }
    // The whole text is one name here; commas do not split it as they do in appendContactWithName.
    dropCopy(m_Rows[row]);
    m_Rows[row] = rowForName(name.trimmed());
    emit dataChanged(index(row), index(row));
    emit selectedContactsChanged();
}

void ContactSelectionModel::clear()
{
    if (m_Rows.isEmpty())
        return;
    beginResetModel();
    for (Row &row : m_Rows)
        dropCopy(row);
    m_Rows.clear();
    endResetModel();
    emit selectedContactsChanged();
}

void ContactSelectionModel::initFromMessagingEntry(const QVariant &entry)
{
    // The entry is a map like the one GroupMessagingsModel returns for MessagingEntryRole. Without
    // jids the present recipients stay untouched.
    const QStringList jids = entry.toMap().value(QStringLiteral("jids")).toStringList();
    if (jids.isEmpty()) {
        LOG_WARNING << "Recipients unchanged: the group conversation names nobody";
        return;
    }
    beginResetModel();
    for (Row &row : m_Rows)
        dropCopy(row);
    m_Rows.clear();
    for (const QString &jid : jids) {
        Contacts::IContact *contact = m_Contacts ? m_Contacts->findContactByAddress(jid) : nullptr;
        // A jid unknown to the user's contacts may still match a search result; failing that, it
        // stays as a typed name.
        Row row = contact ? rowFor(contact) : rowForName(jid);
        // m_Rows was emptied above, so this compares only with the members already taken from this
        // entry and drops repeated ones.
        if (row.contact && isChosen(row.contact))
            dropCopy(row);
        else
            m_Rows.append(row);
    }
    endResetModel();
    emit selectedContactsChanged();
}

bool ContactSelectionModel::hasInvalidNames() const
{
    // The contact pointer is guarded, so a row also becomes invalid when its contact is deleted
    // elsewhere.
    return std::any_of(m_Rows.cbegin(), m_Rows.cend(), [](const Row &row) { return !row.contact; });
}

QList<Contacts::IContact *> ContactSelectionModel::getContacts() const
{
    QList<Contacts::IContact *> contacts;
    for (const Row &row : m_Rows) {
        if (row.contact)
            contacts.append(row.contact);
    }
    return contacts;
}

QStringList ContactSelectionModel::getContactJids() const
{
    // Typed names and contacts without a jid are left out, so this list can be shorter than the
    // rows.
    QStringList jids;
    for (const Row &row : m_Rows) {
        if (row.contact && !row.contact->jid().isEmpty())
            jids.append(row.contact->jid());
    }
    return jids;
}

// One of the user's contacts is taken as it is; anything else (a directory
// find) is copied.
ContactSelectionModel::Row ContactSelectionModel::rowFor(Contacts::IContact *contact)
{
    Row row;
    // Compares the object and not just the id, since a directory find may carry an id that belongs
    // to a different contact.
    if (m_Contacts && m_Contacts->getContact(contact->getId()) == contact) {
        row.contact = contact;
        return row;
    }
    // A directory find of someone the user already has is replaced by the stored contact, so no
    // copy is needed.
    if (Contacts::IContact *stored
        = m_Contacts ? m_Contacts->findContactByAddress(contact->jid()) : nullptr) {
        row.contact = stored;
        return row;
    }
    // The copy keeps the row independent of how long the search result lives. Its parent is this
    // model, which would delete it at the latest.
    row.copy = new Contacts::IContact(-1, this);
    row.copy->updateProperties(contact->getProperties());
    row.copy->setSearchResult(true);
    row.contact = row.copy;
    return row;
}

ContactSelectionModel::Row ContactSelectionModel::rowForName(const QString &name)
{
    Contacts::IContact *found = findByName(name);
    if (found)
        return rowFor(found);
    Row row;
    row.typedName = name;
    return row;
}

// The contact of that name among the user's contacts and the search model's
// finds; null unless exactly one person has it.
Contacts::IContact *ContactSelectionModel::findByName(const QString &name) const
{
    QVector<Contacts::IContact *> matches;
    auto consider = [&matches, &name](Contacts::IContact *contact) {
        if (!contact || !hasName(contact, name))
            return;
        // The same person may turn up both in the user's contacts and in the search results;
        // counting them once keeps the name unambiguous. The user's contacts are considered first,
        // so theirs is the object kept.
        const bool known = std::any_of(
            matches.cbegin(), matches.cend(),
            [contact](const Contacts::IContact *match) { return samePerson(match, contact); });
        if (!known)
            matches.append(contact);
    };
    for (int id = 1; m_Contacts && id < m_Contacts->count(); ++id)
        consider(m_Contacts->getContact(id));
    if (m_SearchModel) {
        for (int group = 0; group < m_SearchModel->rowCount(); ++group) {
            const QModelIndex parent = m_SearchModel->index(group, 0);
            for (int child = 0; child < m_SearchModel->rowCount(parent); ++child)
                consider(m_SearchModel->index(child, 0, parent)
                             .data(Groups::ContactRole)
                             .value<Contacts::IContact *>());
        }
    }
    // Two different people called "Ann Lee" give two matches and therefore null, and the name
    // stays as typed text instead of picking one of them.
    return matches.size() == 1 ? matches.first() : nullptr;
}

bool ContactSelectionModel::isChosen(const Contacts::IContact *contact) const
{
    return std::any_of(m_Rows.cbegin(), m_Rows.cend(), [contact](const Row &row) {
        return row.contact && samePerson(row.contact, contact);
    });
}

void ContactSelectionModel::dropCopy(Row &row)
{
    // Does nothing for a row without a copy, so it can be called on any row; a contact the row
    // merely points to is not deleted.
    delete row.copy;
    row.copy = nullptr;
}

} // namespace Models
} // namespace Kelvo
