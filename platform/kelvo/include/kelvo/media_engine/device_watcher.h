#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace MediaEngine {

// Tells whether the machine has a camera for video calls: one that Qt
// Multimedia lists when the watcher starts, or as the server last reported
// cameras plugged in or out, before the watcher was made or later.
class KELVO_EXPORT DeviceWatcher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool deviceFound READ isDeviceFound NOTIFY deviceFoundChanged)

public:
    // serverSide: an object of the client whose server reports cameras
    // coming and going; without one, only the listed cameras count.
    DeviceWatcher(const QObject *serverSide, QObject *parent);

    bool isDeviceFound() const { return m_DeviceFound; }

signals:
    void deviceFoundChanged(bool found);

private:
    void onVideoDeviceAvailable(bool available);

    bool m_DeviceFound = false;
};

} // namespace MediaEngine
} // namespace Kelvo
