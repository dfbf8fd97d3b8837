#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace VersionUpdateControl {

// The session's side of version updates: whether the server offers a new
// version, a new check for it, and the argument text for the updater.
// Nothing is downloaded or installed on this platform. GUI thread only.
class KELVO_EXPORT VersionUpdateHandler : public QObject
{
    Q_OBJECT
public:
    VersionUpdateHandler(Link::ServerLink *link, QObject *parent);

    // 0: the program is started again after an install (the only state here).
    int getApplicationState() const { return 0; }
    // Whether the server has offered a new version.
    bool getUpdateAvailable() const;
    // Asks the server again; an offered version is reported anew through
    // Client::newVersionFound (reason: why the check runs, journaled).
    void checkForUpdate(bool triggeredByMenu, bool silent, int reason);
    void setArgumentsForUpdater(const QString &arguments);
    QString getArgumentsForUpdater() const { return m_Arguments; }

private:
    QString m_Arguments;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace VersionUpdateControl
} // namespace Kelvo
