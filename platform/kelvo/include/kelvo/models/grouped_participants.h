#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Contacts {
class IGroup;
}
namespace Data {
class CommsSessionParticipant;
}
namespace Models {

class CommsSessionParticipants;

// The participants of a session in two groups (top level): those waiting to
// be let in ("Pending", group type 0xFFFFF5) and those who joined ("Joined",
// 0xFFFFF6), each participant a child row of item type 3.
class KELVO_EXPORT GroupedParticipants : public QAbstractItemModel
{
    Q_OBJECT
    // Every participant, waiting or joined, the user's own among them.
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool hasPendingParticipants READ hasPendingParticipants NOTIFY countChanged)
public:
    enum Role {
        // The row's participant (a Data::CommsSessionParticipant).
        ParticipantRole = 327,
        // A group row's Contacts::IGroup, and how many participants it holds.
        GroupRole = Qt::UserRole + 40,
        ContactCountRole
    };
    Q_ENUM(Role)

    explicit GroupedParticipants(CommsSessionParticipants *participants, QObject *parent = nullptr);
    ~GroupedParticipants() override;

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const;
    bool hasPendingParticipants() const;
    // Whether a guest waits to be let in.
    Q_INVOKABLE bool hasPendingGuestParticipants() const;
    // Opens or closes the group of the top-level row.
    Q_INVOKABLE void toggleGroup(int row);

signals:
    void countChanged();

private:
    struct Group
    {
        Contacts::IGroup *group;
        QVector<QPointer<Data::CommsSessionParticipant>> members;
    };

    void rebuild();
    Data::CommsSessionParticipant *participantAt(const QModelIndex &index) const;

    QPointer<CommsSessionParticipants> m_Participants;
    // Pending first, then joined.
    QVector<Group> m_Groups;
};

} // namespace Models
} // namespace Kelvo
