#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace RegisterCallProtocol {

// Registers the client as the desktop's calling application when the user
// agrees. The answer is sent to the server and, once it took it, kept in
// application setting 73, so that the question is not asked again.
class KELVO_EXPORT RegisterCallProtocolHelper : public QObject
{
    Q_OBJECT
public:
    RegisterCallProtocolHelper(Link::ServerLink *link, QObject *parent);

public slots:
    void callProtocolQueryResponse(bool accepted);

private:
    QPointer<Link::ServerLink> m_Link;
};

} // namespace RegisterCallProtocol
} // namespace Kelvo
