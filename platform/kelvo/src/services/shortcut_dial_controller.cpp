#include "kelvo/services/shortcut_dial_controller.h"

#include <quor/apache_logger.h>

#include <QtCore/QList>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Services {

namespace {

// The controllers that exist; each leaves the list when it goes.
QList<ShortcutDialController *> &liveControllers()
{
    static QList<ShortcutDialController *> controllers;
    return controllers;
}

} // namespace

ShortcutDialController::ShortcutDialController(QObject *parent)
    : QObject(parent)
{
    liveControllers().append(this);
}

ShortcutDialController::~ShortcutDialController()
{
    liveControllers().removeAll(this);
}

bool ShortcutDialController::requestCall(const QString &address, bool confirmationRequired)
{
    bool accepted = false;
    emit callToAddress(address, accepted, confirmationRequired);
    if (!accepted)
        LOG_WARNING << "Nobody took the dial shortcut's call";
    return accepted;
}

// A receiver may delete a controller while the shortcut is delivered.
void ShortcutDialController::deliverShortcutCall(const QString &address, bool confirmationRequired)
{
    QList<QPointer<ShortcutDialController>> controllers;
    for (ShortcutDialController *controller : qAsConst(liveControllers()))
        controllers.append(controller);
    if (controllers.isEmpty())
        LOG_WARNING << "Dial shortcut to " << address << " dropped: no dial shortcut controller";
    for (const QPointer<ShortcutDialController> &controller : qAsConst(controllers)) {
        if (controller)
            controller->requestCall(address, confirmationRequired);
    }
}

} // namespace Services
} // namespace Kelvo
