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

signals:
    void renameRequested(const QString &name);
    void nameChanged();

private:
    const int m_Type;
    QString m_Name;
};

} // namespace Contacts
} // namespace Kelvo
