#pragma once

#include <QtCore/QObject>

class QQmlImageProviderBase;

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Providers {

// The per-session centre of the user interface: it creates the helpers and
// image providers that every window of the session shares.
class Factory : public QObject
{
    Q_OBJECT

public:
    Factory(Kelvo::Sessions::SessionManagerBase *session, QObject *parent);

    // The "avatars" provider; the caller (the engine) owns it.
    virtual QQmlImageProviderBase *createAvatarImageProvider() const;
    // The "previews" provider over the session's web-collaboration
    // controller; null when the session has none.
    virtual QQmlImageProviderBase *createScrapePreviewProvider() const;

private:
    Kelvo::Sessions::SessionManagerBase *m_Session;
};

} // namespace Providers
