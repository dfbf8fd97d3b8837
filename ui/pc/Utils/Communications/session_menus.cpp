/*
 * Builds the action providers, window actions, menu bar and call menu of one communication and
 * hands them out through getters. The providers are made first as a group, each restricted to a
 * fixed list of actions. createWindowActions has to run before createMenuBar, which passes the
 * window actions on to both the menu bar handler and the call menu. Until the matching create
 * method has run, the getters return null. release takes down the session's provider and the
 * attended-transfer contact ahead of the rest.
 */
#include "session_menus.h"

#include "Providers/factory.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Communications/call_settings_toolbar_helper.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/session_call_menu.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/MenuBar/window_context.h"
#include "Utils/Services/client_services.h"
#include "libqml/window/window.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/actions/single_session_enabler.h>
#include <kelvo/configuration/config.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/ucaas_my_room_communication_session.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>

namespace Utils {
namespace Communications {

namespace {

using Kelvo::Actions::Action;

// The core library's call park (25) and its action 29, which no client
// header names.
const Action::Id CallParkAction = Action::Id(25);
const Action::Id SessionAction29 = Action::Id(29);

// The actions a communication offers in its menus and toolbars, in this order.
const QList<Action::Id> s_SessionActions = {Action::Chat,
                                            Action::Call,
                                            Action::JaskCall,
                                            Action::VideoCall,
                                            Action::WebPop,
                                            CallParkAction,
                                            SessionAction29,
                                            Action::OpenActionUrl,
                                            Action::JoinRoom,
                                            Action::InviteToMyRoom,
                                            Action::PullCommsSessionCall};

// The actions of a participant's menu rows.
const QList<Action::Id> s_ParticipantActions
    = {Action::JoinRoom,    Action::InviteToMyRoom, Action::JoinHangout, Action::VCardContact,
       Action::EditContact, Action::AddContact,     Action::Chat,        Action::Call};

} // namespace

// The UI data is the QObject parent, so this object is destroyed along with it, and the plain
// m_UiData pointer relies on that. The session, manager and factory may go away earlier and are
// therefore held through QPointer.
SessionMenus::SessionMenus(CommunicationSessionUiData *uiData,
                           Kelvo::Controllers::CommunicationSession *session,
                           Kelvo::Sessions::SessionManagerBase *sessionManager,
                           Providers::Factory *factory)
    : QObject(uiData)
    , m_UiData(uiData)
    , m_Session(session)
    , m_SessionManager(sessionManager)
    , m_Factory(factory)
{ }

void SessionMenus::createProviders()
{
    createMenuActionProvider();
    createParticipantActionsProvider();
    createAttendedCallActionsProvider();
}

void SessionMenus::createMenuActionProvider()
{
    CHECK_RETURN(m_Factory);
    // The cast gives null for an ordinary session as well as for no session, so the one pointer
    // decides below whether the meeting configuration and the enabler are used.
    auto *ucaas = qobject_cast<Kelvo::Controllers::UCaaSMyRoomCommunicationSession *>(m_Session);
    m_ActionsProvider
        = m_Factory->createActionsProvider(m_UiData, false, ucaas ? ucaas->getLmConfig() : nullptr);
    // Only call and video call are tied to the meeting's SIP session. The enabler starts with the
    // current one and follows later changes through the signal. If the connect fails, the enabler
    // is still registered but keeps the SIP session it was given here, hence the warning.
    if (ucaas) {
        // The meeting's call runs over its own SIP connection.
        auto *enabler = new Kelvo::Actions::SingleSessionEnabler(
            ucaas->getLmSipSession(),
            {Kelvo::Actions::Action::Call, Kelvo::Actions::Action::VideoCall}, m_ActionsProvider);
        if (!connect(ucaas, &Kelvo::Controllers::UCaaSMyRoomCommunicationSession::sipSessionChanged,
                     enabler, &Kelvo::Actions::SingleSessionEnabler::onSubSessionChanged))
            LOG_WARNING << "The meeting's call actions do not follow its SIP connection";
        m_ActionsProvider->registerActionEnabler(enabler);
    }
    m_ActionsProvider->setAcceptedActions(s_SessionActions, false);
    // The provider is linked both ways: the session becomes the source its actions work on, and
    // the session in turn is told which provider to use.
    m_ActionsProvider->setActionSource(m_Session);
    if (m_Session)
        m_Session->setActionsProvider(m_ActionsProvider);
}

void SessionMenus::createParticipantActionsProvider()
{
    CHECK_RETURN(m_Factory);
    // No action source is set here, unlike for the other two providers, so whoever shows a
    // participant's row has to supply it through participantActionsProvider().
    m_ParticipantActionsProvider = m_Factory->createActionsProvider(m_UiData, true, nullptr);
    m_ParticipantActionsProvider->setAcceptedActions(s_ParticipantActions, true);
}

// A contact of no list stands for the number typed for an attended
// transfer; its actions are what the provider offers.
void SessionMenus::createAttendedCallActionsProvider()
{
    CHECK_RETURN(m_Factory);
    m_AttendedCallActionsProvider = m_Factory->createActionsProvider(m_UiData, false, nullptr);
    // The attended transfer calls the typed number, over the client's own
    // line or from the desk phone.
    m_AttendedCallActionsProvider->setAcceptedActions({Action::Call, Action::JaskCall}, false);
    Kelvo::Contacts::Contacts *contacts
        = m_SessionManager ? m_SessionManager->contactsManager() : nullptr;
    // When there is no contacts manager the method ends here: the provider exists but has no
    // source, and m_AttendedCallContact stays null, which setAttendedCallNumber checks for.
    CHECK_RETURN(contacts);
    m_AttendedCallContact = contacts->createContact(-1);
    m_AttendedCallContact->setAdHoc(true);
    m_AttendedCallActionsProvider->setActionSource(m_AttendedCallContact);
}

void SessionMenus::setAttendedCallNumber(const QString &number)
{
    // Without the contact the session is not told the number either, so the two cannot hold
    // different numbers.
    CHECK_RETURN(m_AttendedCallContact);
    // The number goes in as the contact's work phone, and the contact is the source of the
    // attended-call provider, so its actions get the number without being rebuilt.
    m_AttendedCallContact->setPropertyValue(Kelvo::Contacts::Properties::WorkPhone, number);
    if (m_Session)
        m_Session->setAttendedCallNumber(number);
}

QObject *SessionMenus::callMenuAction(int type) const
{
    // The call menu is made at the end of createMenuBar. Before that this returns null, and the
    // two methods below return an empty list and an empty string.
    return m_CallMenu ? m_CallMenu->action(type) : nullptr;
}

QList<QObject *> SessionMenus::callSubMenu(int type)
{
    return m_CallMenu ? m_CallMenu->subMenu(type) : QList<QObject *>();
}

QString SessionMenus::callActionIcon(QObject *action) const
{
    return m_CallMenu ? m_CallMenu->icon(action) : QString();
}

void SessionMenus::createWindowActions()
{
    // The contacts manager and the session controller are read once, here, so a session manager
    // that is missing at this moment leaves both null for these actions.
    m_MenuActions = new Actions::CommunicationsWindowMenuActions(
        m_SessionManager ? m_SessionManager->contactsManager() : nullptr,
        m_SessionManager ? m_SessionManager->commsSessionController() : nullptr, m_UiData,
        m_UiData);
    // Showing or hiding the own video makes the call-specific actions refresh.
    CONNECT(m_UiData, &CommunicationSessionUiData::showOwnVideoChanged, m_MenuActions,
            &Actions::CommunicationsWindowMenuActions::refreshCallSpecificActions);
    const Kelvo::Configuration::Config *config
        = m_SessionManager ? m_SessionManager->getConfig() : nullptr;
    // All three conditions must hold; otherwise callSettingsToolbarHelper() keeps returning null
    // and callers have to expect that.
    if (Kelvo::Setting::Settings::isLiveMeetingVariant() && config
        && config->value(Kelvo::Configuration::ConfigItem::CallSettingsMenu).toBool())
        m_CallSettingsToolbarHelper = new CallSettingsToolbarHelper(
            m_Factory ? m_Factory->getMediaAudioHelper() : nullptr, m_UiData);
}

// The menu bar of the session's window: the communications layout (the live
// meeting's in that variant) pruned by the session's configuration.
void SessionMenus::createMenuBar(TextFieldActionsHandler *textFieldActions,
                                 Actions::ParticipantMenuActions *participantActions)
{
    const unsigned context = Kelvo::Setting::Settings::isLiveMeetingVariant()
        ? MenuBar::WindowContext::ELMCommsWindow
        : MenuBar::WindowContext::ECommsWindow;
    MenuBarLayout layout(context);
    // The layout is filtered in place, so this has to come before the handler below receives it.
    MenuBarLayoutFilter::filterLayout(m_SessionManager ? m_SessionManager->getConfig() : nullptr,
                                      layout);
    const ClientServices *services = m_Factory ? m_Factory->services() : nullptr;
    m_MenuBarHandler = new MenuBarHandler(
        layout, m_SessionManager, services ? services->menuActionProvider() : nullptr, m_Factory,
        m_MenuActions, participantActions, textFieldActions, m_UiData->getWindow(), m_UiData);
    m_MenuBarHandler->createActions();
    // Uses m_MenuActions, which is still null if createWindowActions has not run.
    m_CallMenu = new SessionCallMenu(m_Session, m_MenuActions, m_UiData);
}

// The face's destructor lets go of what it owns first.
void SessionMenus::release()
{
    // Deleting needs the full types of the provider and the contact, so their headers must stay
    // included here. Setting both pointers to null makes a second release harmless, since deleting
    // null does nothing, and lets setAttendedCallNumber stop at its check. The other two providers
    // are not deleted here.
    delete m_ActionsProvider;
    m_ActionsProvider = nullptr;
    delete m_AttendedCallContact;
    m_AttendedCallContact = nullptr;
}

} // namespace Communications
} // namespace Utils
