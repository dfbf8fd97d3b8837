#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Services {

// The server-side call services of the signed-in user (forwarding, do not
// disturb ...), reached through the HTTP services interface. servicesReady
// follows every time the server has delivered the list of services.
class KELVO_EXPORT CallSettingsHandler : public QObject
{
    Q_OBJECT
public:
    explicit CallSettingsHandler(QObject *parent = nullptr);

    // Asks the server for the user's call services; servicesReady follows.
    void fetchServices();

signals:
    void servicesReady();
};

} // namespace Services
} // namespace Kelvo
