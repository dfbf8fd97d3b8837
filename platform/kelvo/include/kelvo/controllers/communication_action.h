#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAction>

namespace Kelvo {
namespace Controllers {

class CommunicationSession;

// A menu entry that acts on two communications: transfer the call of the
// session to the other session's call, or bring the two into a conference.
// Its triggered signal goes to CommsSessionController::handleCommsCustomActions.
class KELVO_EXPORT CommunicationAction : public QAction
{
    Q_OBJECT
public:
    // actionId: an Actions::Action::Id (33 conference, 34 transfer, 40 add to conference).
    CommunicationAction(const QString &label, int actionId, CommunicationSession *session,
                        CommunicationSession *other, QObject *parent);

    int getActionId() const { return m_ActionId; }
    // Null once that session is gone.
    CommunicationSession *getSession() const;
    CommunicationSession *getOtherSession() const;

private:
    const int m_ActionId;
    QPointer<CommunicationSession> m_Session;
    QPointer<CommunicationSession> m_Other;
};

} // namespace Controllers
} // namespace Kelvo
