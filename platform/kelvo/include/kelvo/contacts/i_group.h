#pragma once

#include "kelvo/actions/source.h"
#include "kelvo/kelvo_export.h"

namespace Kelvo {
namespace Contacts {

// A group of contacts or participants. The fixed groups have the types
// below; groups the user made have types of their own. As an action source
// (type 12) it offers nothing that the simulated server could serve.
class KELVO_EXPORT IGroup : public Actions::Source
{
    Q_OBJECT
    Q_PROPERTY(int type READ getType CONSTANT)
    Q_PROPERTY(QString name READ getName NOTIFY nameChanged)
    Q_PROPERTY(bool searching READ isSearching NOTIFY searchingChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(int position READ getPosition NOTIFY positionChanged)
public:
    enum FixedType {
        MyContacts = 0xFFFFF3,
        Favorites = 0xFFFFF4,
        PendingParticipants = 0xFFFFF5,
        JoinedParticipants = 0xFFFFF6
    };
    Q_ENUM(FixedType)

    IGroup(int type, const QString &name, QObject *parent = nullptr);

    QList<Actions::ActionData> getActions() const override { return {}; }
    int getSourceType() const override { return 12; }

    int getType() const { return m_Type; }
    // The group's identifier: its type.
    int getId() const { return m_Type; }
    // The fixed groups the library keeps itself.
    bool isSystem() const { return m_Type >= MyContacts; }
    // The group's place in the list as shown, from 0; -1 while not shown.
    int getPosition() const { return m_Position; }
    // Set by the library as the list's order changes.
    void setPosition(int position);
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

public slots:
    // Ask the server to move the group (through moveRequested with "first",
    // "up", "down" or "last"); the list's order changes once the server took it.
    void moveFirst();
    void moveUp();
    void moveDown();
    void moveLast();

signals:
    void renameRequested(const QString &name);
    void moveRequested(const QString &to);
    void nameChanged();
    void searchingChanged();
    void openChanged();
    void positionChanged();

private:
    const int m_Type;
    QString m_Name;
    bool m_Searching = false;
    bool m_Open = true;
    int m_Position = -1;
};

} // namespace Contacts
} // namespace Kelvo
