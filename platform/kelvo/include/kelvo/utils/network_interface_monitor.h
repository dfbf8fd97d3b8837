#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

class QNetworkConfigurationManager;

namespace Kelvo {
namespace Utils {

// Watches whether the machine is online. One per process.
class KELVO_EXPORT NetworkInterfaceMonitor : public QObject
{
    Q_OBJECT
public:
    static NetworkInterfaceMonitor *instance();
    static void destroyInstance();

    bool isNetworkAvailable() const;

signals:
    void networkAvailableChanged(bool available);

private:
    NetworkInterfaceMonitor();
    ~NetworkInterfaceMonitor() override;

    QNetworkConfigurationManager *m_Manager;
};

} // namespace Utils
} // namespace Kelvo
