#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>

class QObject;

namespace Kelvo {
namespace Link {

class ServerLink;

// Makes the link a client talks through, as a child of owner (the client).
using LinkFactory = std::function<ServerLink *(QObject *owner)>;

// The simulated server of its own for every client.
KELVO_EXPORT ServerLink *simulatedLink(QObject *owner);
// A link that sends the requests named in family to the link other makes and
// every other request to the simulated server.
KELVO_EXPORT LinkFactory routedLink(const QSet<QString> &family, LinkFactory other);

} // namespace Link
} // namespace Kelvo
