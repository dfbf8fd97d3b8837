/*
 * Makes action providers for one session and holds the helpers around them. Each provider made
 * here gets the same email enabler, so one change of the default mail app reaches them together.
 * The helpers are children of the factory and are destroyed with it.
 */
#include "kelvo/actions/actions_provider_factory.h"

#include "kelvo/actions/call_services_enabler.h"
#include "kelvo/actions/email_enabler.h"
#include "kelvo/actions/provider.h"
#include "kelvo/media_engine/device_watcher.h"
#include "kelvo/sessions/session_manager_base.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Actions {

ActionsProviderFactory::ActionsProviderFactory(Sessions::SessionManagerBase *session,
                                               QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_CallServicesEnabler(new CallServicesEnabler(session ? session->link() : nullptr, this))
    , m_EmailEnabler(new EmailEnabler(this))
    , m_DeviceWatcher(new MediaEngine::DeviceWatcher(session, this))
{ }

Provider *ActionsProviderFactory::createActionsProvider(QObject *parent, bool enabled,
                                                        const Configuration::Config *configuration)
{
    // A missing session is logged but not refused, so the caller still gets a provider.
    if (!m_Session)
        LOG_WARNING << "Actions provider made without a session offers no actions";
    auto *provider = new Provider(m_Session, configuration, enabled, parent);
    provider->setEmailEnabler(m_EmailEnabler);
    return provider;
}

} // namespace Actions
} // namespace Kelvo
