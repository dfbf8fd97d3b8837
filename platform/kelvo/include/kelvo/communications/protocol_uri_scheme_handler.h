#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Communications {

// Acts on a call link ("tel:5551234", "callto:…", "olvane:…") given to the
// program: the server is asked to take the link ("setUri"); a link it takes
// is dialled through the session's communication-session controller, one it
// refuses (no digit to dial) is reported through invalidLinkError. Signals
// come on the event loop.
class KELVO_EXPORT ProtocolUriSchemeHandler : public QObject
{
    Q_OBJECT
public:
    ProtocolUriSchemeHandler(Link::ServerLink *link, QObject *parent);

    void setUri(const QString &uri);

signals:
    void invalidLinkError();
    void showDialpadWithText(QString text);

private:
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Communications
} // namespace Kelvo
