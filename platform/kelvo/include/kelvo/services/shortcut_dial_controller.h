#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
class Client;
namespace Link {
class ServerLink;
}
namespace Services {

// The system-wide dial shortcut: asks the client to call an address. A
// controller of a client (made with the client, or an object of it, as its
// parent) hears the shortcut that the server of that client delivers.
// callToAddress carries a reference: connect it with Qt::DirectConnection (or
// automatic, same thread); a receiver that places the call sets accepted.
class KELVO_EXPORT ShortcutDialController : public QObject
{
    Q_OBJECT
public:
    // An object of client, which talks through the client's link.
    explicit ShortcutDialController(Client *client);
    ~ShortcutDialController() override;

    // Offers address to the receivers; true when one of them accepted it.
    bool requestCall(const QString &address, bool confirmationRequired);

signals:
    void callToAddress(QString address, bool &accepted, bool confirmationRequired);

private:
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Services
} // namespace Kelvo
