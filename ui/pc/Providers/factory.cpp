#include "factory.h"

#include "avatar_image_provider.h"

namespace Providers {

Factory::Factory(Kelvo::Sessions::SessionManagerBase *session, QObject *parent)
    : QObject(parent)
    , m_Session(session)
{ }

QQmlImageProviderBase *Factory::createAvatarImageProvider() const
{
    return new AvatarImageProvider();
}

// No session of the core library offers a web-collaboration controller yet.
QQmlImageProviderBase *Factory::createScrapePreviewProvider() const
{
    return nullptr;
}

} // namespace Providers
