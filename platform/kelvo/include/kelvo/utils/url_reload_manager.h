#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QTimer;

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Utils {

// Decides for a session's web views when a page may be loaded (the network
// is up, a portal token is there when one is needed) and asks them to load
// again: when the network comes back, and some time after a view reported
// that its page failed to load.
class KELVO_EXPORT UrlReloadManager : public QObject
{
    Q_OBJECT
public:
    UrlReloadManager(Link::ServerLink *link, QObject *parent);

    // needsContacts: the address refers to contact data (always at hand
    // here); needsPlexaToken: the address needs the portal token.
    bool canReload(bool needsContacts, bool needsPlexaToken) const;
    // Whether portal pages need the portal token: the session has a portal sign-in.
    bool plexaTokenRequired() const { return m_PlexaTokenRequired; }
    void setPlexaToken(bool required, bool available);
    bool isNetworkAvailable() const;
    // The server's word on the network wins over the machine's network monitor.
    void setNetworkAvailable(bool available);

public slots:
    // A view failed to load its page: offline, the views hear that the
    // network is down; otherwise they are asked to reload after the server's delay.
    void onUrlLoadFailed();

signals:
    void doReloadIfNeeded(bool force);
    void indicateNetworkDown();
    void doForceReloadView();

private:
    void onNetworkChanged(bool available);
    // The views answer the news with a failed load, which reports back
    // here: they hear it once per telling.
    void tellNetworkDown();
    int reloadDelay() const;

    QTimer *m_ForceReloadTimer;
    bool m_PlexaTokenRequired = false;
    bool m_PlexaTokenAvailable = false;
    // -1: the machine's monitor decides; 0 or 1: the server said so.
    int m_NetworkOverride = -1;
    bool m_TellingNetworkDown = false;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Utils
} // namespace Kelvo
