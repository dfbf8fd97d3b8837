#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QVector>

namespace Kelvo {
namespace Models {
class Groups;
}

namespace Contacts {

class IContact;

// The signed-in user's contacts: the own contact (id 0) and the members of
// the personal groups, each with the presence the server reports. Owned by
// the session; filled from the server after the session opened.
class KELVO_EXPORT Contacts : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loaded)
public:
    explicit Contacts(QObject *parent = nullptr);

    bool isLoaded() const { return m_Loaded; }
    // Null for an id nobody has.
    IContact *getContact(int id) const;
    IContact *ownContact() const { return getContact(0); }
    // By chat address, e-mail address or number (any case); null when none matches.
    IContact *findContactByAddress(const QString &address) const;
    int count() const { return m_Contacts.size(); }
    // The groups and their members.
    Models::Groups *groups() const { return m_Groups; }

    // Asks the server for the contacts; loaded or loadFailed follows.
    void load(const QString &ownJid);
    // Takes the furigana choice of the interface language; the contacts' names follow.
    virtual void updateFuriganaSelected();

signals:
    void loaded();
    void loadFailed(int code, QString text);

private:
    IContact *addContact(const QJsonObject &user, bool own);
    void onLoaded(const QJsonObject &result);
    void onPresenceChanged(const QString &jid, int state, const QString &text);

    QVector<IContact *> m_Contacts;
    QHash<QString, IContact *> m_ByAddress;
    Models::Groups *m_Groups;
    QString m_OwnJid;
    bool m_Loaded = false;
};

} // namespace Contacts
} // namespace Kelvo
