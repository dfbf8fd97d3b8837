#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Services {

// The call-centre agent service of the user: whether the server assigned it.
// The session asks once it started; callCenterServiceAssigned follows.
class KELVO_EXPORT CallCenterAgentHandler : public QObject
{
    Q_OBJECT
public:
    explicit CallCenterAgentHandler(QObject *parent = nullptr);

    bool isServiceAssigned() const { return m_Assigned; }
    // Asks the server; a failure is logged and the service stays unassigned.
    void fetchAssignment();

signals:
    void callCenterServiceAssigned(bool assigned);

private:
    bool m_Assigned = false;
};

} // namespace Services
} // namespace Kelvo
