#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Services {

// The call-centre agent service of the user: whether the server assigned it.
// The session asks once it started; callCenterServiceAssigned follows.
class KELVO_EXPORT CallCenterAgentHandler : public QObject
{
    Q_OBJECT
public:
    CallCenterAgentHandler(Link::ServerLink *link, QObject *parent);

    bool isServiceAssigned() const { return m_Assigned; }
    // Asks the server; a failure is logged and the service stays unassigned.
    void fetchAssignment();

signals:
    void callCenterServiceAssigned(bool assigned);

private:
    bool m_Assigned = false;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Services
} // namespace Kelvo
