/*
 * Tells whether a video device is present. It starts from the media backend's camera list, lets an
 * earlier server report replace that, and then follows the server's reports, signalling only real
 * changes.
 */
#include "kelvo/media_engine/device_watcher.h"

#include "kelvo/media_engine/media_backend.h"
#include "kelvo/media_engine/media_backend_loader.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace MediaEngine {

namespace {

// Without a media backend there is no camera.
bool cameraListed()
{
    MediaBackend *backend = MediaBackendLoader::get();
    return backend && backend->hasCamera();
}

} // namespace

DeviceWatcher::DeviceWatcher(const QObject *serverSide, QObject *parent)
    : QObject(parent)
    , m_DeviceFound(cameraListed())
{
    // With no server side, or no server found for it, the value from the backend stays for good,
    // as no later report can reach this object.
    const Link::ServerLink *server = serverSide ? Link::ServerLink::of(serverSide) : nullptr;
    // A camera the server reported before this watcher was made counts too.
    if (server && server->reportedVideoDevice())
        m_DeviceFound = *server->reportedVideoDevice();
    LOG_INFO << "Video device " << (m_DeviceFound ? "found" : "not found") << " at start";
    if (server)
        connect(server, &Link::ServerLink::videoDeviceAvailable, this,
                &DeviceWatcher::onVideoDeviceAvailable);
}

void DeviceWatcher::onVideoDeviceAvailable(bool available)
{
    if (available == m_DeviceFound)
        return;
    LOG_INFO << "Video device " << (available ? "plugged in" : "unplugged");
    m_DeviceFound = available;
    emit deviceFoundChanged(available);
}

} // namespace MediaEngine
} // namespace Kelvo
