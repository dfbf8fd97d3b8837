#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Contacts {
class IContact;
}

namespace Controllers {
namespace Search {

// The answer of the directory to one contact's synchronisation: the
// properties of the entry that matched the contact's keys. Reported once by
// syncDone (or syncError when the directory refused), then deleted later.
class KELVO_EXPORT ContactSyncResult : public QObject
{
    Q_OBJECT
public:
    ContactSyncResult(Contacts::IContact *contact, QObject *parent = nullptr);

    // Null once the contact is gone.
    Contacts::IContact *getContact() const;
    // Whether several directory entries matched: then nothing is to be taken over.
    bool hasMultipleMatches() const { return m_Matches > 1; }
    int matchCount() const { return m_Matches; }
    // The matched entry's properties by Contacts::Properties::Key; empty without a match.
    QHash<int, QVariant> getProperties() const { return m_Properties; }

    // Set by the library when the directory answered; emits syncDone.
    void finish(int matches, const QHash<int, QVariant> &properties);
    // Set by the library when the directory refused; emits syncError.
    void fail();

signals:
    void syncDone();
    void syncError();

private:
    QPointer<Contacts::IContact> m_Contact;
    int m_Matches = 0;
    QHash<int, QVariant> m_Properties;
};

} // namespace Search
} // namespace Controllers
} // namespace Kelvo
