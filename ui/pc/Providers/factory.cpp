#include "factory.h"

#include "Utils/checked_connect.h"
#include "avatar_image_provider.h"

#include <kelvo/actions/provider.h>
#include <kelvo/actions/source.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/apache_logger.h>

namespace Providers {

namespace {

int sourceTypeOf(const Kelvo::Actions::Source *source)
{
    return source ? source->getSourceType() : -1;
}

} // namespace

Factory::Factory(Kelvo::Sessions::SessionManagerBase *session, Kelvo::Contacts::Contacts *contacts)
    : Kelvo::Actions::ActionsProviderFactory(session, nullptr)
    , m_Contacts(contacts)
{ }

// A failed connection is logged; the provider is still returned.
Kelvo::Actions::Provider *
Factory::createActionsProvider(QObject *parent, bool enabled,
                               const Kelvo::Configuration::Config *configuration)
{
    Kelvo::Actions::Provider *provider
        = Kelvo::Actions::ActionsProviderFactory::createActionsProvider(parent, enabled,
                                                                        configuration);
    CONNECT(provider, &Kelvo::Actions::Provider::actionTriggered, this,
            &Factory::onActionTriggered);
    CONNECT(provider, &Kelvo::Actions::Provider::actionConfirmationRequired, this,
            &Factory::onActionConfirmationRequired);
    return provider;
}

Kelvo::Sessions::SessionManagerBase *Factory::getSession() const
{
    return m_Session;
}

Kelvo::Contacts::Contacts *Factory::getContacts() const
{
    return m_Contacts;
}

QQmlImageProviderBase *Factory::createAvatarImageProvider() const
{
    return new AvatarImageProvider();
}

// No session of the core library offers a web-collaboration controller yet.
QQmlImageProviderBase *Factory::createScrapePreviewProvider() const
{
    return nullptr;
}

// The contact and group operations that act on these come with the action
// handling; until then each report leaves a trace.
void Factory::onActionTriggered(const Kelvo::Actions::ActionData &data,
                                Kelvo::Actions::Source *source)
{
    LOG_WARNING << "Action " << Kelvo::Actions::Action::enumToString(data.getId())
                << " of source type " << sourceTypeOf(source) << " is not handled yet";
}

void Factory::onActionConfirmationRequired(Kelvo::Actions::Action *action,
                                           const Kelvo::Actions::ActionData &data,
                                           Kelvo::Actions::Source *source)
{
    Q_UNUSED(action)
    LOG_WARNING << "Confirmation of action " << Kelvo::Actions::Action::enumToString(data.getId())
                << " of source type " << sourceTypeOf(source) << " is not asked yet";
}

} // namespace Providers
