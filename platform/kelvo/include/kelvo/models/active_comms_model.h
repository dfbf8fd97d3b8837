#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers

namespace Models {

// The communication sessions in progress (calls, chats, meetings) in the
// order they began; empty while there are none.
class KELVO_EXPORT ActiveCommsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        SessionRole = 341,
        StateRole,
        IsMeetingRole,
        CallActiveRole,
        // Every row is a Groups::ActiveCommsItem, as the selection code reads it.
        ItemTypeRole = 317
    };
    Q_ENUM(Role)

    explicit ActiveCommsModel(Controllers::CommsSessionController *controller,
                              QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    // A new session is to be the selected one.
    void selectActiveSession(Kelvo::Controllers::CommunicationSession *session);

private:
    void add(Controllers::CommunicationSession *session);
    void dropEnded();
    void onSessionChanged();

    QVector<QPointer<Controllers::CommunicationSession>> m_Sessions;
};

} // namespace Models
} // namespace Kelvo
