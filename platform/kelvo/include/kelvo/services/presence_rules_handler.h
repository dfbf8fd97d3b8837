#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}

namespace Services {

// The server-side availability rules of the signed-in user: read and written
// as one transaction at a time.
class KELVO_EXPORT PresenceRulesHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kelvo::Services::PresenceRulesHandler::TransactionState transactionState READ
                   transactionState NOTIFY transactionStateChanged)
public:
    enum TransactionState {
        Idle = 0,
        Requesting = 1,
        // The stored rules changed on the server; they should be read again.
        Outdated = 2,
        Sending = 3,
        Received = 4,
        Failed = 5
    };
    Q_ENUM(TransactionState)

    explicit PresenceRulesHandler(Sessions::SessionManagerBase *session, QObject *parent = nullptr);

    TransactionState transactionState() const { return m_State; }

public slots:
    // Starts a server read; Failed without a session.
    void requestPresenceRules();

signals:
    void transactionStateChanged(Kelvo::Services::PresenceRulesHandler::TransactionState state);

private:
    void setState(TransactionState state);

    QPointer<Sessions::SessionManagerBase> m_Session;
    TransactionState m_State = Idle;
};

} // namespace Services
} // namespace Kelvo
