/*
 * Keeps one record of pointers and callbacks through which other code reaches the application's
 * services. The setters only store what they get: they take no ownership, delete no earlier value
 * and signal no change, so a reader should ask again at each use rather than keep an answer.
 * Queries run the stored callback on every call, and one record can be installed for code that is
 * handed none.
 */
#include "client_services.h"

#include <kelvo/client.h>
#include <kelvo/sessions/session_manager_base.h>

namespace Utils {

namespace {

// The function-local static is made on first use. As a QPointer it turns null when the installed
// record is deleted, so forWindows() then returns null and no dangling pointer.
QPointer<ClientServices> &installed()
{
    static QPointer<ClientServices> services;
    return services;
}

} // namespace

ClientServices::ClientServices(QObject *parent)
    : QObject(parent)
{ }

ClientServices::~ClientServices() = default;

ClientServices *ClientServices::forWindows()
{
    return installed();
}

// Replaces the earlier record without deleting it; null uninstalls it.
void ClientServices::installForWindows(ClientServices *services)
{
    installed() = services;
}

Kelvo::Client *ClientServices::client() const
{
    return m_Client;
}

Kelvo::Sessions::SessionManagerBase *ClientServices::sessionManager() const
{
    return m_SessionManager;
}

Providers::MenuActionProvider *ClientServices::menuActionProvider() const
{
    return m_MenuActionProvider;
}

Providers::DefaultCallActionProvider *ClientServices::defaultCallProvider() const
{
    return m_DefaultCallProvider;
}

WindowManager *ClientServices::windowManager() const
{
    return m_WindowManager;
}

void ClientServices::setClient(Kelvo::Client *client)
{
    m_Client = client;
}

// Read from the client each time and not stored, so a new client brings its own configuration and
// a deleted one gives null.
Kelvo::Configuration::Config *ClientServices::config() const
{
    return m_Client ? m_Client->getConfig() : nullptr;
}

Kelvo::Utils::NativeEventObserver *ClientServices::nativeEventObserver() const
{
    return m_Client ? m_Client->getNativeEventObserver() : nullptr;
}

void ClientServices::setSessionManager(Kelvo::Sessions::SessionManagerBase *session)
{
    m_SessionManager = session;
}

void ClientServices::setMenuActionProvider(Providers::MenuActionProvider *provider)
{
    m_MenuActionProvider = provider;
}

void ClientServices::setDefaultCallProvider(Providers::DefaultCallActionProvider *provider)
{
    m_DefaultCallProvider = provider;
}

void ClientServices::setWindowManager(WindowManager *manager)
{
    m_WindowManager = manager;
}

void ClientServices::setMainWindow(QWindow *window)
{
    m_MainWindow = window;
}

void ClientServices::setPrompts(Prompts *prompts)
{
    m_Prompts = prompts;
}

// An empty std::function throws when called, so each query tests it first and takes a missing one
// as false. Setting an empty function brings that answer back.
bool ClientServices::isWindowAlwaysOnTop() const
{
    return m_WindowAlwaysOnTop && m_WindowAlwaysOnTop();
}

void ClientServices::setWindowAlwaysOnTop(std::function<bool()> query)
{
    m_WindowAlwaysOnTop = std::move(query);
}

bool ClientServices::isBringToFrontAllowed(const QString &policy) const
{
    return m_BringToFrontAllowed && m_BringToFrontAllowed(policy);
}

bool ClientServices::isApiServerMissing() const
{
    return m_ApiServerMissing && m_ApiServerMissing();
}

// Although const, this runs the given operation anew on each call; it is no plain query.
bool ClientServices::triggerAvailableUpdate() const
{
    return m_TriggerAvailableUpdate && m_TriggerAvailableUpdate();
}

void ClientServices::setBringToFrontAllowed(std::function<bool(const QString &)> query)
{
    m_BringToFrontAllowed = std::move(query);
}

void ClientServices::setApiServerMissing(std::function<bool()> query)
{
    m_ApiServerMissing = std::move(query);
}

void ClientServices::setTriggerAvailableUpdate(std::function<bool()> operation)
{
    m_TriggerAvailableUpdate = std::move(operation);
}

} // namespace Utils
