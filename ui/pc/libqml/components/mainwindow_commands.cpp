/*
 * Carries out the main window's menu commands by passing them on to the session, the contacts, the
 * communications window manager and the other views. connectMenuActions ties the application's
 * actions to these commands; settings pages and the stay-on-top choice are not handled here but
 * leave as signals. A change of sort order is saved first and then handed to each part that sorts.
 * The test call has a contact and an action provider of its own, made once in the constructor;
 * testCall and updateTestCallNumber do nothing without them.
 */
#include "mainwindow_commands.h"

#include "Models/creation_ui_modes.h"
#include "Providers/factory.h"
#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Windows/communications_window_manager.h"
#include "mainwindow_contacts.h"
#include "mainwindow_menus.h"
#include "mainwindow_presence.h"
#include "mainwindow_rooms.h"
#include "mainwindow_search.h"

#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/models/contact_group_sort_proxy.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/checks.h>

#include <QtWidgets/QAction>

namespace QML {

namespace {

using Kelvo::Configuration::ConfigItem;
using Kelvo::Contacts::IContact;
using Kelvo::Setting::SettingKey;

// One of these two strings is saved as the user's PrimarySortField, so they are stored data and
// must not be translated.
const char s_FirstName[] = "first name";
const char s_LastName[] = "last name";

} // namespace

// The services are copied, but Views holds references: the five views have to exist before this
// object and stay alive as long as it can be called.
MainWindowCommands::MainWindowCommands(const MainWindowServices &services, const Views &views,
                                       QObject *parent)
    : QObject(parent)
    , m_Services(services)
    , m_Views(views)
{
    createTestCallProvider();
}

MainWindowCommands::~MainWindowCommands()
{
    // This object owns the contact. The pointer is still null if createTestCallProvider gave up
    // early, and delete accepts that.
    delete m_TestCallSource;
}

void MainWindowCommands::connectMenuActions(bool xmppEnabled)
{
    if (!m_Services.menuActions)
        return;
    using Providers::MenuActionId;
    using Utils::Settings::SettingsPageType;
    // The slot's type is left open, so the helper takes lambdas with and without the checked flag.
    // With this object as the receiver, the connections end when it is destroyed.
    const auto connectAction
        = [this](MenuActionId::Value id, auto slot, Qt::ConnectionType type = Qt::AutoConnection) {
              if (QAction *action = m_Services.menuActions->getAction(id))
                  CONNECT(action, &QAction::triggered, this, slot, type);
          };
    // Queued, so the signal goes out from the event loop after the action's trigger has returned,
    // not from inside it. The outgoing calls page below works the same way.
    connectAction(
        MenuActionId::ActionSettingsIncomingCalls,
        [this] { emit openSettingsPage(SettingsPageType::IncomingCalls, -1, -1); },
        Qt::QueuedConnection);
    connectAction(
        MenuActionId::ActionSettingsOutgoingCalls,
        [this] { emit openSettingsPage(SettingsPageType::OutgoingCalls, -1, -1); },
        Qt::QueuedConnection);
    connectAction(MenuActionId::ActionAlwaysOnTop,
                  [this](bool checked) { emit alwaysOnTopChosen(checked); });
    // The checked flag is ignored for both sort actions: sortContactsByFirstName sets both check
    // marks itself, so choosing the order already in use leaves its mark on.
    connectAction(MenuActionId::ActionContactSortByFirstName,
                  [this] { sortContactsByFirstName(true); });
    connectAction(MenuActionId::ActionContactSortByLastName,
                  [this] { sortContactsByFirstName(false); });
    if (xmppEnabled) {
        connectAction(MenuActionId::ActionContactShowOfflineContacts,
                      [this](bool checked) { m_Views.contacts.setShowOfflineContacts(checked); });
        // The outer test decides whether the action is connected at all; the inner one runs at
        // each trigger, which can come much later.
        if (m_Services.factory)
            connectAction(MenuActionId::ActionContactShowProfilePhotos, [this](bool checked) {
                if (m_Services.factory)
                    m_Services.factory->showProfilePhotosTriggered(checked);
            });
    }
    connectAction(MenuActionId::ActionTestCall, [this] { testCall(); });
    connectAction(MenuActionId::ActionCallCenterQueues,
                  [this] { m_Views.presence.openCallCenterQueues(); });
    // Everything below needs the room controller. An action that works without rooms has to be
    // connected above this return, or it stays dead in sessions that have none.
    if (!m_Services.session || !m_Services.session->myroomController())
        return;
    // The lambdas capture this local reference by reference, which binds them to the view itself
    // and not to the local name, so they remain valid after the method returns.
    MainWindowRooms &rooms = m_Views.rooms;
    connectAction(MenuActionId::ActionNewMyRoomInvitation,
                  [this] { openCreationTab(Models::CreationUiModes::NewMyRoomInvitation); });
    connectAction(MenuActionId::ActionEmailGuestInvitation, [&rooms] { rooms.emailGuestLink(); });
    connectAction(MenuActionId::ActionCopyGuestInvitation, [&rooms] { rooms.copyGuestLink(); });
    connectAction(MenuActionId::ActionCopyMeetingLink, [&rooms] { rooms.copyMeetingLink(); });
    connectAction(MenuActionId::ActionEmailMeetingLink, [&rooms] { rooms.emailMeetingLink(); });
    if (m_Services.session->guestHandler())
        connectAction(MenuActionId::ActionResetGuestLink, [&rooms] { rooms.resetGuestLink(); });
}

// The tabs come with the communications window manager, which logs and
// opens nothing while it has none.
void MainWindowCommands::openCreationTab(int mode)
{
    CHECK_RETURN(m_Services.commsWindowManager);
    // The number is cast without a range check, so callers must pass one of the Mode values.
    m_Services.commsWindowManager->createUiDataForCreationUi(
        static_cast<Models::CreationUiModes::Mode>(mode));
}

void MainWindowCommands::openNewTab()
{
    // Both settings are needed for a new chat: with Chat on and GroupMessaging off, the tab for a
    // new contact opens instead.
    const bool chat = m_Services.isConfigOn(ConfigItem::Chat)
        && m_Services.isConfigOn(ConfigItem::GroupMessaging);
    openCreationTab(chat ? Models::CreationUiModes::NewChat : Models::CreationUiModes::NewContact);
}

void MainWindowCommands::openLinkInTab(const QString &url)
{
    CHECK_RETURN(m_Services.commsWindowManager);
    m_Services.commsWindowManager->openTabWebView(url);
}

void MainWindowCommands::showOwnContactCard()
{
    CHECK_RETURN(m_Services.session);
    Kelvo::Contacts::Contacts *contacts = m_Services.contacts();
    // The card is requested even when no own contact is known; the controller then receives null.
    if (Kelvo::Controllers::CommsSessionController *controller
        = m_Services.session->commsSessionController())
        controller->showContactCard(contacts ? contacts->ownContact() : nullptr);
}

void MainWindowCommands::clearAvatar()
{
    Kelvo::Contacts::Contacts *contacts = m_Services.contacts();
    IContact *own = contacts ? contacts->ownContact() : nullptr;
    if (!own || !own->getPresence())
        return;
    LOG_INFO << "Contact obj ok.";
    own->getPresence()->clearAvatar();
}

// The setting is written before anyone is told, because the updatePrimarySortField calls carry no
// value. The check marks, the presence view and the executives follow, and the signal comes last,
// when all of them have been updated.
void MainWindowCommands::sortContactsByFirstName(bool firstName)
{
    CHECK_RETURN(m_Services.session);
    Kelvo::Setting::Settings(SettingKey::UserType,
                             Kelvo::Utils::SettingsValueBool::userDataOf(m_Services.session))
        .setValue(SettingKey::PrimarySortField,
                  QString::fromLatin1(firstName ? s_FirstName : s_LastName));
    m_Services.session->updatePrimarySortField();
    m_Views.search.updatePrimarySortField();
    for (Kelvo::Models::ContactGroupSortProxy *proxy :
         {m_Views.contacts.searchSortProxy(), m_Views.contacts.groupsSortProxy()})
        proxy->updatePrimarySortField();
    // The two marks get opposite values, so they act as one choice: true checks the first name and
    // unchecks the last name.
    m_Views.menus.setActionChecked(Providers::MenuActionId::ActionContactSortByFirstName,
                                   firstName);
    m_Views.menus.setActionChecked(Providers::MenuActionId::ActionContactSortByLastName,
                                   !firstName);
    m_Views.presence.changeBlfSortField(firstName);
    // Without an executive handler there are no executives to sort, and their signal is not sent.
    if (m_Services.session->getExecutiveHandler())
        m_Views.contacts.resortExecutives();
    emit primarySortFieldChanged();
}

void MainWindowCommands::invalidateContactSortProxies()
{
    // The sort field is unchanged here, so the proxies only need to drop their current order and
    // sort and filter again.
    for (Kelvo::Models::ContactGroupSortProxy *proxy :
         {m_Views.contacts.searchSortProxy(), m_Views.contacts.groupsSortProxy()})
        proxy->invalidate();
}

// The session and the search take up the new state before the proxies are invalidated, so that the
// new sorting does not run on the old state.
void MainWindowCommands::furiganaSelectedChanged()
{
    CHECK_RETURN(m_Services.session);
    m_Services.session->updateFuriganaSelected();
    m_Views.search.updateFuriganaSelected();
    invalidateContactSortProxies();
    m_Views.contacts.invalidateExecutives();
}

void MainWindowCommands::testCall()
{
    if (!m_TestCallActions)
        return;
    using Kelvo::Actions::Action;
    // The desk phone action must be both present and enabled. If it exists but is disabled, the
    // ordinary call is looked up in its place.
    Action *action = m_TestCallActions->getActionById(Action::JaskCall);
    if (!action || !action->isEnabled())
        action = m_TestCallActions->getActionById(Action::Call);
    if (action)
        action->trigger();
}

void MainWindowCommands::updateTestCallNumber()
{
    // The contact is kept and only its number changes, so the provider's source stays the same. An
    // empty number is written too, when the configuration no longer has one.
    if (m_TestCallSource)
        m_TestCallSource->setPropertyValue(Kelvo::Contacts::Properties::WorkPhone,
                                           testCallNumber());
}

QString MainWindowCommands::testCallNumber() const
{
    const Kelvo::Configuration::Config *config = m_Services.config();
    return config ? testCallNumberFor(config->value(ConfigItem::TestCallNumbers)
                                          .value<QList<Kelvo::Configuration::StringsPair>>(),
                                      MainWindowServices::interfaceLanguage())
                  : QString();
}

// Pairs without a number do not count; the language's number wins over the first one.
QString MainWindowCommands::testCallNumberFor(const QList<QPair<QString, QString>> &pairs,
                                              const QString &language)
{
    // For the pairs (de, empty), (en, 100), (fr, 200): "fr" passes 100, remembers it and returns
    // 200; "de" finds its own pair empty and ends with 100. With no numbers at all the result is
    // empty.
    QString first;
    for (const Kelvo::Configuration::StringsPair &pair : pairs) {
        if (pair.second.isEmpty())
            continue;
        // The codes must match exactly; "en" does not match "en-US", which falls back to the first
        // number.
        if (pair.first == language)
            return pair.second;
        if (first.isEmpty())
            first = pair.second;
    }
    return first;
}

// The test call dials the configured number from an ad-hoc contact of its own.
void MainWindowCommands::createTestCallProvider()
{
    const QString number = testCallNumber();
    Kelvo::Contacts::Contacts *contacts = m_Services.contacts();
    // Leaving here keeps both members null, which is what testCall and updateTestCallNumber test
    // for.
    if (number.isEmpty() || !contacts || !m_Services.factory)
        return;
    m_TestCallSource = contacts->createContact(-1);
    m_TestCallSource->setAdHoc(true);
    m_TestCallSource->setPropertyValue(Kelvo::Contacts::Properties::WorkPhone, number);
    using Kelvo::Actions::Action;
    m_TestCallActions = m_Services.factory->createActionsProvider(this, true, nullptr);
    // These are the two actions testCall asks for by id; another kind of test call would have to
    // be added in both places.
    m_TestCallActions->setAcceptedActions({Action::Call, Action::JaskCall}, false);
    m_TestCallActions->setActionSource(
        new Kelvo::Actions::ContactSourceComposite({m_TestCallSource}, this));
}

} // namespace QML
