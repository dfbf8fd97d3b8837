/*
 * Turns a dial request from the server link into the callToAddress signal and returns whether a
 * listener took the call.
 */
#include "kelvo/services/shortcut_dial_controller.h"

#include "kelvo/client.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Services {

ShortcutDialController::ShortcutDialController(Client *client)
    : QObject(client)
    , m_Link(client ? client->link() : nullptr)
{
    if (Link::ServerLink *server = m_Link)
        connect(server, &Link::ServerLink::shortcutCallRequested, this,
                &ShortcutDialController::requestCall);
}

ShortcutDialController::~ShortcutDialController() = default;

bool ShortcutDialController::requestCall(const QString &address, bool confirmationRequired)
{
    bool accepted = false;
    // Listeners answer by setting accepted through the reference, so they must run before emit
    // returns; with no listener it stays false.
    emit callToAddress(address, accepted, confirmationRequired);
    if (!accepted)
        LOG_WARNING << "Nobody took the dial shortcut's call";
    return accepted;
}

} // namespace Services
} // namespace Kelvo
