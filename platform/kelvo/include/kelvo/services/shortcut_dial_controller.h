#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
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
    explicit ShortcutDialController(QObject *parent = nullptr);
    ~ShortcutDialController() override;

    // Offers address to the receivers; true when one of them accepted it.
    bool requestCall(const QString &address, bool confirmationRequired);

signals:
    void callToAddress(QString address, bool &accepted, bool confirmationRequired);
};

} // namespace Services
} // namespace Kelvo
