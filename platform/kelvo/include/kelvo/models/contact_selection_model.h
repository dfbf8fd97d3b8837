#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Models {

// The recipients the user chose for something new (a chat, an invitation):
// contacts picked from the contacts or the directory's finds, and names
// typed by hand. A typed name stands for a contact when exactly one of the
// user's contacts or of the search model's finds has it as its name or
// address; otherwise it stays an invalid name, shown for the user to mend.
// A directory find is copied, because the search that found it goes on.
// Roles: "contact" (the contact, null for an invalid name), "listingName"
// (its name, or the name as typed) and "isValidContact".
class KELVO_EXPORT ContactSelectionModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int contactCount READ contactCount NOTIFY selectedContactsChanged)
    Q_PROPERTY(bool invalidNames READ hasInvalidNames NOTIFY selectedContactsChanged)

public:
    enum Role { ContactRole = Qt::UserRole + 1, ListingNameRole, ValidContactRole };
    Q_ENUM(Role)

    explicit ContactSelectionModel(Contacts::Contacts *contacts, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Where typed names are looked up besides the contacts: a tree of groups
    // of contacts (role 326); not owned.
    void setContactSearchModel(QAbstractItemModel *model);

    // False for null and for a contact already chosen.
    Q_INVOKABLE bool appendContact(QObject *contact);
    // Each comma-separated name of text (blank ones skipped) as a recipient.
    Q_INVOKABLE void appendContactWithName(const QString &text);
    // ids: comma-separated decimal ids of the user's contacts; anything else is skipped and logged.
    Q_INVOKABLE void appendContactsByIds(const QString &ids);
    Q_INVOKABLE void removeContact(int row);
    Q_INVOKABLE void replaceContact(int row, QObject *contact);
    // The recipient of row is looked up again by name.
    Q_INVOKABLE void updateNameForContact(int row, const QString &name);
    Q_INVOKABLE void clear();
    // The members of an earlier group conversation (an entry of
    // GroupMessagingsModel: its "jids") replace the recipients; a member who
    // is no contact is looked up like a typed address.
    Q_INVOKABLE void initFromMessagingEntry(const QVariant &entry);
    Q_INVOKABLE int contactCount() const { return m_Rows.size(); }
    Q_INVOKABLE bool hasInvalidNames() const;

    // The chosen contacts (invalid names left out) and their chat addresses.
    QList<Contacts::IContact *> getContacts() const;
    QStringList getContactJids() const;

signals:
    void selectedContactsChanged();

private:
    struct Row
    {
        QPointer<Contacts::IContact> contact;
        // The copy of a directory find, owned by this model.
        Contacts::IContact *copy = nullptr;
        QString typedName;
    };

    Row rowFor(Contacts::IContact *contact);
    Row rowForName(const QString &name);
    Contacts::IContact *findByName(const QString &name) const;
    bool isChosen(const Contacts::IContact *contact) const;
    void dropCopy(Row &row);

    QPointer<Contacts::Contacts> m_Contacts;
    QPointer<QAbstractItemModel> m_SearchModel;
    QVector<Row> m_Rows;
};

} // namespace Models
} // namespace Kelvo
