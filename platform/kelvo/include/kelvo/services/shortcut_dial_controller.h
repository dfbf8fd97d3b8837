#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Services {

// The system-wide dial shortcut: asks the client to call an address.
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
    // The desktop's shortcut reaches every controller of the process, as the
    // one registration of the shortcut with the desktop would.
    static void deliverShortcutCall(const QString &address, bool confirmationRequired);

signals:
    void callToAddress(QString address, bool &accepted, bool confirmationRequired);
};

} // namespace Services
} // namespace Kelvo
