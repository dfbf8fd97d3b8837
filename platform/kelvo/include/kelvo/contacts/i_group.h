#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Contacts {

// A group of contacts or participants. The fixed groups have the types
// below; groups the user made have types of their own.
class KELVO_EXPORT IGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int type READ getType CONSTANT)
    Q_PROPERTY(QString name READ getName NOTIFY nameChanged)
    Q_PROPERTY(bool searching READ isSearching NOTIFY searchingChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
public:
    enum FixedType {
        MyContacts = 0xFFFFF3,
        Favorites = 0xFFFFF4,
        PendingParticipants = 0xFFFFF5,
        JoinedParticipants = 0xFFFFF6
    };
    Q_ENUM(FixedType)

    IGroup(int type, const QString &name, QObject *parent = nullptr);

    int getType() const { return m_Type; }
    QString getName() const { return m_Name; }
    // Asks the server to rename the group (through renameRequested); the
    // name changes once the server took it.
    void setName(const QString &name);
    // Set by the library once the server took the change.
    void applyName(const QString &name);
    // A group of search results: its search is running; it shows its members (open) or folds them.
    bool isSearching() const { return m_Searching; }
    void setSearching(bool searching);
    bool isOpen() const { return m_Open; }
    void setOpen(bool open);

signals:
    void renameRequested(const QString &name);
    void nameChanged();
    void searchingChanged();
    void openChanged();

private:
    const int m_Type;
    QString m_Name;
    bool m_Searching = false;
    bool m_Open = true;
};

} // namespace Contacts
} // namespace Kelvo
