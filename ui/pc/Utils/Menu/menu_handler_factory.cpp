/*
 * Turns a handler kind and a bundle of arguments into the object that fills or binds one menu.
 * MenuHandlerFactory::create rejects a missing store once, then either makes the handler directly
 * or calls the helper above it for that kind. The helpers fetch managers, controllers and models
 * from the store and pass null where one cannot be reached, so a handler may be built with some of
 * its services absent. Nothing is kept between calls, and a null result means that no handler was
 * made.
 */
#include "menu_handler_factory.h"

#include "Providers/factory.h"
#include "Utils/Actions/participant_menu_actions.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/ContextMenus/comms_actions_handler.h"
#include "Utils/ContextMenus/comms_participants_handler.h"
#include "Utils/ContextMenus/contact_actions_handler.h"
#include "Utils/ContextMenus/current_communications_handler.h"
#include "Utils/ContextMenus/executive_handler.h"
#include "Utils/ContextMenus/executive_transfer_handler.h"
#include "Utils/ContextMenus/groups_handler.h"
#include "Utils/ContextMenus/incoming_call_handler.h"
#include "Utils/ContextMenus/selection_actions_handler.h"
#include "Utils/ContextMenus/transfer_conference_handler.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_model.h"
#include "libqml/components/mainwindow.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/property_notifier.h>
#include <quor/apache_logger.h>

namespace Utils {

namespace {

QObject *createTransferConference(const MenuHandlerFactory::Arguments &arguments)
{
    MenuActionStore *store = arguments.store;
    Providers::Factory *factory = store->getProvidersFactory();
    Kelvo::Sessions::SessionManagerBase *sessionMgr = store->getSessionManager();
    // Without a contacts manager or an own contact the handler is still made, with an empty jid.
    const Kelvo::Contacts::IContact *own
        = store->getContactsManager() ? store->getContactsManager()->ownContact() : nullptr;
    return new TransferConferenceHandler(
        arguments.menu, arguments.transfer, own ? own->jid() : QString(),
        factory ? factory->getCommunicationsWindowManager() : nullptr,
        sessionMgr ? sessionMgr->commsSessionController() : nullptr, store->getSession(),
        arguments.parent);
}

// Shared by the call and the transfer handler, so both list the same contacts model. Without a
// contacts manager the result is null, and both callers pass that null on as it is.
QAbstractItemModel *executivesModel(const MenuActionStore *store)
{
    Kelvo::Contacts::Contacts *contacts = store->getContactsManager();
    return contacts ? contacts->getModel(Kelvo::Contacts::Contacts::ExecutivesKind) : nullptr;
}

// The check marks follow the main window's executive call contact, and a
// chosen row makes its executive that contact.
QObject *createExecutiveCall(const MenuHandlerFactory::Arguments &arguments)
{
    MenuActionStore *store = arguments.store;
    QML::MainWindow *window = store->getMainWindow();
    auto *notifier = new Kelvo::Utils::PropertyNotifier(window, "executiveCallContact",
                                                        QMetaType::QObjectStar, arguments.menu);
    auto *handler = new ExecutiveHandler(store, executivesModel(store), notifier, arguments.menu,
                                         arguments.parent);
    // The connection runs from the menu straight to the window, past the handler. Without a main
    // window the handler is still made and returned, but nothing here reacts to a chosen row.
    if (window)
        CONNECT(arguments.menu, &Menu::MenuModel::triggered, window,
                &QML::MainWindow::callAsExecutiveMenuTriggered);
    return handler;
}

QObject *createExecutiveTransfer(const MenuHandlerFactory::Arguments &arguments)
{
    MenuActionStore *store = arguments.store;
    return new ExecutiveTransferHandler(store, executivesModel(store), store->getContactsManager(),
                                        store->getSession(), arguments.menu, arguments.parent);
}

QObject *createCurrentCommunications(const MenuHandlerFactory::Arguments &arguments)
{
    MenuActionStore *store = arguments.store;
    Providers::Factory *factory = store->getProvidersFactory();
    Kelvo::Sessions::SessionManagerBase *sessionMgr = store->getSessionManager();
    // The two lookups fail separately: with a providers factory but no session manager, the
    // handler gets a window manager and a null session controller.
    return new CurrentCommunicationsHandler(
        arguments.menu, store, factory ? factory->getCommunicationsWindowManager() : nullptr,
        sessionMgr ? sessionMgr->commsSessionController() : nullptr, arguments.parent);
}

QObject *createContactActions(const MenuHandlerFactory::Arguments &arguments)
{
    MenuActionStore *store = arguments.store;
    // Without a source of its own the handler gets just the store, the layout and the parent, and
    // arguments.actionSource is ignored. Set ownSource as well when passing an action source, or
    // it has no effect.
    if (!arguments.ownSource)
        return ContactActionsHandler::create(*store, *arguments.layout, arguments.parent);
    return ContactActionsHandler::create(store, *arguments.layout, store->getContactsManager(),
                                         store->getProvidersFactory(), arguments.actionSource,
                                         arguments.parent);
}

QObject *createIncomingCall(const MenuHandlerFactory::Arguments &arguments)
{
    Kelvo::Sessions::SessionManagerBase *sessionMgr = arguments.store->getSessionManager();
    // The layout is dereferenced, so this kind needs arguments.layout; a missing session manager
    // merely makes the call controller null.
    return new IncomingCallHandler(arguments.store, *arguments.layout,
                                   sessionMgr ? sessionMgr->getMediaCallController() : nullptr,
                                   arguments.parent);
}

// The rows follow the window's participants list and act through its participant actions.
QObject *createCommsParticipants(const MenuHandlerFactory::Arguments &arguments)
{
    MenuActionStore *store = arguments.store;
    CommunicationSessionUiData *uiData = store->getCommsUiData();
    // There is no list to follow without the window's data and nowhere to put the rows without a
    // menu, so either gap gives null instead of a handler.
    if (!uiData || !arguments.menu)
        return nullptr;
    // The cast gives null when the actions object is absent or of another class, and the handler
    // is made all the same.
    return new CommsParticipantsHandler(
        arguments.menu, uiData->getParticipantsSortedNoGroup(), store->getContactsManager(),
        store->getProvidersFactory(), store->getSession(),
        qobject_cast<Actions::ParticipantMenuActions *>(uiData->getParticipantActions()));
}

} // namespace

// A kind whose handler class is not part of the program yet gives null.
QObject *MenuHandlerFactory::create(Kind kind, const Arguments &arguments)
{
    // Tested once for all kinds, because the helpers use the store without testing it again. The
    // layout is not tested here: the context kinds dereference it, so the caller must fill it in
    // for them.
    if (!arguments.store)
        return nullptr;
    switch (kind) {
    case Kind::TransferConference:
        return createTransferConference(arguments);
    case Kind::ExecutiveCall:
        return createExecutiveCall(arguments);
    case Kind::ExecutiveTransfer:
        return createExecutiveTransfer(arguments);
    case Kind::Groups:
        return new GroupsHandler(arguments.menu, arguments.store->getContactsManager(),
                                 arguments.store->getProvidersFactory(), arguments.parent);
    case Kind::CommsActions:
        return new CommsActionsHandler(arguments.store, *arguments.layout,
                                       arguments.store->getSession(),
                                       arguments.store->getActionsProvider(), arguments.parent);
    // The kind is not passed on, so the handler can tell these two apart only by the store and
    // layout it gets.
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
    // Each kind in the header has a case above, so this is reached by one added there without a
    // case. Appended after CommsParticipants, which is 10, it would be logged as 11.
    default:
        LOG_DEBUG << "no menu handler of kind " << static_cast<int>(kind);
        return nullptr;
    }
}

} // namespace Utils
