#include "menu_handler_factory.h"

#include "Providers/factory.h"
#include "Utils/Actions/participant_menu_actions.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/comms_actions_handler.h"
#include "Utils/comms_participants_handler.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/contact_actions_handler.h"
#include "Utils/current_communications_handler.h"
#include "Utils/incoming_call_handler.h"
#include "Utils/selection_actions_handler.h"

#include <kelvo/sessions/session_manager_base.h>
#include <quor/apache_logger.h>

namespace Utils {

namespace {

QObject *createCurrentCommunications(const MenuHandlerFactory::Arguments &arguments)
{
    MenuActionStore *store = arguments.store;
    Providers::Factory *factory = store->getProvidersFactory();
    Kelvo::Sessions::SessionManagerBase *sessionMgr = store->getSessionManager();
    return new CurrentCommunicationsHandler(
        arguments.menu, store, factory ? factory->getCommunicationsWindowManager() : nullptr,
        sessionMgr ? sessionMgr->commsSessionController() : nullptr, arguments.parent);
}

QObject *createContactActions(const MenuHandlerFactory::Arguments &arguments)
{
    MenuActionStore *store = arguments.store;
    if (!arguments.ownSource)
        return ContactActionsHandler::create(*store, *arguments.layout, arguments.parent);
    return ContactActionsHandler::create(store, *arguments.layout, store->getContactsManager(),
                                         store->getProvidersFactory(), arguments.actionSource,
                                         arguments.parent);
}

QObject *createIncomingCall(const MenuHandlerFactory::Arguments &arguments)
{
    Kelvo::Sessions::SessionManagerBase *sessionMgr = arguments.store->getSessionManager();
    return new IncomingCallHandler(arguments.store, *arguments.layout,
                                   sessionMgr ? sessionMgr->getMediaCallController() : nullptr,
                                   arguments.parent);
}

// The rows follow the window's participants list and act through its participant actions.
QObject *createCommsParticipants(const MenuHandlerFactory::Arguments &arguments)
{
    MenuActionStore *store = arguments.store;
    CommunicationSessionUiData *uiData = store->getCommsUiData();
    if (!uiData || !arguments.menu)
        return nullptr;
    return new CommsParticipantsHandler(
        arguments.menu, uiData->getParticipantsSortedNoGroup(), store->getContactsManager(),
        store->getProvidersFactory(), store->getSession(),
        qobject_cast<Actions::ParticipantMenuActions *>(uiData->getParticipantActions()));
}

} // namespace

// A kind whose handler class is not part of the program yet gives null.
QObject *MenuHandlerFactory::create(Kind kind, const Arguments &arguments)
{
    if (!arguments.store)
        return nullptr;
    switch (kind) {
    case Kind::CommsActions:
        return new CommsActionsHandler(arguments.store, *arguments.layout,
                                       arguments.store->getSession(),
                                       arguments.store->getActionsProvider(), arguments.parent);
    case Kind::SelectionActions:
    case Kind::ContactsCommsActions:
        return SelectionActionsHandler::create(*arguments.store, *arguments.layout,
                                               arguments.parent);
    case Kind::ContactActions:
        return createContactActions(arguments);
    case Kind::IncomingCall:
        return createIncomingCall(arguments);
    case Kind::CurrentCommunications:
        return createCurrentCommunications(arguments);
    case Kind::CommsParticipants:
        return createCommsParticipants(arguments);
    default:
        LOG_DEBUG << "no menu handler of kind " << static_cast<int>(kind);
        return nullptr;
    }
}

} // namespace Utils
