/*
 * Maintains a most-recently-used list of phone numbers between two fixed rows, so entry i of
 * m_Numbers is shown in row i + 1. After loading, each change goes through addNumber, which moves
 * or inserts the record, signals the views and saves. A transfer number is first added bare, then
 * added again under its contact's name, either at once or after a directory search that ends in
 * one of two slots. m_PendingNumber carries the number until the search starts; from then on the
 * search result carries it.
 */
#include "recent_numbers_model.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/search/contact_sync_result.h>
#include <kelvo/controllers/search/search_controller.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/phone_number_parser.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace Models {

namespace {

using Kelvo::Setting::SettingKey;

// Keys of the stored JSON text. Renaming one would lose that part of the lists already stored.
const char s_Version[] = "version";
const char s_Numbers[] = "numbers";
const char s_Name[] = "name";
const char s_Number[] = "number";
const char s_Type[] = "type";
// The number a synchronisation was started for, kept on its result.
const char s_SyncNumber[] = "recentNumber";

Kelvo::Setting::Settings userSettings(const Kelvo::Sessions::SessionManagerBase *session)
{
    return Kelvo::Setting::Settings(SettingKey::UserType,
                                    Kelvo::Utils::SettingsValueBool::userDataOf(session));
}

QString normalized(const QString &number)
{
    return Kelvo::Utils::PhoneNumberParser::normalizePhoneNumber(number);
}

} // namespace

RecentNumbersModel::RecentNumbersModel(Kelvo::Sessions::SessionManagerBase *session,
                                       Kelvo::Contacts::Contacts *contacts,
                                       Kelvo::Controllers::Search::SearchController *search,
                                       QObject *parent)
    : QAbstractListModel(parent)
    , m_Session(session)
    , m_Contacts(contacts)
    , m_Search(search)
{
    // The rowCount property follows the model's own row signals, so code that changes the list
    // needs no extra notification for it.
    CONNECT(this, &QAbstractItemModel::rowsInserted, this, &RecentNumbersModel::rowCountChanged);
    CONNECT(this, &QAbstractItemModel::rowsRemoved, this, &RecentNumbersModel::rowCountChanged);
    read();
}

RecentNumbersModel::~RecentNumbersModel()
{
    write();
}

int RecentNumbersModel::rowCount(const QModelIndex &parent) const
{
    // The two extra rows are the fixed entries before and after the numbers; an empty list still
    // has rows 0 and 1.
    return parent.isValid() ? 0 : m_Numbers.size() + 2;
}

QVariant RecentNumbersModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    // An invalid index has row -1 and ends here too. After this check and the two fixed rows, row
    // - 1 is a valid position in m_Numbers.
    if (role != Qt::DisplayRole || index.parent().isValid() || row < 0 || row >= rowCount())
        return QVariant();
    if (row == indexOfDoNotTransfer())
        return tr("Do Not Transfer");
    if (row == indexOfAddANumber())
        return tr("Add a Number...");
    const Number &number = m_Numbers.at(row - 1);
    // A name is shown only together with a kind. Name "Reception", kind Work and number "200" give
    // "Reception, Work: 200"; without the name or the kind the row reads "200".
    if (number.name.isEmpty() || number.kind == NoKind)
        return number.number;
    return tr("%1, %2: %3").arg(number.name, kindText(number.kind), number.number);
}

int RecentNumbersModel::kindOf(int propertyType)
{
    switch (propertyType) {
    case Kelvo::Contacts::Properties::WorkPhone:
        return Work;
    case Kelvo::Contacts::Properties::MobilePhone:
        return Mobile;
    case Kelvo::Contacts::Properties::HomePhone:
        return Home;
    case Kelvo::Contacts::Properties::ExtensionNumber:
        return Extension;
    default:
        return NoKind;
    }
}

QString RecentNumbersModel::kindText(int kind)
{
    switch (kind) {
    case Work:
        return tr("Work");
    case Mobile:
        return tr("Mobile");
    case Home:
        return tr("Home");
    case Extension:
        return tr("Extension");
    default:
        return QString();
    }
}

QString RecentNumbersModel::contactPropertyToString(int propertyType)
{
    return kindText(kindOf(propertyType));
}

QString RecentNumbersModel::getNumberFromIndex(int row) const
{
    // Both fixed rows give an empty string: with three numbers, rows 1 to 3 answer and rows 0 and
    // 4 do not.
    return row > 0 && row <= m_Numbers.size() ? m_Numbers.at(row - 1).number : QString();
}

int RecentNumbersModel::getIndexOfNumber(const QString &number) const
{
    const QString wanted = normalized(number);
    for (int i = 0; i < m_Numbers.size(); ++i) {
        const QString &stored = m_Numbers.at(i).number;
        // Equal text is accepted before the stored number is normalised; otherwise two spellings
        // of one number count as the same entry.
        if (stored == number || normalized(stored) == wanted)
            return i + 1;
    }
    return 0;
}

void RecentNumbersModel::addNumber(const QString &name, const QString &number, int propertyType)
{
    if (number.isEmpty())
        return;
    const Number record{name, number, kindOf(propertyType)};
    // Looks for the same name, number and kind first. indexOf counts from 0 and rows count from 1,
    // hence the + 1 below.
    const int identical = m_Numbers.indexOf(record);
    if (identical >= 0) {
        moveToTop(identical + 1, record);
        write();
        return;
    }
    const int row = getIndexOfNumber(number);
    // The number is listed with another name, kind or spelling. The new record replaces the old
    // one, which is how a bare number gets its name later.
    if (row > 0) {
        moveToTop(row, record);
        write();
        return;
    }
    // Makes room before inserting: with five numbers, the oldest one in row 5 goes and the new one
    // takes row 1. It is a loop because read does not limit the count, so a stored list of seven
    // shrinks to four here.
    while (m_Numbers.size() >= s_MaxNumbers) {
        beginRemoveRows(QModelIndex(), m_Numbers.size(), m_Numbers.size());
        m_Numbers.removeLast();
        endRemoveRows();
    }
    beginInsertRows(QModelIndex(), 1, 1);
    m_Numbers.prepend(record);
    endInsertRows();
    // The last row can shift only on this path; moveToTop leaves the number of entries as it was.
    emit indexOfAddANumberChanged();
    write();
}

// Two separate notifications, as views expect of a move by removal and insertion.
void RecentNumbersModel::moveToTop(int row, const Number &number)
{
    // row counts model rows, so the entry is at row - 1. The record passed in must not be a
    // reference into m_Numbers, because the old entry is removed before the record is inserted.
    beginRemoveRows(QModelIndex(), row, row);
    m_Numbers.removeAt(row - 1);
    endRemoveRows();
    beginInsertRows(QModelIndex(), 1, 1);
    m_Numbers.prepend(number);
    endInsertRows();
}

void RecentNumbersModel::addOwnPresenceTransferNumber(const QString &number)
{
    // A number already listed keeps its row, name and kind.
    if (number.isEmpty() || getIndexOfNumber(number) > 0)
        return;
    // Added bare first, so the number is listed while a directory search runs and also when that
    // search fails.
    addNumber(QString(), number, Kelvo::Contacts::Properties::Invalid);
    m_PendingNumber = number;
    Kelvo::Contacts::IContact *contact
        = m_Contacts ? m_Contacts->findContactByAddress(number) : nullptr;
    if (contact && contact->isCallOnly()) {
        // synchronize takes its search keys from the contact's phone properties, so the number has
        // to be stored there first.
        contact->setWorkPhone(number);
        synchronize(contact);
        return;
    }
    nameFromContact(contact);
}

void RecentNumbersModel::nameFromContact(const Kelvo::Contacts::IContact *contact)
{
    // Uses up the pending number. If it is already empty, the other overload returns without
    // adding anything.
    nameFromContact(m_PendingNumber, contact);
    m_PendingNumber.clear();
}

// Asks the directory for the entry of a call-only contact: by its numbers
// when it has no IM address, else by that address.
void RecentNumbersModel::synchronize(Kelvo::Contacts::IContact *contact)
{
    if (!contact || !m_Search) {
        LOG_INFO << "Preconditions to sync contact failed: "
                 << (contact ? contact->getDisplayName() : QStringLiteral("no contact"));
        // Without a search the number is named at once from what the contact holds now.
        nameFromContact(contact);
        return;
    }
    const QString workPhone
        = contact->getPropertyValue(Kelvo::Contacts::Properties::WorkPhone).toString();
    const QString extension
        = contact->getPropertyValue(Kelvo::Contacts::Properties::ExtensionNumber).toString();
    // Searching by number needs a call-only contact, no Jid and at least one phone property. A
    // work phone "200" without an extension then gives the single key WorkPhone; in other cases
    // Jid is the only key.
    const bool byNumber = contact->isCallOnly()
        && contact->getPropertyValue(Kelvo::Contacts::Properties::Jid).toString().isEmpty()
        && (!workPhone.isEmpty() || !extension.isEmpty());
    QList<int> keys;
    if (byNumber) {
        if (!workPhone.isEmpty())
            keys << Kelvo::Contacts::Properties::WorkPhone;
        if (!extension.isEmpty())
            keys << Kelvo::Contacts::Properties::ExtensionNumber;
        LOG_INFO << "Syncing call-only contact. WorkPhone: " << workPhone
                 << " Extension: " << extension;
    } else {
        keys << Kelvo::Contacts::Properties::Jid;
    }
    Kelvo::Controllers::Search::ContactSyncResult *result
        = m_Search->syncContact(contact, keys, byNumber);
    // Without a result object neither slot would ever be called, so the naming has to finish here.
    if (!result) {
        LOG_INFO << "Failed to sync contact: " << contact->getDisplayName();
        nameFromContact(contact);
        return;
    }
    // Each result carries its own number, so a second search started before the first one ends
    // cannot exchange their numbers.
    result->setProperty(s_SyncNumber, m_PendingNumber);
    m_PendingNumber.clear();
    CONNECT(result, &Kelvo::Controllers::Search::ContactSyncResult::syncDone, this,
            &RecentNumbersModel::onContactSychronizationDone);
    CONNECT(result, &Kelvo::Controllers::Search::ContactSyncResult::syncError, this,
            &RecentNumbersModel::onContactSychronizationError);
}

QString RecentNumbersModel::numberOfSync(QObject *result) const
{
    return result ? result->property(s_SyncNumber).toString() : QString();
}

// One match gives the contact its directory properties; a call-only contact
// whose entry is a known contact is dropped for that contact.
void RecentNumbersModel::onContactSychronizationDone()
{
    auto *result = qobject_cast<Kelvo::Controllers::Search::ContactSyncResult *>(sender());
    if (!result) {
        // The property can be read from a plain QObject, so the number is still handled when the
        // cast fails. Without a sender it is empty and nothing is added.
        nameFromContact(numberOfSync(sender()), nullptr);
        return;
    }
    const QString number = numberOfSync(result);
    // Each result is answered once; later signals from it no longer reach this model.
    disconnect(result, nullptr, this, nullptr);
    Kelvo::Contacts::IContact *contact = result->getContact();
    // With several matches or no properties there is no single entry to copy, so the contact stays
    // as it is and is used for the name only.
    if (!contact || result->hasMultipleMatches() || result->getProperties().isEmpty()) {
        nameFromContact(number, contact);
        return;
    }
    const QHash<int, QVariant> properties = result->getProperties();
    const QString jid = properties.value(Kelvo::Contacts::Properties::Jid).toString();
    if (contact->isCallOnly()
        && contact->getPropertyValue(Kelvo::Contacts::Properties::Jid).toString().isEmpty()
        && !jid.isEmpty() && m_Contacts) {
        if (Kelvo::Contacts::IContact *known = m_Contacts->findContactByAddress(jid)) {
            // A contact already known under the Jid takes over: the properties below go to it, and
            // the removed contact is not used again. If both are the same object, nothing is
            // removed.
            if (known != contact)
                m_Contacts->removeContact(contact);
            contact = known;
        }
    }
    // The properties are written before the naming, which looks for the number among them.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        contact->setPropertyValue(static_cast<Kelvo::Contacts::Properties::Key>(it.key()),
                                  it.value());
    nameFromContact(number, contact);
}

// The number stays without a name and kind.
void RecentNumbersModel::onContactSychronizationError()
{
    QObject *result = sender();
    nameFromContact(numberOfSync(result), nullptr);
    if (result)
        disconnect(result, nullptr, this, nullptr);
}

// The last property of the contact that holds the number gives the kind.
void RecentNumbersModel::nameFromContact(const QString &number,
                                         const Kelvo::Contacts::IContact *contact)
{
    if (number.isEmpty())
        return;
    QString name;
    int kindKey = Kelvo::Contacts::Properties::Invalid;
    if (contact) {
        const QHash<int, QVariant> properties = contact->getProperties();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
            // Compares the exact text, without normalising. If no property matches, name and kind
            // stay empty and the number is listed bare.
            if (it.value().toString() != number)
                continue;
            name = contact->getDisplayName();
            kindKey = it.key();
        }
    }
    // The number is normally listed by now, so this replaces its record and moves it to row 1; if
    // it has dropped out meanwhile, it is inserted again.
    addNumber(name, number, kindKey);
}

// Missing, empty or unreadable text reads as version 0 without numbers.
void RecentNumbersModel::read()
{
    const QByteArray text
        = userSettings(m_Session).value(SettingKey::RecentNumbers).toString().toUtf8();
    const QJsonObject stored = QJsonDocument::fromJson(text).object();
    const int version = stored.value(QLatin1String(s_Version)).toInt();
    if (version > s_FormatVersion) {
        LOG_WARNING << "Recent numbers data stored with newer unsupported version: " << version
                    << ". Current version: " << s_FormatVersion;
        // From here on write does nothing, so the newer text is not overwritten with this format.
        // The list starts empty, and changes to it last only as long as the model.
        m_KeepStored = true;
        return;
    }
    // Appends without row signals, as this runs in the constructor. The stored order is kept, most
    // recent first.
    for (const QJsonValue &value : stored.value(QLatin1String(s_Numbers)).toArray()) {
        const QJsonObject entry = value.toObject();
        const Number number{entry.value(QLatin1String(s_Name)).toString(),
                            entry.value(QLatin1String(s_Number)).toString(),
                            entry.value(QLatin1String(s_Type)).toInt()};
        // An entry that is no object, or has no number, reads as an empty number and is skipped.
        if (!number.number.isEmpty())
            m_Numbers.append(number);
    }
}

void RecentNumbersModel::write() const
{
    if (m_KeepStored)
        return;
    QJsonArray numbers;
    // Writes the whole list each time in row order, which read relies on to restore the most
    // recent number to row 1.
    for (const Number &number : m_Numbers)
        numbers.append(QJsonObject{{QLatin1String(s_Name), number.name},
                                   {QLatin1String(s_Number), number.number},
                                   {QLatin1String(s_Type), number.kind}});
    const QJsonObject stored{{QLatin1String(s_Version), s_FormatVersion},
                             {QLatin1String(s_Numbers), numbers}};
    userSettings(m_Session).setValue(
        SettingKey::RecentNumbers,
        QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
}

} // namespace Models
