#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Controllers {
namespace Search {
class ContactSyncResult;
class SearchController;
} // namespace Search
} // namespace Controllers
} // namespace Kelvo

namespace Utils {

// Matches the contact of a contact card with the company directory: whether
// a match may be asked for, the properties of the last single match, and
// whether they may be imported into the contact.
class ContactDirectorySync : public QObject
{
    Q_OBJECT

public:
    ContactDirectorySync(Kelvo::Controllers::Search::SearchController *controller,
                         Kelvo::Contacts::Contacts *contacts, QObject *parent);

    bool isPossible() const { return m_Possible; }
    void setPossible(bool possible);
    bool isImportPossible() const { return m_ImportPossible; }
    void setImportPossible(bool possible);

    // Forgets the last match and, when the list is writable and the
    // directory can be asked, asks it by every key the contact has.
    void syncIfPossible(Kelvo::Contacts::IContact *contact);
    // Asks the directory by every key of the contact, or by one property key
    // only; false when no question could be asked. Only the latest question
    // is answered.
    bool sync(Kelvo::Contacts::IContact *contact, int key = 0);

    // The properties of the last single match.
    QString matchedFirstName() const;
    QString matchedLastName() const;
    void applyMatchTo(Kelvo::Contacts::IContact *contact) const;

signals:
    void possibleChanged();
    void importPossibleChanged();
    // The directory answered: no entry, one (its properties are kept) or several.
    void answered(int matches);
    void failed();

private:
    void onSyncDone();

    QPointer<Kelvo::Controllers::Search::SearchController> m_Controller;
    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
    QPointer<Kelvo::Controllers::Search::ContactSyncResult> m_Pending;
    QHash<int, QVariant> m_Properties;
    bool m_Possible = false;
    bool m_ImportPossible = false;
};

} // namespace Utils
