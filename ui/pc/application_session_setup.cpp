/*
 * Ties a newly opened session to the application's menus, tray, settings pages, presence and local
 * API. Mostly it works on objects the caller hands in and joins them with Qt connections, which
 * end when either side is destroyed, so a closing session leaves little to undo. The add-in window
 * is the exception: createConnectorNotification makes it at once or waits for the model's first
 * rows, and dropConnectorNotification ends both the wait and the window. The API provider's
 * controller has to be set before connectApiProvider or createConnectorNotification, which
 * otherwise return without doing anything.
 */
#include "application_session_setup.h"

#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Windows/communications_window_manager.h"
#include "libqml/components/connector_notification.h"
#include "tray.h"

#include <kelvo/api_provider/controller.h>
#include <kelvo/configuration/config.h>
#include <kelvo/controllers/i_presence_controller.h>
#include <kelvo/controllers/location_handler.h>
#include <kelvo/login_handler.h>
#include <kelvo/models/id_p_list_model.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QAbstractItemModel>

using Kelvo::Configuration::ConfigItem;
using Providers::MenuActionId;

ApplicationSessionSetup::ApplicationSessionSetup(Providers::MenuActionProvider *menuActions,
                                                 QObject *parent)
    : QObject(parent)
    , m_MenuActions(menuActions)
{ }

// The window is made without a parent, so it is deleted by hand. After dropConnectorNotification
// the pointer is null and nothing is deleted twice.
ApplicationSessionSetup::~ApplicationSessionSetup()
{
    delete m_ConnectorNotification;
}

void ApplicationSessionSetup::setApiProviderController(Kelvo::ApiProvider::Controller *controller)
{
    m_ApiProviderController = controller;
}

void ApplicationSessionSetup::openMenus(Kelvo::Sessions::SessionManagerBase &session,
                                        Providers::Factory &factory, Tray *tray)
{
    // The menu actions belong to the application and outlast the session, so they are brought up
    // to date for the new session before they are marked active.
    m_MenuActions->updateSessionActions(&session);
    m_MenuActions->updateContactListActions(&session);
    m_MenuActions->setSessionActive(true);
    m_MenuActions->setProvidersFactory(&factory);
    Utils::PresenceHelper *presence = factory.getPresenceHelper();
    // The tray is needed only for the availability menu; without it the locations are still
    // connected below.
    if (presence && tray)
        tray->addMenu(presence->getAvailabilityMenu());
    if (presence)
        connectLocations(session, *presence);
    const Kelvo::Configuration::Config *config = session.getConfig();
    // A session without a configuration counts as one without the assistant, and no status is
    // fetched.
    if (config && config->value(ConfigItem::PersonalAssistant).toBool())
        session.fetchPersonalAssistantJASKStatus();
}

// The server's locations reach the presence helper, and what it publishes
// goes to the presence service; the own location of the presence service
// counts only with super presence.
void ApplicationSessionSetup::connectLocations(Kelvo::Sessions::SessionManagerBase &session,
                                               Utils::PresenceHelper &presence)
{
    Kelvo::Controllers::IPresenceController *controller = session.presenceController();
    Kelvo::Controllers::LocationHandler *locations = session.getLocationHandler();
    // Locations travel both ways between the server and the presence service, so if either end is
    // missing nothing is connected.
    if (!controller || !locations)
        return;
    CONNECT(locations, &Kelvo::Controllers::LocationHandler::soapActionLocationReceived, &presence,
            &Utils::PresenceHelper::cbSoapActionLocationReceived);
    CONNECT(locations, &Kelvo::Controllers::LocationHandler::pubsubLocationReceived, &presence,
            &Utils::PresenceHelper::cbXmppLocationReceived);
    // The answer is read once, when the session opens; a later change would not add or remove this
    // connection.
    if (controller->isSuperPresence())
        CONNECT(controller, &Kelvo::Controllers::IPresenceController::ownLocationReceived,
                &presence, &Utils::PresenceHelper::onOwnLocationReceived);
    // This is the opposite direction: what the helper publishes goes out through the controller.
    CONNECT(&presence, &Utils::PresenceHelper::ownLocationChanged, controller,
            &Kelvo::Controllers::IPresenceController::ownLocationChanged);
}

void ApplicationSessionSetup::configureSettings(Kelvo::Sessions::SessionManagerBase &session,
                                                Utils::Settings::SettingsModel *settings,
                                                const Kelvo::LoginHandler *loginHandler)
{
    if (!settings)
        return;
    const Kelvo::Models::IdPListModel *identityProviders
        = loginHandler ? loginHandler->getIdPListModel() : nullptr;
    // The flag is true unless a provider list exists and reports a service. Without a login
    // handler the list is null and the flag is true; with a list whose service is available it is
    // false.
    const bool noAuthenticationService
        = !identityProviders || !identityProviders->getAuthServiceAvailable();
    settings->configure(Utils::Settings::SettingsConfig(&session), noAuthenticationService);
}

void ApplicationSessionSetup::aggregateCallSettings(Providers::Factory &factory)
{
    Utils::AggregationEnabler *enabler = factory.getAggregationEnabler();
    if (!enabler)
        return;
    enabler->aggregate(m_MenuActions->getAction(MenuActionId::ActionSettingsIncomingCalls));
    enabler->aggregate(m_MenuActions->getAction(MenuActionId::ActionSettingsOutgoingCalls));
}

// Call it once for each manager, since a second call would connect the same signals again. Four
// signals carry the add-ins' requests to the manager, and webTabOpened carries the answer back to
// the controller.
void ApplicationSessionSetup::connectApiProvider(Utils::CommunicationsWindowManager *manager)
{
    if (!manager || !m_ApiProviderController)
        return;
    using Controller = Kelvo::ApiProvider::Controller;
    using Manager = Utils::CommunicationsWindowManager;
    Controller *controller = m_ApiProviderController;
    CONNECT(controller, &Controller::openWebTab, manager, &Manager::onOpenWebTab);
    CONNECT(controller, &Controller::updateWebTab, manager, &Manager::onUpdateWebTab);
    CONNECT(controller, &Controller::closeWebTab, manager, &Manager::onCloseWebTab);
    CONNECT(controller, &Controller::callVoicemail, manager, &Manager::checkVoiceMails);
    CONNECT(manager, &Manager::webTabOpened, controller, &Controller::onWebTabOpened);
}

// The add-in window stays hidden until an add-in asks to be enabled, so it is
// made (and its QML loaded) only when the model first has rows: the start
// never pays for a window it does not show.
void ApplicationSessionSetup::createConnectorNotification()
{
    // This method runs when a session opens and again as the slot of rowsInserted, so an existing
    // window has to end it at once.
    if (m_ConnectorNotification || !m_ApiProviderController)
        return;
    QAbstractItemModel *model
        = m_ApiProviderController->getModel(Kelvo::ApiProvider::NewConnectors);
    if (!model)
        return;
    // With 0 rows at sign-in the method only connects itself. When the first add-in is inserted it
    // runs again, finds 1 row and makes the window; further insertions then stop at the check at
    // the top. The unique connection keeps repeated calls on an empty model from adding a second
    // one.
    if (model->rowCount() > 0)
        m_ConnectorNotification = new QML::ConnectorNotification(model);
    else
        UNIQUE_CONNECT(model, &QAbstractItemModel::rowsInserted, this,
                       &ApplicationSessionSetup::createConnectorNotification);
}

// The add-ins are offered to the signed-in user: the window goes with the
// session, and the add-ins still waiting show again at the next sign-in.
void ApplicationSessionSetup::dropConnectorNotification()
{
    QAbstractItemModel *model = m_ApiProviderController
        ? m_ApiProviderController->getModel(Kelvo::ApiProvider::NewConnectors)
        : nullptr;
    // The wait ends first; otherwise an add-in arriving after sign-out would bring the window
    // back. If nothing was connected, the call has no effect.
    if (model)
        disconnect(model, &QAbstractItemModel::rowsInserted, this,
                   &ApplicationSessionSetup::createConnectorNotification);
    if (m_ConnectorNotification) {
        // deleteLater destroys the window only when control is back in the event loop, so it is
        // hidden now to disappear at once.
        m_ConnectorNotification->hide();
        m_ConnectorNotification->deleteLater();
        // The guarded pointer would clear itself only at the actual deletion. Until then
        // createConnectorNotification would take the old window for a live one and make none for
        // the next session.
        m_ConnectorNotification = nullptr;
    }
}
