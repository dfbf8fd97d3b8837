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
    // Starts Qt's network configuration manager (its bearer plugins and their
    // first scan, which the calling thread waits for) on a pool thread, so
    // that the first instance() finds it ready instead of waiting for it.
    static void prepare();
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
