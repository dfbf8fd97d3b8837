#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Data {
class CommsSessionParticipant;
}
namespace Models {
class CommsSessionParticipants;
}
} // namespace Kelvo

namespace Utils {

// The participants of a session who joined, without group rows: the user
// first, then by name. Each row's participant is role 327. A change of who
// takes part resets the list, which menus that follow it take as moves.
class ParticipantsSortedList : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { ParticipantRole = 327 };

    ParticipantsSortedList(Kelvo::Models::CommsSessionParticipants *participants, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void rebuild();

    QPointer<Kelvo::Models::CommsSessionParticipants> m_Participants;
    QVector<QPointer<Kelvo::Data::CommsSessionParticipant>> m_Rows;
};

} // namespace Utils
