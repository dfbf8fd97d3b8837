/*
 * Holds chat rooms as a flat list of jid and name pairs, handed over as one vector through
 * setRooms and read through two custom roles.
 */
#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QVector>

namespace Kelvo {
namespace Models {

// The chat rooms the user belongs to.
class KELVO_EXPORT ChatRoomsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // Qt::UserRole is 256, so RoomJidRole is 257 and RoomNameRole 258.
    enum Role { RoomJidRole = Qt::UserRole + 1, RoomNameRole };
    Q_ENUM(Role)

    struct Room
    {
        QString jid;
        QString name;
    };

    explicit ChatRoomsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return m_Rooms.size(); }

    void setRooms(const QVector<Room> &rooms);

signals:
    void countChanged();

private:
    // count() reads the size from here, so a change of size needs countChanged, or QML bindings
    // keep the old number.
    QVector<Room> m_Rooms;
};

} // namespace Models
} // namespace Kelvo
