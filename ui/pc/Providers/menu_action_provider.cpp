/*
 * Creates one QAction for each application-wide command and keeps its text, visibility and enabled
 * state in step with the session, its configuration and its guest handler. The actions exist from
 * construction on; setProvidersFactory links some of them to core-library actions, and
 * updateSessionActions stores the session that later configuration lookups and the contact menu
 * read. Menus are filled with these shared actions, not with copies, so a state change shows in
 * each menu that holds them. Visibility should be settled before the call menu is filled, because
 * its layout and the wording of the retrieve entries depend on it.
 */
#include "menu_action_provider.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "factory.h"
#include "menu_action_provider_win.h"

#include <kelvo/actions/action_data.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/models/helper.h>
#include <kelvo/services/call_center_agent_handler.h>
#include <kelvo/services/xmpp/xmpp_guest_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/setting_key.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

using Kelvo::Configuration::ConfigItem;

namespace Providers {

using Kelvo::Actions::Action;

namespace {

// Configuration items of the session.

// User settings: contact sort field, show offline contacts, show profile pictures.
const int KSortFieldKey = 3;
const int KShowOfflineKey = 1;
const int KShowProfilePhotosKey = 2;

} // namespace

// Hands out the platform's subclass behind the base type, so callers need not name it.
MenuActionProvider *MenuActionProvider::create(QObject *parent)
{
    return new MenuActionProviderWin(parent);
}

// The accepted list serves twice: getActions offers it as this source's actions, and
// setProvidersFactory passes it to the actions provider.
MenuActionProvider::MenuActionProvider(QObject *parent)
    : Kelvo::Actions::Source(parent)
    , m_AcceptedActions{Action::RetrieveParkedCall,
                        Action::RetrieveParkedJaskCall,
                        Action::PullCommsSessionCall,
                        Action::AddContact,
                        Action::TestCall,
                        Action::CallCenterQueues}
{
    // Relies on the ids being contiguous, and leaves LastValue without an action. Each QAction is
    // a child of this object and is deleted with it.
    for (int value = MenuActionId::ActionAbout; value < MenuActionId::LastValue; ++value) {
        const auto id = static_cast<MenuActionId::Value>(value);
        delete m_Actions.value(id);
        m_Actions.insert(id, new QAction(this));
    }
    // Must follow the loop: the text of either retrieve entry reads the visibility of both
    // actions, so both must already exist.
    updateTexts();
}

QList<Kelvo::Actions::ActionData> MenuActionProvider::getActions() const
{
    QList<Kelvo::Actions::ActionData> actions;
    for (Action::Id id : m_AcceptedActions)
        actions.append(Kelvo::Actions::ActionData(id));
    return actions;
}

int MenuActionProvider::getSourceType() const
{
    return 10;
}

void MenuActionProvider::setSessionActive(bool active)
{
    Q_UNUSED(active)
}

QMenu *MenuActionProvider::getExtraMenu()
{
    return nullptr;
}

void MenuActionProvider::updateNameOrder()
{
    const bool furigana = Kelvo::Models::Helper::furiganaSelected(QStringLiteral("en"));
    // Both sort entries hang on the same condition, so they appear or disappear together.
    setVisible(MenuActionId::ActionContactSortByFirstName, !furigana);
    setVisible(MenuActionId::ActionContactSortByLastName, !furigana);
    updateTexts();
}

void MenuActionProvider::setProvidersFactory(Factory *factory)
{
    CHECK_RETURN(factory);
    // The caller owns what createActionsProvider returns. When another factory is set, the
    // provider of the former one is removed here, so that it does not linger beside the new one
    // until this object is deleted.
    delete m_ActionsProvider;
    m_ActionsProvider = factory->createActionsProvider(this, true, nullptr);
    m_ActionsProvider->setAcceptedActions(m_AcceptedActions, false);
    // Ties each menu command to the core action it triggers. The three guest entries are linked as
    // well, although their core ids are not in m_AcceptedActions.
    const QList<QPair<MenuActionId::Value, Action::Id>> links{
        {MenuActionId::ActionCallParkRetrieveSIP, Action::RetrieveParkedCall},
        {MenuActionId::ActionCallParkRetrieveJASK, Action::RetrieveParkedJaskCall},
        {MenuActionId::ActionCallPull, Action::PullCommsSessionCall},
        {MenuActionId::ActionAddContact, Action::AddContact},
        {MenuActionId::ActionTestCall, Action::TestCall},
        {MenuActionId::ActionCopyGuestInvitation, Action::CopyGuestLink},
        {MenuActionId::ActionEmailGuestInvitation, Action::EmailGuestLink},
        {MenuActionId::ActionResetGuestLink, Action::NewGuestLink},
        {MenuActionId::ActionCallCenterQueues, Action::CallCenterQueues}};
    for (const auto &link : links) {
        if (QAction *action = getAction(link.first))
            m_ActionsProvider->linkQAction(action, link.second);
    }
    m_ActionsProvider->setActionSource(this);
}

void MenuActionProvider::updateSessionActions(Kelvo::Sessions::SessionManagerBase *session)
{
    // Stored first because configurationItem reads m_Session, not the parameter. With a null
    // session each lookup below yields false, and so the entries handled here are hidden.
    m_Session = session;
    const bool audio = configurationItem(ConfigItem::AudioCalls);
    const bool park = configurationItem(ConfigItem::CallPark);
    const bool jask = configurationItem(ConfigItem::JaskCalls);
    const bool pull = configurationItem(ConfigItem::CallPull);
    const bool testCall = configurationItem(ConfigItem::TestCall);
    const bool myRoom = configurationItem(ConfigItem::MyRoom);
    const bool guestEmail = configurationItem(ConfigItem::EmailGuestInvitation);
    const bool crosslaunch = configurationItem(ConfigItem::CrossLaunchRoom);
    // Each way of retrieving needs its own kind of call besides CallPark. With AudioCalls and
    // CallPark on but JaskCalls off, only the SIP entry shows, and updateTexts then gives it the
    // full wording instead of the submenu one.
    setVisible(MenuActionId::ActionCallParkRetrieveSIP, audio && park);
    setVisible(MenuActionId::ActionCallParkRetrieveJASK, jask && park);
    setVisible(MenuActionId::ActionCallPull, audio && pull);
    setVisible(MenuActionId::ActionTestCall, audio && testCall);
    // Hidden first, so that a session without an agent handler does not inherit the entry from the
    // session before it.
    setVisible(MenuActionId::ActionCallCenterQueues, false);
    if (Kelvo::Services::CallCenterAgentHandler *agent
        = session ? session->getCallCenterAgentHandler() : nullptr) {
        setVisible(MenuActionId::ActionCallCenterQueues, agent->isServiceAssigned());
        // The service can be assigned or withdrawn later, so the entry follows the signal too. The
        // unique connection keeps a repeated update for the same handler from running the slot
        // several times per signal.
        CONNECT(agent, &Kelvo::Services::CallCenterAgentHandler::callCenterServiceAssigned, this,
                &MenuActionProvider::showCallCenterAction, Qt::UniqueConnection);
    }
    // CrossLaunchRoom swaps the invitation entries for the two meeting-link entries. With it off,
    // MyRoom on and EmailGuestInvitation off, the new-invitation and copy entries show, while the
    // e-mail entry and both meeting-link entries are hidden.
    setVisible(MenuActionId::ActionNewMyRoomInvitation, !crosslaunch && myRoom);
    setVisible(MenuActionId::ActionEmailGuestInvitation, !crosslaunch && guestEmail && myRoom);
    setVisible(MenuActionId::ActionCopyGuestInvitation, !crosslaunch && myRoom);
    setVisible(MenuActionId::ActionResetGuestLink, false);
    setVisible(MenuActionId::ActionCopyMeetingLink, crosslaunch);
    setVisible(MenuActionId::ActionEmailMeetingLink, crosslaunch);
    setVisible(MenuActionId::ActionUpdateEmergencyAddress,
               configurationItem(ConfigItem::EmergencyCheckAvailable));
    if (Kelvo::Services::Xmpp::XmppGuestHandler *guests
        = session ? session->guestHandler() : nullptr) {
        setVisible(MenuActionId::ActionResetGuestLink, !crosslaunch);
        CONNECT(guests, &Kelvo::Services::Xmpp::XmppGuestHandler::invitationGenerated, this,
                &MenuActionProvider::invitationReady, Qt::UniqueConnection);
        CONNECT(guests, &Kelvo::Services::Xmpp::XmppGuestHandler::enableFeatureActions, this,
                &MenuActionProvider::enableGuestActions, Qt::UniqueConnection);
        // With a guest handler the guest entries start disabled and wait for one of the two
        // signals connected above. The early return matters: falling through to the last
        // setEnabled would enable copying at once whenever MyRoom is on.
        enableGuestActions(false);
        updateTexts();
        return;
    }
    // Without a guest handler no signal will come, so the configuration alone decides whether
    // copying is enabled.
    setEnabled(MenuActionId::ActionCopyGuestInvitation, !crosslaunch && myRoom);
    updateTexts();
}

void MenuActionProvider::updateContactListActions(Kelvo::Sessions::SessionManagerBase *session)
{
    // Reads the session passed in, not m_Session, so this does not depend on updateSessionActions
    // having run.
    const Kelvo::Configuration::Config *config = session ? session->getConfig() : nullptr;
    const bool xmpp = config && config->value(ConfigItem::XmppEnabled).toBool();
    setVisible(MenuActionId::ActionContactShowOfflineContacts, xmpp);
    setVisible(MenuActionId::ActionContactShowProfilePhotos, xmpp);
    updateNameOrder();
}

void MenuActionProvider::addCallActions(QMenu *menu, QMenu *retrieveMenu)
{
    CHECK_RETURN(menu);
    if (QAction *pull = getAction(MenuActionId::ActionCallPull)) {
        pull->setShortcut(
            Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sPullCall));
        menu->addAction(pull);
    }
    QAction *sip = getAction(MenuActionId::ActionCallParkRetrieveSIP);
    QAction *jask = getAction(MenuActionId::ActionCallParkRetrieveJASK);
    const QKeySequence retrieveShortcut
        = Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sRetrieveParkedCall);
    QMenu *target = menu;
    // Two visible retrieve entries go into a submenu, the caller's if given, else a new child of
    // the menu. Otherwise both are added directly and the hidden one does not show. The choice is
    // made once, at filling time: a later visibility change does not move the entries.
    if (sip && jask && sip->isVisible() && jask->isVisible()) {
        target = retrieveMenu ? retrieveMenu : new QMenu(tr("Retrieve Parked Call"), menu);
        menu->addMenu(target);
    }
    if (sip) {
        sip->setShortcut(retrieveShortcut);
        target->addAction(sip);
    }
    if (jask) {
        // Qt treats one key sequence on two active actions as ambiguous and triggers neither, so
        // the phone entry gets the shortcut only while the SIP entry is absent or hidden.
        if (!sip || !sip->isVisible())
            jask->setShortcut(retrieveShortcut);
        target->addAction(jask);
    }
    menu->addSeparator();
}

QMenu *MenuActionProvider::getSortContactsMenu(QMenu *menu, QWidget *parent)
{
    return getSortContactsMenuItems(menu, parent);
}

// A first run has no stored choices: profile pictures then show, as the
// profile picture helper treats the absent key, so the entry is checked.
QMenu *MenuActionProvider::getSortContactsMenuItems(QMenu *menu, QWidget *parent)
{
    if (!menu) {
        menu = new QMenu(tr("Sort Contacts"), parent);
        // A menu created here without a parent has no owner, so it deletes itself once hidden.
        // deleteLater waits for the event loop, which keeps the menu alive while the click that
        // closed it is still being handled. A menu passed in stays the caller's.
        if (!parent)
            CONNECT(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    }
    const Kelvo::Setting::Settings settings(Kelvo::Setting::SettingKey::UserType,
                                            Kelvo::Utils::SettingsValueBool::userDataOf(m_Session));
    // Any stored value other than "first name", including none, means last-name order, so exactly
    // one of the two sort entries is checked.
    const bool byFirstName
        = settings.value(KSortFieldKey, QString()).toString() == QLatin1String("first name");
    addCheckable(menu, MenuActionId::ActionContactSortByFirstName, byFirstName);
    addCheckable(menu, MenuActionId::ActionContactSortByLastName, !byFirstName);
    menu->addSeparator();
    addCheckable(menu, MenuActionId::ActionContactShowOfflineContacts,
                 settings.value(KShowOfflineKey, true).toBool());
    addCheckable(menu, MenuActionId::ActionContactShowProfilePhotos,
                 settings.value(KShowProfilePhotosKey, true).toBool());
    return menu;
}

void MenuActionProvider::addCheckable(QMenu *menu, MenuActionId::Value id, bool checked) const
{
    QAction *action = getAction(id);
    if (!action)
        return;
    // Made checkable first, since the checked state counts only for a checkable action. setChecked
    // emits toggled but not triggered, so filling the menu does not look like a user's click.
    action->setCheckable(true);
    action->setChecked(checked);
    menu->addAction(action);
}

void MenuActionProvider::addActions(QMenu *menu, const QList<MenuActionId::Value> &ids) const
{
    for (MenuActionId::Value id : ids) {
        if (QAction *action = getAction(id))
            menu->addAction(action);
    }
}

void MenuActionProvider::addApplicationActions(QMenu *menu) const
{
    if (QAction *onTop = getAction(MenuActionId::ActionAlwaysOnTop)) {
        // QMenu by default collapses neighbouring separators, so a hidden on-top entry leaves a
        // single line here, not two.
        menu->addSeparator();
        menu->addAction(onTop);
    }
    menu->addSeparator();
    addActions(menu, {MenuActionId::ActionAbout, MenuActionId::ActionHelp});
    menu->addSeparator();
    addActions(menu, {MenuActionId::ActionSignOut, MenuActionId::ActionQuit});
}

void MenuActionProvider::showCallCenterAction(bool assigned)
{
    setVisible(MenuActionId::ActionCallCenterQueues, assigned);
}

// Changes only the enabled state; whether the entries show is decided separately. E-mailing also
// needs a mail application, so enabled = true turns on copy and reset while the e-mail entry stays
// disabled as long as isMailAppSet returns false.
void MenuActionProvider::enableGuestActions(bool enabled)
{
    setEnabled(MenuActionId::ActionCopyGuestInvitation, enabled);
    setEnabled(MenuActionId::ActionResetGuestLink, enabled);
    setEnabled(MenuActionId::ActionEmailGuestInvitation, enabled && isMailAppSet());
}

void MenuActionProvider::invitationReady(const QString &room, const QString &invitation)
{
    // The signal's arrival is enough: it shows that there is an invitation to copy. The reset
    // entry is left as it was.
    Q_UNUSED(room)
    Q_UNUSED(invitation)
    setEnabled(MenuActionId::ActionCopyGuestInvitation, true);
    setEnabled(MenuActionId::ActionEmailGuestInvitation, isMailAppSet());
}

// The core library's contacts report no partner meeting platform, so the
// own contact never has a partner room here.
void MenuActionProvider::useVyzioMeetingPlatformChanged()
{
    // Without a session nothing changes and no signal is emitted.
    if (!m_Session)
        return;
    // While this is false, each !partner term passes and the other conditions decide about the
    // invitation entries; the meeting-link entries are hidden and disabled, and the signal carries
    // false.
    const bool partner = false;
    const bool myRoom = configurationItem(ConfigItem::MyRoom);
    const bool guestEmail = configurationItem(ConfigItem::EmailGuestInvitation);
    const bool mail = isMailAppSet();
    setVisible(MenuActionId::ActionNewMyRoomInvitation, !partner && myRoom);
    setVisible(MenuActionId::ActionEmailGuestInvitation, !partner && guestEmail && myRoom);
    setVisible(MenuActionId::ActionCopyGuestInvitation, !partner && myRoom);
    setVisible(MenuActionId::ActionResetGuestLink, !partner && m_Session->guestHandler());
    setEnabled(MenuActionId::ActionNewMyRoomInvitation, !partner && myRoom);
    setEnabled(MenuActionId::ActionEmailGuestInvitation, !partner && guestEmail && myRoom && mail);
    setEnabled(MenuActionId::ActionCopyGuestInvitation, !partner && myRoom);
    setVisible(MenuActionId::ActionCopyMeetingLink, partner);
    setVisible(MenuActionId::ActionEmailMeetingLink, partner);
    setEnabled(MenuActionId::ActionCopyMeetingLink, partner);
    setEnabled(MenuActionId::ActionEmailMeetingLink, partner && mail);
    emit crosslaunchActivationChanged(partner);
}

void MenuActionProvider::useVyzioMeetingPlatformUrlChanged(const QString &url)
{
    // The address is not used; its change only causes the states to be computed again.
    Q_UNUSED(url)
    useVyzioMeetingPlatformChanged();
}

void MenuActionProvider::setVisible(MenuActionId::Value id, bool visible) const
{
    // An id without an action is ignored, so callers need no check of their own.
    if (QAction *action = getAction(id))
        action->setVisible(visible);
}

void MenuActionProvider::setEnabled(MenuActionId::Value id, bool enabled) const
{
    if (QAction *action = getAction(id))
        action->setEnabled(enabled);
}

bool MenuActionProvider::configurationItem(int item) const
{
    // A missing session or configuration reads as false, so a feature stays hidden until a
    // configuration turns it on.
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    return config && config->value(item).toBool();
}

// No default mail application is known to the core library's e-mail enabler
// of this platform, so the e-mail actions stay disabled.
bool MenuActionProvider::isMailAppSet() const
{
    return false;
}

QAction *MenuActionProvider::getAction(MenuActionId::Value id) const
{
    // Returns null for an id that has no action, such as LastValue.
    return m_Actions.value(id);
}

QString MenuActionProvider::getActionText(MenuActionId::Value id) const
{
    const QString appName = QCoreApplication::applicationName();
    // The second argument of tr is Qt's disambiguation text and part of the translation lookup:
    // changing it detaches existing translations. An ampersand marks the letter that serves as the
    // keyboard mnemonic.
    switch (id) {
    case MenuActionId::ActionAbout:
        return tr("&About %1", "In File/ and application_name/ menus, %1 is the application name")
            .arg(appName);
    case MenuActionId::ActionPreferences:
        return tr("&Options...", "In File/ and application_name/ menus");
    case MenuActionId::ActionCallCenterQueues:
        return tr("Call Ce&nter", "In Window/ menu");
    case MenuActionId::ActionSettingsIncomingCalls:
        return tr("Incoming Calls", "In Calls/ menu");
    case MenuActionId::ActionSettingsOutgoingCalls:
        return tr("Outgoing Calls", "In Calls/ menu");
    case MenuActionId::ActionOpenApplication:
        return tr("Open Application");
    case MenuActionId::ActionAddContact:
        return tr("Add to Contacts");
    case MenuActionId::ActionCallParkRetrieveSIP:
    case MenuActionId::ActionCallParkRetrieveJASK: {
        // Mirrors the submenu condition of addCallActions: the short "With ..." texts make sense
        // only below the "Retrieve Parked Call" title. If only one entry is visible, both ids get
        // the full text.
        const bool both = m_Actions.value(MenuActionId::ActionCallParkRetrieveSIP)->isVisible()
            && m_Actions.value(MenuActionId::ActionCallParkRetrieveJASK)->isVisible();
        if (!both)
            return tr("&Retrieve Parked Call", "In Calls/ menu");
        return id == MenuActionId::ActionCallParkRetrieveSIP
            ? tr("With %1", "In ../Retrieve Parked Call/ menu, %1 is the application name")
                  .arg(appName)
            : tr("With Phone", "In ../Retrieve Parked Call/ menu");
    }
    case MenuActionId::ActionCallPull:
        return tr("&Pull Call", "In Calls/ menu");
    case MenuActionId::ActionContactSortByFirstName:
        return tr("Sort by First Name", "In Contacts/ menu");
    case MenuActionId::ActionContactSortByLastName:
        return tr("Sort by Last Name", "In Contacts/ menu");
    case MenuActionId::ActionContactShowOfflineContacts:
        return tr("Show Offline Contacts", "In Contacts/ menu");
    case MenuActionId::ActionContactShowProfilePhotos:
        return tr("Show Profile Photos", "In Contacts/ menu");
    case MenuActionId::ActionSignOut:
        return tr("&Sign Out");
    case MenuActionId::ActionQuit:
        return tr("Exit");
    case MenuActionId::ActionHelp:
        return tr("&Help", "In Help/ menu");
    case MenuActionId::ActionUpdateEmergencyAddress:
        return tr("Update Emergency Address", "In File/ and application_name/ menus");
    case MenuActionId::ActionAlwaysOnTop:
        return tr("Always on Top");
    case MenuActionId::ActionNewMyRoomInvitation:
        return tr("New &Invitation", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionCopyMeetingLink:
        return tr("Copy &Meeting Link", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionEmailMeetingLink:
        return tr("Email Meeting &Link", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionCopyGuestInvitation:
        return tr("Copy &Guest Invitation", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionEmailGuestInvitation:
        return tr("&Email Guest Invitation", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionResetGuestLink:
        return tr("Generate &New Guest Link", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionModeratedRoomLockedForGuest:
        return tr("Require only &guests to request access");
    case MenuActionId::ActionModeratedRoomLockedForAll:
        return tr("Require &everyone to request access");
    case MenuActionId::ActionModeratedRoomNotLocked:
        return tr("Allow everyone to &join automatically");
    case MenuActionId::ActionAcceptAllPendingParticipants:
        return tr("Accept All Incoming Requests to Join");
    case MenuActionId::ActionDeclineAllPendingParticipants:
        return tr("Decline All Incoming Requests to Join");
    case MenuActionId::ActionTestCall:
        return tr("&Test Call", "In Calls/ menu");
    // Named instead of using a default case, so a compiler that checks enum switches can point out
    // a new command without a text. Such an id ends in the log line and an empty text.
    case MenuActionId::LastValue:
        break;
    }
    LOG_ERROR << "no such action: " << int(id);
    return QString();
}

// Must run again whenever the visibility of a retrieve entry changes, since their wording depends
// on it.
void MenuActionProvider::updateTexts()
{
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it)
        it.value()->setText(getActionText(it.key()));
}

} // namespace Providers
