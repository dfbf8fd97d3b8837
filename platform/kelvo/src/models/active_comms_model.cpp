/*
 * Lists the sessions of a CommsSessionController, one row each, in the order they were added.
 * Existing sessions are taken over at construction and later ones arrive through sessionCreated.
 * The model does not own them: it holds guarded pointers, drops a row when its session is
 * destroyed, and turns a session's state and call signals into dataChanged, which lets a filter on
 * top re-evaluate the row.
 */
#include "kelvo/models/active_comms_model.h"

#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/models/groups.h"

namespace Kelvo {
namespace Models {

ActiveCommsModel::ActiveCommsModel(Controllers::CommsSessionController *controller, QObject *parent)
    : QAbstractListModel(parent)
{
    if (!controller)
        return;
    for (Controllers::CommunicationSession *session : controller->sessions())
        add(session);
    connect(controller, &Controllers::CommsSessionController::sessionCreated, this,
            [this](Controllers::CommunicationSession *session) {
                // The row has to exist before the selection is announced, so that a receiver can
                // find the session in the model.
                add(session);
                emit selectActiveSession(session);
            });
}

int ActiveCommsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Sessions.size();
}

QVariant ActiveCommsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    Controllers::CommunicationSession *session = m_Sessions.at(index.row());
    // A destroyed session leaves a null entry until dropEnded removes its row.
    if (!session)
        return QVariant();
    switch (role) {
    case SessionRole:
        // The variant holds the concrete pointer type; ActiveCommsFilter can still read it as
        // QObject *, since QVariant converts pointers to QObject subclasses.
        return QVariant::fromValue(session);
    case StateRole:
        return uint(session->getState());
    case IsMeetingRole:
        return session->isLiveMeetingSession() || session->isMyRoomSession();
    case CallActiveRole:
        return session->callActive();
    case ItemTypeRole:
        return int(Groups::ActiveCommsItem);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ActiveCommsModel::roleNames() const
{
    return {{SessionRole, "session"},
            {StateRole, "state"},
            {IsMeetingRole, "isMeeting"},
            {CallActiveRole, "callActive"},
            {ItemTypeRole, "itemType"}};
}

void ActiveCommsModel::add(Controllers::CommunicationSession *session)
{
    if (!session)
        return;
    beginInsertRows(QModelIndex(), m_Sessions.size(), m_Sessions.size());
    m_Sessions.append(session);
    endInsertRows();
    connect(session, &QObject::destroyed, this, &ActiveCommsModel::dropEnded);
    connect(session, &Controllers::CommunicationSession::stateChanged, this,
            &ActiveCommsModel::onSessionChanged);
    connect(session, &Controllers::CommunicationSession::callChanged, this,
            &ActiveCommsModel::onSessionChanged);
    emit countChanged();
}

// An ended session's guarded pointer is already null when destroyed arrives.
void ActiveCommsModel::dropEnded()
{
    // Going backwards keeps the rows still to be visited in place when one is removed.
    for (int row = m_Sessions.size() - 1; row >= 0; --row) {
        if (m_Sessions.at(row))
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_Sessions.remove(row);
        endRemoveRows();
        emit countChanged();
    }
}

void ActiveCommsModel::onSessionChanged()
{
    const int row = m_Sessions.indexOf(qobject_cast<Controllers::CommunicationSession *>(sender()));
    // No roles are named in the signal, so views and proxies treat all of the row's data as
    // changed.
    if (row >= 0)
        emit dataChanged(index(row), index(row));
}

} // namespace Models
} // namespace Kelvo
