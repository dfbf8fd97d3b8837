/*
 * Carries the central window's calls to the backends that do the work, and keeps only what
 * concerns the window as a whole. The constructor has an assembly fill the set of backends and
 * then copies the constant values; activate loads the QML and starts to follow the active view.
 * After that most getters, slots and invokables forward to one backend, while a few combine
 * several steps, such as showing a view, filtering it and moving the focus. They share m_Backends,
 * which the event handlers test first because events can arrive before it is filled. The
 * destructor stores the geometry.
 */
#include "mainwindow.h"

#include "Dialogs/message_window.h"
#include "Models/communications_model.h"
#include "Models/creation_ui_modes.h"
#include "Models/left_pane_buttons_model.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/config_xml.h"
#include "Providers/factory.h"
#include "Providers/menu_action_id.h"
#include "Utils/Communications/call_settings_toolbar_helper.h"
#include "Utils/Communications/communication_session_ui_helper.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Web/plexa_url_loader.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/window_manager.h"
#include "application_identity.h"
#include "libqml/components/contact_mouse_over.h"
#include "mainwindow_active_comms.h"
#include "mainwindow_assembly.h"
#include "mainwindow_commands.h"
#include "mainwindow_contacts.h"
#include "mainwindow_context.h"
#include "mainwindow_default_actions.h"
#include "mainwindow_dialpad.h"
#include "mainwindow_events.h"
#include "mainwindow_history.h"
#include "mainwindow_layout.h"
#include "mainwindow_menus.h"
#include "mainwindow_navigation.h"
#include "mainwindow_operations.h"
#include "mainwindow_portal.h"
#include "mainwindow_presence.h"
#include "mainwindow_rooms.h"
#include "mainwindow_search.h"
#include "mainwindow_selection.h"
#include "mainwindow_services.h"
#include "mainwindow_status.h"
#include "mainwindow_views.h"

#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/client.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/setting/settings.h>

#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>

namespace QML {

namespace {

using Models::LeftPaneButtonsModel;

// The qrc scheme takes the QML from Qt's resource system, not from a path on disk, so the location
// does not depend on where the application is installed or started.
const char s_QmlSource[] = "qrc:/windows/MainWindow/MainWindow.qml";

} // namespace

// Builds the window in a fixed order. The services come first because the assembly is handed them,
// the assembly then makes the backends, the connections follow once both ends exist, and the
// constant values are taken last from finished backends. The QML is loaded in activate and not
// here, which leaves the caller time to connect its own slots.
MainWindow::MainWindow(Kelvo::Client &client, Providers::Factory *providersFactory,
                       Providers::MenuActionProvider *menuActionProvider,
                       Utils::CommunicationsWindowManager *commsWindowManager,
                       Utils::Settings::SettingsModel *settingsModel, bool alwaysOnTop,
                       const Providers::DefaultCallActionProvider *defaultCallProvider)
    : Window(alwaysOnTop, false, true, nullptr)
    , m_Services(new MainWindowServices{client, client.currentSession(), providersFactory,
                                        menuActionProvider, commsWindowManager})
    , m_SettingsModel(settingsModel)
{
    setTitle(QString::fromLatin1(Identity::ApplicationName));
    // The assembly is a local object that is given the window's own m_Backends to fill. It is gone
    // when the constructor returns, so whatever must last has to be reachable from m_Backends by
    // then.
    MainWindowAssembly assembly(*m_Services, *this, m_Backends);
    assembly.build(alwaysOnTop, defaultCallProvider);
    assembly.connectAll();
    takeConstantValues();
}

// The constant properties keep what the backends and the session give at the start.
void MainWindow::takeConstantValues()
{
    // The backends are used below without a null check, so this must not run before
    // assembly.build. The factory and the communications window manager are different: either may
    // be null, and the properties taken from them are then null too.
    const MainWindowBackends &b = m_Backends;
    Providers::Factory *factory = m_Services->factory;
    Utils::CommunicationsWindowManager *manager = m_Services->commsWindowManager;
    // Taken once and announced by no signal: the ownContact property is declared constant, so QML
    // that has read it is not told of a later change.
    m_OwnContact = b.contacts->ownContact();
    m_HasMyRoom = b.rooms->hasMyRoom();
    m_MaxWidthExcludingTabs = MainWindowLayout::s_MaxWidthExcludingTabs;
    m_ExecutiveSelectorHeight = MainWindowLayout::s_ExecutiveSelectorHeight;
    m_ActiveCommsFilter = b.activeComms->commsFilter();
    m_LeftPaneButtonsSorted = b.navigation->leftPaneButtonsSorted();
    m_LeftPaneButtonsModel = b.navigation->leftPaneButtons();
    m_TimelineTabsSorted = b.history->sortedTabs();
    m_TimelineTabsModel = b.history->tabs();
    m_ExecutivesModel = b.contacts->executivesModel();
    m_DialpadButtonsModel = b.dialpad->buttons();
    // Only the plain communications model is stored here. The tabbed one is asked for anew in
    // getTabbedCommunicationsModel whenever its property is read.
    m_CommunicationsModel = manager ? manager->getCommunicationsModel() : nullptr;
    m_CallSettingsToolbarHelper = b.callSettingsToolbar;
    m_CommsSessionUiHelper = factory ? factory->getCommunicationSessionUiHelper() : nullptr;
    m_ConfigXml = factory ? factory->getConfigXML() : nullptr;
    m_PlexaUrlLoader = b.portal->urlLoader();
}

// Runs its steps in the body because m_Services, m_Backends and the window itself still exist
// there. The geometry is stored first, while the layout backend can still be used. The presence
// backend and the contact card are deleted by hand, so they are gone before the members and the
// base class are destroyed; code added after those lines must not touch them.
MainWindow::~MainWindow()
{
    m_Backends.layout->storeGeometry();
    m_Backends.search->clearText();
    delete m_Backends.presence;
    delete m_Backends.contactMouseOver;
}

bool MainWindow::activate()
{
    // The provider is registered before the QML loads, because image addresses that name its id
    // can be resolved as soon as the first items are created.
    addImageProvider(Utils::BadgeHandler::providerId, m_Backends.history->badges());
    // The areas are restored before the load, so bindings on their widths find the restored values
    // at first evaluation. The returned rectangle waits until the QML is there.
    const QRect stored = m_Backends.layout->restoreAreas();
    const bool loaded = loadQML(QString::fromLatin1(s_QmlSource), false, m_Backends.context);
    bool followed = false;
    // The item is made by the QML, so it can only be looked up after the load. Its state is taken
    // over by hand first, since changes made during the load reached no slot; from the connection
    // on, activeViewChanged hears of each new state.
    if (QQuickItem *view = m_Backends.navigation->activeViewItem()) {
        m_Backends.navigation->replaceActiveView(view->state());
        if (loaded)
            followed
                = CONNECT(view, &QQuickItem::stateChanged, this, &MainWindow::activeViewChanged);
    }
    // A portal restored as the first view was chosen while the window loaded,
    // before its changes were followed: its content loads now.
    if (m_Backends.navigation->isActiveView(s_PlexaView))
        m_Backends.portal->loadWebContent();
    // Applied after the load and not before, since the QML sets the minimum size and the stored
    // rectangle should meet the limits that are really in force.
    m_Backends.layout->restoreGeometry(stored);
    // A QML file that loads but offers no active view item still gives false, because the window
    // could not follow its views. After a failed load no connection is tried, so followed stays
    // false as well.
    return loaded && followed;
}

Kelvo::Models::Timeline *MainWindow::getTimeline() const
{
    return m_Backends.history->timeline();
}

Utils::MenuBarHandler *MainWindow::getMenuBarHandler() const
{
    return m_Backends.menus->barHandler();
}

Kelvo::Actions::ContactSourceComposite *MainWindow::getContactActionsSource() const
{
    return m_Backends.selection->contactSource();
}

Utils::CallSettingsToolbarHelper *MainWindow::getCallSettingsToolbarHelper() const
{
    return m_Backends.callSettingsToolbar;
}

QString MainWindow::getPersonalContactsGroupName()
{
    return MainWindowContacts::personalGroupName();
}

QString MainWindow::getActiveView() const
{
    return m_Backends.navigation->activeView();
}

// In the settings view the active page's help, otherwise the view's.
QString MainWindow::getHelpContext() const
{
    // m_SettingsModel is a guarded pointer: once the model is deleted it reads as null, page is
    // null too, and the help context falls back to the active view.
    const Utils::Settings::SettingsPage *page
        = m_SettingsModel ? m_SettingsModel->getActivePage() : nullptr;
    // All three conditions must hold. In the settings view with a page whose help context is
    // empty, for example, the answer is the name of the settings view itself.
    if (m_Backends.navigation->isActiveView(s_SettingsView) && page
        && !page->getHelpContext().isEmpty())
        return page->getHelpContext();
    return m_Backends.navigation->activeView();
}

Kelvo::Models::TimelineFilter::Type MainWindow::getTimelineFilterFlag() const
{
    return m_Backends.history->filterFlag();
}

bool MainWindow::isMyRoomReady() const
{
    return m_Backends.rooms->isMyRoomReady();
}

bool MainWindow::isSearchView() const
{
    return m_Backends.search->isSearchView();
}

bool MainWindow::isPresenceSearch() const
{
    return m_Backends.search->isPresenceSearch();
}

void MainWindow::setPresenceSearch(bool presenceSearch)
{
    m_Backends.search->setPresenceSearch(presenceSearch);
}

bool MainWindow::isEnterpriseSearching() const
{
    return m_Backends.search->isEnterpriseSearching();
}

bool MainWindow::isXmppConnected() const
{
    return m_Backends.status->isXmppConnected();
}

bool MainWindow::hasXmppError() const
{
    return m_Backends.status->hasXmppError();
}

bool MainWindow::isRosterReceived() const
{
    return m_Backends.status->isRosterReceived();
}

bool MainWindow::isOfflineMode() const
{
    return m_Backends.status->isOfflineMode();
}

bool MainWindow::isShowOfflineContacts() const
{
    return m_Backends.contacts->isShowOfflineContacts();
}

bool MainWindow::hasGroups() const
{
    return m_Backends.contacts->hasGroups();
}

QString MainWindow::getLastDialedNumber() const
{
    return m_Backends.dialpad->lastDialedNumber();
}

QObject *MainWindow::getExecutiveCallContact() const
{
    return m_Backends.contacts->executiveCallContact();
}

void MainWindow::setExecutiveCallContact(QObject *contact)
{
    m_Backends.contacts->setExecutiveCallContact(contact);
}

int MainWindow::getLeftAreaWidth() const
{
    return m_Backends.layout->leftAreaWidth();
}

void MainWindow::setLeftAreaWidth(int width)
{
    m_Backends.layout->setLeftAreaWidth(width);
}

int MainWindow::getCommunicationAreaWidth() const
{
    return m_Backends.layout->communicationAreaWidth();
}

void MainWindow::setCommunicationAreaWidth(int width)
{
    m_Backends.layout->setCommunicationAreaWidth(width);
}

QAbstractItemModel *MainWindow::getTabbedCommunicationsModel() const
{
    // Read from the manager on each call and not kept in a member, so the answer is the model the
    // manager has at that moment, or null without a manager.
    Utils::CommunicationsWindowManager *manager = m_Services->commsWindowManager;
    return manager ? manager->getTabbedCommunicationsModel() : nullptr;
}

QObject *MainWindow::getSettingsModel() const
{
    return m_SettingsModel;
}

bool MainWindow::isPlexaEnabled() const
{
    return m_Backends.portal->isEnabled();
}

void MainWindow::setPlexaEnabled(bool enabled)
{
    m_Backends.portal->setEnabled(enabled);
}

QString MainWindow::getWebCachePath() const
{
    return m_Backends.portal->webCachePath();
}

// Always empty: QML appends it to communication titles so that they are
// evaluated again when its signal fires.
QString MainWindow::getFormCommunicationTitleChangeProperty() const
{
    return QString();
}

QDateTime MainWindow::getChatHistoryLastUpdated() const
{
    return m_Backends.history->chatHistoryLastUpdated();
}

// The property speaks of a Nordic dialog and the presence backend of an advanced one, but both
// names stand for the same flag.
bool MainWindow::isShowNordicPresenceDialog() const
{
    return m_Backends.presence->isShowAdvancedPresenceDialog();
}

void MainWindow::setShowNordicPresenceDialog(bool show)
{
    m_Backends.presence->setShowAdvancedPresenceDialog(show);
}

QAbstractItemModel *MainWindow::getRecentNumbersModel() const
{
    return m_Backends.presence->recentNumbers();
}

bool MainWindow::needsToMinimize() const
{
    return m_Backends.operations->needsToMinimize();
}

void MainWindow::setNeedsToMinimize(bool needsToMinimize)
{
    m_Backends.operations->setNeedsToMinimize(needsToMinimize);
}

// The QML sets the minimum size.
QSize MainWindow::minimumSize() const
{
    // Calls QWindow directly and so passes over whatever Window answers. The limit the QML has set
    // on the window is the one reported.
    return QWindow::minimumSize();
}

QSize MainWindow::maximumSize() const
{
    return m_Backends.layout->maximumSize();
}

bool MainWindow::handleClose()
{
    return false;
}

QObject *MainWindow::getWebButtonHandler(int index) const
{
    return m_Backends.portal->webButtonHandler(index);
}

QObject *MainWindow::getWebButtonUiHelper(int index) const
{
    return m_Backends.portal->webButtonUiHelper(index);
}

// Needs nothing from this window: the layout class works the width out from the path alone, in a
// static function.
int MainWindow::getImageWidth(const QString &imagePath) const
{
    return MainWindowLayout::imageWidth(imagePath);
}

int MainWindow::getMinimumHeight() const
{
    return m_Backends.layout->minimumHeight();
}

int MainWindow::getBannerHeight() const
{
    return m_Backends.layout->bannerHeight();
}

QSize MainWindow::getScreenSize() const
{
    return m_Backends.layout->screenSize();
}

QSize MainWindow::getUsableScreenSize() const
{
    return m_Backends.layout->usableScreenSize();
}

qint64 MainWindow::getCurrentScreen() const
{
    // Turns the address of the QScreen into a number that QML can hold and compare. The cast goes
    // through quintptr because that type is wide enough for a pointer; the result is 0 when the
    // window has no screen. It serves to tell screens apart during one run and must not be stored,
    // as addresses differ from run to run.
    return static_cast<qint64>(reinterpret_cast<quintptr>(screen()));
}

void MainWindow::searchTextChanged(const QString &text, bool clearSelection)
{
    m_Backends.events->searchTextChanged(text, clearSelection);
}

void MainWindow::triggerDefaultAction(const QString &text, bool setText)
{
    m_Backends.defaultActions->triggerDefaultAction(text, setText);
}

// A call with a text alone counts as one that also sets it: triggerDefaultAction("123") becomes
// triggerDefaultAction("123", true).
void MainWindow::triggerDefaultAction(const QString &text)
{
    triggerDefaultAction(text, true);
}

// Without a text there is nothing to set, so setText is false and the backend can tell this call
// from one that brings a text.
void MainWindow::triggerDefaultAction()
{
    triggerDefaultAction(QString(), false);
}

void MainWindow::moveSelection(bool up, bool contact, bool timeline)
{
    m_Backends.selection->moveSelection(up, contact, timeline);
}

void MainWindow::selectFirst(bool contact, bool timeline)
{
    m_Backends.selection->selectFirst(contact, timeline);
}

void MainWindow::showContactMouseOver(const QVariant &contact)
{
    m_Backends.events->showContactCard(contact);
}

void MainWindow::hideContactMouseOver()
{
    m_Backends.events->hideContactCard();
}

void MainWindow::setDialpadLastDialedNumber(const QString &number)
{
    m_Backends.dialpad->setNumber(number);
}

void MainWindow::roomsSelectionChanged(int index)
{
    // Which room was chosen does not matter here; each change of the room selection clears the
    // active selections, whatever the index.
    Q_UNUSED(index)
    m_Backends.selection->clearActiveSelections();
}

void MainWindow::handleDefaultAction()
{
    m_Backends.defaultActions->handleDefaultAction();
}

// The call helper of the communications window manager comes with the call
// windows; until then the chat button has nothing to accept.
void MainWindow::handleChatButtonClicked()
{
    LOG_WARNING << "Chat button: the communications window manager has no call helper";
}

void MainWindow::handleAboutToAnswerCall()
{
    m_Backends.operations->aboutToAnswerCall();
}

// QML passes on the key it received, and only Delete removes contacts. Qt::Key_Backspace, for
// example, is a different value and does nothing.
void MainWindow::triggerDeleteAction(int key)
{
    if (key == Qt::Key_Delete)
        removeContactsTriggered();
}

// Same filter as triggerDeleteAction, but for the selected voicemails. The two are separate so
// that each list can only delete its own kind of entry.
void MainWindow::handleVoicemailDeleteKeyAction(int key)
{
    if (key == Qt::Key_Delete)
        deleteVoiceMails();
}

QString MainWindow::getMyRoomToolTip() const
{
    return m_Backends.rooms->myRoomToolTip();
}

// The application owns the window through a guarded pointer and never
// deletes it a second time; deleting later lets a slot that is still
// running on the window finish first.
void MainWindow::cbSessionClosed()
{
    LOG_INFO << "Session closed: closing the main window";
    deleteLater();
}

void MainWindow::showContactList()
{
    m_Backends.navigation->switchView(s_ContactsView, LeftPaneButtonsModel::ContactsButton);
}

void MainWindow::showRoomsList()
{
    m_Backends.navigation->switchView(s_RoomsView, LeftPaneButtonsModel::RoomsButton);
}

// A history tab or menu row that names a filter type applies it.
void MainWindow::showCallHistory()
{
    m_Backends.navigation->switchView(s_CallHistoryView, LeftPaneButtonsModel::CallHistoryButton);
    // sender() is null when the slot is called as a plain function, and property() gives an
    // invalid QVariant for an object without that property. In both cases the filter in force is
    // left alone, so only a sender that names a type changes it.
    const QVariant filterType = sender() ? sender()->property("timelineFilterType") : QVariant();
    if (filterType.isValid())
        setTimelineFilter(filterType.toInt());
}

void MainWindow::showChatHistory()
{
    // The view is switched before the filter and the focus, so that the focus moves within the
    // view just shown. Unlike showCallHistory, this sets its filter on every call and ignores the
    // sender.
    m_Backends.navigation->switchView(s_ChatHistoryView, LeftPaneButtonsModel::ChatHistoryButton);
    setTimelineFilter(Kelvo::Models::TimelineFilter::Chat);
    m_Backends.navigation->invokeRootFunction("moveFocusToHistoryContainerItem");
}

void MainWindow::showDialpad()
{
    m_Backends.navigation->switchView(s_DialpadView, LeftPaneButtonsModel::DialpadButton);
}

// The dialpad is switched to before the number is sent, so that it is the current view when the
// text arrives. The window is shown and activated last, because the request can come while it is
// hidden.
void MainWindow::showDialpadWithText(const QString &number)
{
    showDialpad();
    emit dialpadText(number);
    doShowAndActivate(true);
}

void MainWindow::showEnterpriseDirectory()
{
    m_Backends.navigation->switchView(s_DirectoryView, LeftPaneButtonsModel::DirectoryButton);
}

// All web buttons share one view name and one button id, so the index is what tells them apart. It
// is passed on unchecked.
void MainWindow::showWebLinks(int index)
{
    m_Backends.navigation->switchView(s_WebButtonView, LeftPaneButtonsModel::WebButton, index);
}

void MainWindow::showPlexa()
{
    m_Backends.navigation->switchView(s_PlexaView, LeftPaneButtonsModel::PlexaButton);
}

// The settings are no view of the left pane: its last active view stays.
void MainWindow::showSettings()
{
    m_Backends.navigation->setActiveView(QString::fromLatin1(s_SettingsView), 0);
}

// The search field is reached through the contacts view, so that view is chosen first and the QML
// root is asked to move the focus afterwards.
void MainWindow::setSearchFieldFocused()
{
    showContactList();
    m_Backends.navigation->invokeRootFunction("setSearchFieldFocused");
}

// Empties two places: the search field, through a function of the QML root, and the dialpad,
// through a dialpadText signal without text. A caller that wants to keep a typed number must not
// use this.
void MainWindow::clearSearchField()
{
    m_Backends.navigation->invokeRootFunction("clearSearchField");
    emit dialpadText(QString());
}

// There is no emoji picker: the row says so and does nothing.
void MainWindow::showEmojiPicker()
{
    LOG_INFO << "Emoji & Symbols: no emoji picker is available; nothing opens";
}

// Connected in activate to the state of the active view item, so it runs for changes that start in
// QML as well. The events backend deals with the new view before selectActiveSession tells
// listeners to pick the session, and a change of view also gives up a pending automatic
// minimizing.
void MainWindow::activeViewChanged(const QString &view)
{
    m_Backends.events->viewChanged(view);
    emit selectActiveSession();
    disableAutoMinimize();
}

void MainWindow::customPlexaUrlClicked(const QString &url)
{
    m_Backends.portal->openProductLink(url);
}

void MainWindow::onMessages(int voice, int video)
{
    // Only the voice count is shown; it goes to a property of the QML root. The video count is
    // part of the signature so that the slot fits its signal.
    Q_UNUSED(video)
    m_Backends.navigation->setRootProperty("voiceMailMessagesCount", voice);
}

// The answer travels back through canSucceed, so the caller must be connected directly: a queued
// connection cannot carry a non-const reference, and the signal would return before an answer was
// written.
void MainWindow::handleAboutToMakeLyncCall(QString jid, bool &canSucceed)
{
    m_Backends.operations->aboutToMakeCall(jid, canSucceed);
}

void MainWindow::activeCallsCountChanged()
{
    // Reacts only when the active communications backend is the sender. A plain call, where
    // sender() is null, or a signal from another object leaves the minimizing state as it is.
    if (sender() == m_Backends.activeComms)
        m_Backends.operations->activeCommsEnded();
}

// The shared way to call off automatic minimizing, used for a change of view, for a window put on
// top and for full screen. What calling off means is decided in the operations backend alone.
void MainWindow::disableAutoMinimize()
{
    m_Backends.operations->disableAutoMinimize();
}

void MainWindow::onHandleCallAddedToDisableMinimize(QString jid)
{
    m_Backends.operations->callAdded(jid);
}

void MainWindow::handleChatChangedActivityToDisableMinimize(QString jid)
{
    m_Backends.operations->chatChangedActivity(jid);
}

void MainWindow::windowAlwaysOnTopChanged(bool onTop)
{
    // Only switching on counts. Taking the window off the top does not bring automatic minimizing
    // back.
    if (onTop)
        disableAutoMinimize();
}

void MainWindow::windowFullScreenChanged()
{
    // The signal carries no value, so the state is asked for here; leaving full screen also
    // arrives in this slot and is ignored.
    if (isFullscreen())
        disableAutoMinimize();
}

void MainWindow::handleBackgroundActivation()
{
    LOG_INFO << "Background activation of the main window";
    Utils::requestActivate(this);
}

// The choice is kept for the next start, and the menu row shows it.
bool MainWindow::setAlwaysOnTop(bool onTop)
{
    // The base class goes first and may refuse. Then neither the setting nor the menu row changes,
    // so both keep showing what the window really does.
    if (!Window::setAlwaysOnTop(onTop))
        return false;
    Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
        .setValue(Kelvo::Setting::SettingKey::AlwaysOnTop, onTop);
    // The menu backend may not exist yet when this is called early. The setting is then still
    // written, and only the tick in the menu is left out.
    if (m_Backends.menus)
        m_Backends.menus->setActionChecked(Providers::MenuActionId::ActionAlwaysOnTop, onTop);
    return true;
}

void MainWindow::onShortcutCallTriggered(QString addr, bool &accepted, bool confirmationRequired)
{
    // The backend reports through accepted whether it takes the call, so this too must finish
    // before the emitting code goes on.
    m_Backends.defaultActions->shortcutCall(addr, accepted, confirmationRequired);
}

void MainWindow::onShortcutCallTriggeredDelayed(QString addr)
{
    // Second half of a shortcut call: nobody waits for an answer any more, so the address is
    // simply dialled.
    m_Backends.defaultActions->dialShortcut(addr);
}

void MainWindow::contactSelectionChanged(const QItemSelection &selected,
                                         const QItemSelection &deselected)
{
    m_Backends.selection->contactsChanged(selected, deselected);
    // A confirmation still open was asked for under the earlier contact selection, so it is
    // dismissed. The slots for communications, meetings and history do not do this.
    m_Backends.defaultActions->dismissConfirmation();
}

void MainWindow::activeCommsSelectionChanged(const QItemSelection &selected,
                                             const QItemSelection &deselected)
{
    m_Backends.selection->activeCommsChanged(selected, deselected);
}

void MainWindow::activeMeetingsSelectionChanged(const QItemSelection &selected,
                                                const QItemSelection &deselected)
{
    m_Backends.selection->activeMeetingsChanged(selected, deselected);
}

void MainWindow::timelineSelectionChanged(const QItemSelection &selected,
                                          const QItemSelection &deselected)
{
    m_Backends.selection->historyChanged(selected, deselected);
}

// A communication that starts empties the search field.
void MainWindow::commActionTriggered(const Kelvo::Actions::ActionData &data)
{
    // Both conditions are needed: an action of another kind leaves the field alone, and so does a
    // communication action whose confirm state is 1. Since clearSearchField is used, the dialpad
    // text goes as well.
    if (Kelvo::Actions::Action::isCommunicationAction(data.getId()) && data.getConfirmState() != 1)
        clearSearchField();
}

void MainWindow::searchTextChangedDelayed()
{
    m_Backends.search->apply();
}

void MainWindow::setDefaultAction(Kelvo::Actions::Action::Id id)
{
    m_Backends.defaultActions->setDefaultAction(id);
}

void MainWindow::setDefaultCallAction(Kelvo::Actions::Action::Id id)
{
    m_Backends.defaultActions->setDefaultCallAction(id);
}

void MainWindow::removeContactsTriggered()
{
    m_Backends.contacts->removeSelected();
}

void MainWindow::addContactsToGroupTriggered(int groupId)
{
    m_Backends.contacts->addSelectedToGroup(groupId);
}

void MainWindow::removeContactsFromGroupTriggered(int groupId)
{
    m_Backends.contacts->removeSelectedFromGroup(groupId);
}

void MainWindow::contactSortByFirstNameTriggered()
{
    // Both sort slots use one command with a flag: true puts the first name in front, false the
    // last name.
    m_Backends.commands->sortContactsByFirstName(true);
}

void MainWindow::contactSortByLastNameTriggered()
{
    m_Backends.commands->sortContactsByFirstName(false);
}

void MainWindow::showOfflineContactsTriggered(bool checked)
{
    m_Backends.contacts->setShowOfflineContacts(checked);
}

void MainWindow::onFuriganaSelectedChanged()
{
    m_Backends.commands->furiganaSelectedChanged();
}

void MainWindow::openNewTab()
{
    m_Backends.commands->openNewTab();
}

void MainWindow::onNewContactTriggered()
{
    // The three creation slots call the same command and differ only in the mode, so a further
    // kind of creation tab needs just a mode and a slot.
    m_Backends.commands->openCreationTab(Models::CreationUiModes::NewContact);
}

void MainWindow::onNewGroupTriggered()
{
    m_Backends.commands->openCreationTab(Models::CreationUiModes::NewGroup);
}

void MainWindow::onNewMyRoomInvitationTriggered()
{
    m_Backends.commands->openCreationTab(Models::CreationUiModes::NewMyRoomInvitation);
}

void MainWindow::onOpenLinkInTab(QString url)
{
    m_Backends.commands->openLinkInTab(url);
}

void MainWindow::showOwnContactCard()
{
    m_Backends.commands->showOwnContactCard();
}

void MainWindow::clearAvatar()
{
    m_Backends.commands->clearAvatar();
}

void MainWindow::callAsExecutiveMenuTriggered(Utils::Menu::MenuItem *item)
{
    // Without an item an invalid QVariant is passed on in place of an id, so the backend is called
    // in either case and has to cope with an id that names nobody.
    m_Backends.contacts->setExecutiveCallContactById(item ? item->getData() : QVariant());
}

// A call's contact that the directory completed gets its titles again.
void MainWindow::onCallContactSynchronized(Kelvo::Contacts::IContact *contact)
{
    // A null contact, or one that cannot be synchronized, raises no signal, which spares QML from
    // evaluating the titles again for nothing.
    if (contact && contact->canBeSynchronized())
        emit formCommunicationTitleChangePropertyChanged();
}

void MainWindow::setTimelineFilter(int type)
{
    m_Backends.history->setFilter(type);
}

void MainWindow::setFilterForTimelineTab(int index)
{
    m_Backends.history->setFilterForTab(index);
}

void MainWindow::deleteVoiceMails()
{
    m_Backends.history->deleteSelectedVoiceMails();
}

void MainWindow::deleteVoicemailsConfirmed()
{
    // The message window that was confirmed is found through sender(), so its signal must be
    // connected straight to this slot. With a lambda in between or a plain call the cast gives
    // null, and the backend gets no window to read the voicemails from.
    m_Backends.history->deleteVoiceMailsOf(qobject_cast<const Dialogs::MessageWindow *>(sender()));
}

void MainWindow::deleteVoicemailsFailed()
{
    m_Backends.history->showDeleteError();
}

void MainWindow::settingVoicemailsReadStatusFailed()
{
    m_Backends.history->showReadStatusError();
}

void MainWindow::clearAndFetchRooms()
{
    m_Backends.rooms->clearAndFetchRooms();
}

void MainWindow::myRoomReady()
{
    m_Backends.rooms->setMyRoomReady();
}

void MainWindow::emitStartMyRoom()
{
    // Lets a menu row or button without arguments raise a signal that expects a text; listeners
    // receive an empty one.
    emit startMyRoom(QString());
}

void MainWindow::copyMeetingLink()
{
    m_Backends.rooms->copyMeetingLink();
}

void MainWindow::emailMeetingLink()
{
    m_Backends.rooms->emailMeetingLink();
}

void MainWindow::copyGuestLink()
{
    m_Backends.rooms->copyGuestLink();
}

void MainWindow::emailGuestLink()
{
    m_Backends.rooms->emailGuestLink();
}

void MainWindow::resetGuestLink()
{
    m_Backends.rooms->resetGuestLink();
}

void MainWindow::getInvitation()
{
    m_Backends.rooms->getInvitation();
}

void MainWindow::onXmppConnectStateChanged(const Kelvo::Sessions::SubSession *subSession)
{
    m_Backends.status->xmppStateChanged(subSession);
}

void MainWindow::presenceRulesEnabled()
{
    m_Backends.presence->enableRules();
}

void MainWindow::openPresenceRules()
{
    m_Backends.presence->openRules();
}

void MainWindow::openCallCenterQueuesSettings()
{
    m_Backends.presence->openCallCenterQueues();
}

void MainWindow::onOpenAdvancedPresenceDialog()
{
    m_Backends.presence->openAdvancedPresenceDialog();
}

void MainWindow::onPresenceOnDemandFeatureEnabled()
{
    m_Backends.search->addPresenceOnDemand();
}

void MainWindow::createBlfWindow(bool blfAvailable)
{
    m_Backends.presence->createBlfWindow(blfAvailable);
}

void MainWindow::showBlfWindow()
{
    m_Backends.presence->showBlfWindow();
}

void MainWindow::testCallTriggered()
{
    m_Backends.commands->testCall();
}

void MainWindow::preferencesChanged()
{
    // Preferences arrive as one signal that does not say what changed, so each part that depends
    // on them is brought up to date every time.
    m_Backends.commands->updateTestCallNumber();
    m_Backends.portal->setActiveLanguage(MainWindowServices::interfaceLanguage());
    m_Backends.presence->placeBlfWindow();
}

// Closing never destroys the window (handleClose answers false): it goes out
// of sight, and the session decides when it goes.
bool MainWindow::event(QEvent *event)
{
    // Events that come while the window is being made find no backends yet.
    if (m_Backends.events)
        m_Backends.events->follow(event->type());
    // The backend is told only the type and cannot swallow the event: the base class gets it in
    // every case, and its answer is the one returned.
    return Window::event(event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    // A resize can arrive before the navigation backend is made, for instance while the
    // constructor is still running; the QML is then not told, but the base class still handles the
    // resize.
    if (m_Backends.navigation)
        m_Backends.navigation->invokeRootFunction("windowResized");
    Window::resizeEvent(event);
}

} // namespace QML
