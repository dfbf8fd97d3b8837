#include "mainwindow.h"

#include "Dialogs/message_window.h"
#include "Models/communications_model.h"
#include "Models/creation_ui_modes.h"
#include "Models/left_pane_buttons_model.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/branded_image_provider.h"
#include "Providers/config_xml.h"
#include "Providers/factory.h"
#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/call_settings_toolbar_helper.h"
#include "Utils/checked_connect.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/communications_window_manager.h"
#include "Utils/functor.h"
#include "Utils/plexa_url_loader.h"
#include "Utils/window_manager.h"
#include "Utils/window_manager_chat_helper.h"
#include "application_identity.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/utils/style.h"
#include "mainwindow_active_comms.h"
#include "mainwindow_commands.h"
#include "mainwindow_contacts.h"
#include "mainwindow_context.h"
#include "mainwindow_default_actions.h"
#include "mainwindow_dialpad.h"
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

#include <kelvo/actions/active_comms_source_composite.h>
#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/client.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sip/utils/blf_holder.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/sessions/xmpp_session.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/google_analytics_helper.h>
#include <quor/checks.h>

#include <QtCore/QItemSelectionModel>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

using Kelvo::Configuration::ConfigItem;

namespace QML {

namespace {

using Models::LeftPaneButtonsModel;
using Utils::KeyboardShortcuts;

const char s_QmlSource[] = "qrc:/windows/MainWindow/MainWindow.qml";

} // namespace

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
    m_CallSettingsToolbarHelper = new Utils::CallSettingsToolbarHelper(
        m_Services->session, providersFactory ? providersFactory->getMediaAudioHelper() : nullptr,
        this);
    m_Layout = new MainWindowLayout(*m_Services, *this);
    createBackends(alwaysOnTop, defaultCallProvider);
    connectBackendSignals();
    connectSelections();
    connectSession();
    connectCommsWindowManager();
    connectMenuHandler();
    connectPresence();
    addWindowShortcuts();
}

MainWindow::~MainWindow()
{
    m_Layout->storeGeometry();
    m_Search->clearText();
    delete m_Presence;
    delete m_ContactMouseOver;
}

// Each backend gets what it works with; the later ones work with the
// earlier ones.
void MainWindow::createBackends(bool alwaysOnTop,
                                const Providers::DefaultCallActionProvider *defaultCallProvider)
{
    const MainWindowServices &services = *m_Services;
    m_Navigation = new MainWindowNavigation(services, *this, this);
    m_ActiveComms = new MainWindowActiveComms(services, this);
    m_Operations = new MainWindowOperations(services, defaultCallProvider, *m_ActiveComms, *this);
    m_Contacts = new MainWindowContacts(services, this);
    m_History = new MainWindowHistory(services, *m_Navigation, this);
    m_Contacts->restoreShowOfflineContacts();
    m_Status = new MainWindowStatus(services, m_History->timeline(), this);
    m_Rooms = new MainWindowRooms(services, *m_Navigation, *m_Status, this);
    m_Search = new MainWindowSearch(services, *m_Contacts, *m_Navigation, m_Rooms->filter(), this);
    m_Selection = new MainWindowSelection(services, *m_Contacts, *m_ActiveComms, *m_History, this);
    m_DefaultActions
        = new MainWindowDefaultActions(services, *m_Selection, *m_Search, *m_Contacts, this);
    m_Dialpad = new MainWindowDialpad(services, *m_Selection, *this, this);
    m_Portal = new MainWindowPortal(services, *m_Navigation, *this, this);
    m_ContactMouseOver = new ContactMouseOver(services.factory, this);
    m_ContactMouseOver->activate();
    m_ContactMouseOver->hide();
    m_Menus
        = new MainWindowMenus(services, m_Selection->activeCommsSource(),
                              m_Selection->contactSource(), m_Rooms->actions(), alwaysOnTop, *this);
    setTextFieldActionsHandler(m_Menus->handler()->getTextFieldActionsHandler());
    m_Presence = new MainWindowPresence(services, m_Menus->handler(), *this, this);
    m_Commands = new MainWindowCommands(
        services, {*m_Contacts, *m_Search, *m_Rooms, *m_Presence, *m_Menus}, this);
    m_Commands->connectMenuActions(services.isConfigOn(ConfigItem::XmppEnabled));
    m_Context = new MainWindowContext(
        services,
        {*m_ActiveComms, *m_Contacts, *m_Selection, *m_History, *m_Status, *m_Rooms, *m_Menus},
        this);
}

// The window's signals and properties follow its backends'.
void MainWindow::connectBackendSignals()
{
    CONNECT(m_CallSettingsToolbarHelper, &Utils::CallSettingsToolbarHelper::openCallSettings, this,
            &MainWindow::openSettingsPage);
    CONNECT(m_Layout, &MainWindowLayout::leftAreaWidthChanged, this,
            &MainWindow::leftAreaWidthChanged);
    CONNECT(m_Layout, &MainWindowLayout::communicationAreaWidthChanged, this,
            &MainWindow::communicationAreaWidthChanged);
    CONNECT(m_Layout, &MainWindowLayout::hasCommunicationTabsChanged, this,
            &MainWindow::hasCommunicationTabsChanged);
    CONNECT(this, &Window::alwaysOnTopChanged, this, &MainWindow::windowAlwaysOnTopChanged);
    CONNECT(this, &Window::isFullscreenChanged, this, &MainWindow::windowFullScreenChanged);
    CONNECT(m_ActiveComms, &MainWindowActiveComms::countChanged, this,
            &MainWindow::activeCallsCountChanged);
    CONNECT(this, &MainWindow::selectActiveSession, m_ActiveComms,
            &MainWindowActiveComms::selectActiveSession);
    CONNECT(m_Contacts, &MainWindowContacts::hasGroupsChanged, this, &MainWindow::hasGroupsChanged);
    CONNECT(m_Contacts, &MainWindowContacts::showOfflineContactsChanged, this,
            &MainWindow::showOfflineContactsChanged);
    CONNECT(m_Contacts, &MainWindowContacts::executiveCallContactChanged, this,
            &MainWindow::executiveCallContactChanged);
    CONNECT(m_History, &MainWindowHistory::filterFlagChanged, this,
            &MainWindow::timelineFilterFlagChanged);
    CONNECT(m_History, &MainWindowHistory::fetchCallLogs, this, &MainWindow::fetchCallLogs);
    CONNECT(m_History, &MainWindowHistory::chatHistoryLastUpdatedChanged, this,
            &MainWindow::chatHistoryLastUpdatedChanged);
    CONNECT(m_Status, &MainWindowStatus::xmppConnectStateChanged, this,
            &MainWindow::xmppConnectStateChanged);
    CONNECT(m_Status, &MainWindowStatus::offlineModeChanged, this, &MainWindow::offlineModeChanged);
    CONNECT(m_Status->errorInfo(), &Models::ErrorInfoModel::settingsActivated, this,
            &MainWindow::openSettingsPage);
    CONNECT(m_Rooms, &MainWindowRooms::myRoomReadyChanged, this, &MainWindow::myRoomReadyChanged);
    CONNECT(this, &MainWindow::startMyRoom, m_Rooms, &MainWindowRooms::startMyRoom);
    CONNECT(m_Search, &MainWindowSearch::isSearchViewChanged, this,
            &MainWindow::isSearchViewChanged);
    CONNECT(m_Search, &MainWindowSearch::isPresenceSearchChanged, this,
            &MainWindow::isPresenceSearchChanged);
    CONNECT(m_Search, &MainWindowSearch::enterpriseSearchingChanged, this,
            &MainWindow::enterpriseSearchingChanged);
    CONNECT(m_Search, &MainWindowSearch::dialNumberChanged, m_Selection,
            &MainWindowSelection::setDialNumber);
    CONNECT(m_Portal, &MainWindowPortal::enabledChanged, this, &MainWindow::plexaEnabledChanged);
    CONNECT(m_Portal, &MainWindowPortal::webContentLoadedChanged, this,
            &MainWindow::webContentLoadedChanged);
    CONNECT(m_Portal, &MainWindowPortal::nimbraLinkClicked, this, &MainWindow::nimbraLinkClicked);
    CONNECT(m_Portal, &MainWindowPortal::openLinkInTab, this, &MainWindow::onOpenLinkInTab);
    CONNECT(m_Presence, &MainWindowPresence::showAdvancedPresenceDialogChanged, this,
            &MainWindow::showNordicPresenceDialogChanged);
    CONNECT(m_Presence, &MainWindowPresence::openSettingsPage, this, &MainWindow::openSettingsPage);
    CONNECT(m_Commands, &MainWindowCommands::openSettingsPage, this, &MainWindow::openSettingsPage);
    CONNECT(m_Commands, &MainWindowCommands::alwaysOnTopChosen, this, &MainWindow::setAlwaysOnTop);
    CONNECT(m_Commands, &MainWindowCommands::primarySortFieldChanged, this,
            &MainWindow::primarySortFieldChanged);
    if (Kelvo::Actions::Provider *actions = m_Selection->actions())
        CONNECT(actions, &Kelvo::Actions::Provider::actionTriggered, this,
                &MainWindow::commActionTriggered);
}

void MainWindow::connectSelections()
{
    CONNECT(m_Contacts->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::contactSelectionChanged);
    CONNECT(m_ActiveComms->commsList()->selectionModel(), &QItemSelectionModel::selectionChanged,
            this, &MainWindow::activeCommsSelectionChanged);
    CONNECT(m_ActiveComms->meetingsList()->selectionModel(), &QItemSelectionModel::selectionChanged,
            this, &MainWindow::activeMeetingsSelectionChanged);
    CONNECT(m_History->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::timelineSelectionChanged);
}

// The chat connection, the roster, the presence on demand, the presence
// rules and the busy lamp field reach the window from the session.
void MainWindow::connectSession()
{
    CONNECT(&m_Services->client, &Kelvo::Client::xmppRosterReceivedChanged, this,
            &MainWindow::xmppRosterReceivedChanged);
    if (Kelvo::Sessions::SubSession *xmpp = m_Status->xmpp()) {
        CONNECT(xmpp, &Kelvo::Sessions::SubSession::stateChanged, this,
                &MainWindow::onXmppConnectStateChanged);
        // The window may come after the chat connection: it starts from its state.
        onXmppConnectStateChanged(xmpp);
    }
    Kelvo::Sessions::SessionManagerBase *session = m_Services->session;
    if (!session)
        return;
    CONNECT(session, &Kelvo::Sessions::SessionManagerBase::presenceOnDemandFeatureEnabled, this,
            &MainWindow::onPresenceOnDemandFeatureEnabled);
    if (Kelvo::Contacts::Contacts *contacts = m_Services->contacts())
        CONNECT(contacts, &Kelvo::Contacts::Contacts::furiganaSelectedChanged, this,
                &MainWindow::onFuriganaSelectedChanged);
    auto *xmpp = qobject_cast<Kelvo::Sessions::XmppSession *>(
        session->getSubSession(Kelvo::Sessions::SubSession::XMPP));
    if (xmpp && m_Services->isConfigOn(ConfigItem::XmppEnabled)
        && m_Services->isConfigOn(ConfigItem::PresenceRules))
        CONNECT(xmpp, &Kelvo::Sessions::XmppSession::presenceRulesEnabled, this,
                &MainWindow::presenceRulesEnabled);
    if (Kelvo::Sessions::Sip::Utils::BlfHolder *blf = session->getBlf())
        CONNECT(blf, &Kelvo::Sessions::Sip::Utils::BlfHolder::blfControllerAvailable, this,
                &MainWindow::createBlfWindow);
}

void MainWindow::connectCommsWindowManager()
{
    Utils::CommunicationsWindowManager *manager = m_Services->commsWindowManager;
    // The manager made its chat helper before this window existed: a room just
    // created brings the rooms list to the front from here.
    if (Utils::WindowManagerChatHelper *helper = m_Rooms->chatHelper())
        UNIQUE_CONNECT(helper, &Utils::WindowManagerChatHelper::projectRoomCreated, this,
                       &MainWindow::showRoomsList);
    if (!manager)
        return;
    CONNECT(this, &MainWindow::checkVoiceMails, manager,
            &Utils::CommunicationsWindowManager::checkVoiceMails);
    CONNECT(this, &MainWindow::primarySortFieldChanged, manager,
            &Utils::CommunicationsWindowManager::primarySortFieldChanged);
    CONNECT(manager, &Utils::CommunicationsWindowManager::handleCallAddedToDisableMinimize, this,
            &MainWindow::onHandleCallAddedToDisableMinimize);
    CONNECT(manager->getTabbedCommunicationsModel(),
            &Models::TabbedCommunicationsModel::hasSessionsChanged, this,
            &MainWindow::onHasSessionsChanged);
}

void MainWindow::connectMenuHandler()
{
    using Utils::MenuHandler;
    MenuHandler *menus = m_Menus->handler();
    CONNECT(menus, &MenuHandler::aboutToOpenMenu, this, &Window::aboutToOpenMenu);
    CONNECT(menus, &MenuHandler::openMenu, this, &Window::openMenu);
    CONNECT(menus, &MenuHandler::commActionTriggered, this, &MainWindow::commActionTriggered);
    CONNECT(menus, &MenuHandler::startMyRoom, this, &MainWindow::emitStartMyRoom);
    CONNECT(menus, &MenuHandler::changeAvatarTriggered, this, &MainWindow::changeAvatar);
    CONNECT(menus, &MenuHandler::clearAvatarTriggered, this, &MainWindow::clearAvatar);
    CONNECT(menus, &MenuHandler::newChatTriggered, this, &MainWindow::openNewTab);
    CONNECT(menus, &MenuHandler::newContactTriggered, this, &MainWindow::onNewContactTriggered);
    CONNECT(menus, &MenuHandler::addGroupTriggered, this, &MainWindow::onNewGroupTriggered);
    CONNECT(menus, &MenuHandler::addContactsToGroup, this,
            &MainWindow::addContactsToGroupTriggered);
    CONNECT(menus, &MenuHandler::removeContactsFromGroup, this,
            &MainWindow::removeContactsFromGroupTriggered);
    CONNECT(menus, &MenuHandler::removeContactsTriggered, this,
            &MainWindow::removeContactsTriggered);
    Kelvo::Models::Timeline *history = m_History->timeline();
    CONNECT(menus, &MenuHandler::clearMissedCallsAndVoiceMails, history,
            &Kelvo::Models::Timeline::clearMissedCallsAndVoiceMails);
    CONNECT(menus, &MenuHandler::clearMissedChats, history,
            &Kelvo::Models::Timeline::clearMissedChatItems);
    CONNECT(menus, &MenuHandler::clearMissedCalls, history,
            &Kelvo::Models::Timeline::clearMissedCalls);
    CONNECT(menus, &MenuHandler::clearUnreadVoiceMails, history,
            &Kelvo::Models::Timeline::clearUnreadVoiceMails);
    CONNECT(menus, &MenuHandler::deleteVoiceMails, this, &MainWindow::deleteVoiceMails);
}

// The advanced presence dialog the presence menu opens.
void MainWindow::connectPresence()
{
    if (Utils::PresenceHelper *presence
        = m_Services->factory ? m_Services->factory->getPresenceHelper() : nullptr)
        CONNECT(presence, &Utils::PresenceHelper::openAdvancedPresenceDialog, this,
                &MainWindow::onOpenAdvancedPresenceDialog);
}

void MainWindow::addWindowShortcuts()
{
    const struct
    {
        KeyboardShortcuts::Shortcut shortcut;
        const char *logLine;
        void (MainWindow::*signal)();
    } shortcuts[] = {
        {KeyboardShortcuts::sShowCallDebugInfoWindow,
         "Show call debug window shortcut hit in main window.",
         &MainWindow::showCallDebugInfoWindow},
        {KeyboardShortcuts::sShowCallDebugInfoWindow2,
         "Show call debug window shortcut hit in main window 2.",
         &MainWindow::showCallDebugInfoWindow},
        {KeyboardShortcuts::sShowLMSessionDebugWindow, nullptr,
         &MainWindow::showLMSessionDebugWindow},
    };
    for (const auto &entry : shortcuts) {
        const char *logLine = entry.logLine;
        const auto signal = entry.signal;
        addShortcut(KeyboardShortcuts::getShortcut(entry.shortcut),
                    new Utils::Functor(
                        [this, logLine, signal] {
                            if (logLine)
                                LOG_INFO << logLine;
                            emit(this->*signal)();
                        },
                        this));
    }
}

bool MainWindow::activate()
{
    addImageProvider(Utils::BadgeHandler::providerId, m_History->badges());
    const QRect stored = m_Layout->restoreAreas();
    const bool loaded = loadQML(QString::fromLatin1(s_QmlSource), false, m_Context);
    bool followed = false;
    if (QQuickItem *view = m_Navigation->activeViewItem()) {
        m_Navigation->replaceActiveView(view->state());
        if (loaded)
            followed
                = CONNECT(view, &QQuickItem::stateChanged, this, &MainWindow::activeViewChanged);
    }
    // A portal restored as the first view was chosen while the window loaded,
    // before its changes were followed: its content loads now.
    if (m_Navigation->isActiveView(s_PlexaView))
        m_Portal->loadWebContent();
    m_Layout->restoreGeometry(stored);
    return loaded && followed;
}

QString MainWindow::testCallNumberFor(const QList<QPair<QString, QString>> &pairs,
                                      const QString &language)
{
    return MainWindowCommands::testCallNumberFor(pairs, language);
}

Kelvo::Models::Timeline *MainWindow::getTimeline() const
{
    return m_History->timeline();
}

Utils::MenuBarHandler *MainWindow::getMenuBarHandler() const
{
    return m_Menus->barHandler();
}

Kelvo::Actions::ContactSourceComposite *MainWindow::getContactActionsSource() const
{
    return m_Selection->contactSource();
}

Utils::CallSettingsToolbarHelper *MainWindow::getCallSettingsToolbarHelper() const
{
    return m_CallSettingsToolbarHelper;
}

QString MainWindow::getPersonalContactsGroupName()
{
    return MainWindowContacts::personalGroupName();
}

QString MainWindow::getActiveView() const
{
    return m_Navigation->activeView();
}

// In the settings view the active page's help, otherwise the view's.
QString MainWindow::getHelpContext() const
{
    const Utils::Settings::SettingsPage *page
        = m_SettingsModel ? m_SettingsModel->getActivePage() : nullptr;
    if (m_Navigation->isActiveView(s_SettingsView) && page && !page->getHelpContext().isEmpty())
        return page->getHelpContext();
    return m_Navigation->activeView();
}

QObject *MainWindow::getOwnContact() const
{
    return m_Contacts->ownContact();
}

Kelvo::Models::TimelineFilter::Type MainWindow::getTimelineFilterFlag() const
{
    return m_History->filterFlag();
}

bool MainWindow::isMyRoomReady() const
{
    return m_Rooms->isMyRoomReady();
}

bool MainWindow::isSearchView() const
{
    return m_Search->isSearchView();
}

bool MainWindow::isPresenceSearch() const
{
    return m_Search->isPresenceSearch();
}

void MainWindow::setPresenceSearch(bool presenceSearch)
{
    m_Search->setPresenceSearch(presenceSearch);
}

bool MainWindow::isEnterpriseSearching() const
{
    return m_Search->isEnterpriseSearching();
}

bool MainWindow::hasMyRoom() const
{
    return m_Rooms->hasMyRoom();
}

bool MainWindow::isXmppConnected() const
{
    return m_Status->isXmppConnected();
}

bool MainWindow::hasXmppError() const
{
    return m_Status->hasXmppError();
}

bool MainWindow::isRosterReceived() const
{
    return m_Status->isRosterReceived();
}

bool MainWindow::isOfflineMode() const
{
    return m_Status->isOfflineMode();
}

bool MainWindow::isShowOfflineContacts() const
{
    return m_Contacts->isShowOfflineContacts();
}

bool MainWindow::hasGroups() const
{
    return m_Contacts->hasGroups();
}

QString MainWindow::getLastDialedNumber() const
{
    return m_Dialpad->lastDialedNumber();
}

QObject *MainWindow::getExecutiveCallContact() const
{
    return m_Contacts->executiveCallContact();
}

void MainWindow::setExecutiveCallContact(QObject *contact)
{
    m_Contacts->setExecutiveCallContact(contact);
}

int MainWindow::getMaxWidthExcludingTabs() const
{
    return MainWindowLayout::s_MaxWidthExcludingTabs;
}

int MainWindow::getLeftAreaWidth() const
{
    return m_Layout->leftAreaWidth();
}

void MainWindow::setLeftAreaWidth(int width)
{
    m_Layout->setLeftAreaWidth(width);
}

int MainWindow::getCommunicationAreaWidth() const
{
    return m_Layout->communicationAreaWidth();
}

void MainWindow::setCommunicationAreaWidth(int width)
{
    m_Layout->setCommunicationAreaWidth(width);
}

int MainWindow::getExecutiveSelectorHeight() const
{
    return MainWindowLayout::s_ExecutiveSelectorHeight;
}

QAbstractItemModel *MainWindow::getActiveCommsFilter() const
{
    return m_ActiveComms->commsFilter();
}

QAbstractItemModel *MainWindow::getLeftPaneButtonsSorted() const
{
    return m_Navigation->leftPaneButtonsSorted();
}

QAbstractItemModel *MainWindow::getLeftPaneButtonsModel() const
{
    return m_Navigation->leftPaneButtons();
}

QAbstractItemModel *MainWindow::getTimelineTabsSorted() const
{
    return m_History->sortedTabs();
}

QAbstractItemModel *MainWindow::getTimelineTabsModel() const
{
    return m_History->tabs();
}

QAbstractItemModel *MainWindow::getExecutivesModel() const
{
    return m_Contacts->executivesModel();
}

QAbstractItemModel *MainWindow::getDialpadButtonsModel() const
{
    return m_Dialpad->buttons();
}

QAbstractItemModel *MainWindow::getCommunicationsModel() const
{
    Utils::CommunicationsWindowManager *manager = m_Services->commsWindowManager;
    return manager ? manager->getCommunicationsModel() : nullptr;
}

QAbstractItemModel *MainWindow::getTabbedCommunicationsModel() const
{
    Utils::CommunicationsWindowManager *manager = m_Services->commsWindowManager;
    return manager ? manager->getTabbedCommunicationsModel() : nullptr;
}

QObject *MainWindow::getCallSettingsToolbarHelperObject() const
{
    return m_CallSettingsToolbarHelper;
}

QObject *MainWindow::getCommsSessionUiHelper() const
{
    Providers::Factory *factory = m_Services->factory;
    return factory ? factory->getCommunicationSessionUiHelper() : nullptr;
}

bool MainWindow::hasCommunicationTabs() const
{
    return m_Layout->hasCommunicationTabs();
}

QObject *MainWindow::getConfigXml() const
{
    Providers::Factory *factory = m_Services->factory;
    return factory ? factory->getConfigXML() : nullptr;
}

QObject *MainWindow::getSettingsModel() const
{
    return m_SettingsModel;
}

QObject *MainWindow::getPlexaUrlLoader() const
{
    return m_Portal->urlLoader();
}

bool MainWindow::isPlexaEnabled() const
{
    return m_Portal->isEnabled();
}

void MainWindow::setPlexaEnabled(bool enabled)
{
    m_Portal->setEnabled(enabled);
}

void MainWindow::requireWebContent()
{
    m_Portal->requireWebContent();
}

bool MainWindow::isWebContentLoaded() const
{
    return m_Portal->isWebContentLoaded();
}

QString MainWindow::getWebCachePath() const
{
    return m_Portal->webCachePath();
}

// Always empty: QML appends it to communication titles so that they are
// evaluated again when its signal fires.
QString MainWindow::getFormCommunicationTitleChangeProperty() const
{
    return QString();
}

QDateTime MainWindow::getChatHistoryLastUpdated() const
{
    return m_History->chatHistoryLastUpdated();
}

bool MainWindow::isShowNordicPresenceDialog() const
{
    return m_Presence->isShowAdvancedPresenceDialog();
}

void MainWindow::setShowNordicPresenceDialog(bool show)
{
    m_Presence->setShowAdvancedPresenceDialog(show);
}

QAbstractItemModel *MainWindow::getRecentNumbersModel() const
{
    return m_Presence->recentNumbers();
}

bool MainWindow::needsToMinimize() const
{
    return m_Operations->needsToMinimize();
}

void MainWindow::setNeedsToMinimize(bool needsToMinimize)
{
    m_Operations->setNeedsToMinimize(needsToMinimize);
}

// The QML sets the minimum size.
QSize MainWindow::minimumSize() const
{
    return QWindow::minimumSize();
}

QSize MainWindow::maximumSize() const
{
    return m_Layout->maximumSize();
}

bool MainWindow::handleClose()
{
    return false;
}

QObject *MainWindow::getWebButtonHandler(int index) const
{
    return m_Portal->webButtonHandler(index);
}

QObject *MainWindow::getWebButtonUiHelper(int index) const
{
    return m_Portal->webButtonUiHelper(index);
}

// Branded images are measured in their original, unbranded file.
int MainWindow::getImageWidth(const QString &imagePath) const
{
    const Providers::BrandedImageProvider *brandedImageProvider
        = Providers::BrandedImageProvider::instance();
    const Style *style = Style::instance();
    CHECK_RETURN_VAL(brandedImageProvider && style, 0);
    QString path = imagePath;
    if (path.startsWith(brandedImageProvider->pathPrefix()))
        path.remove(0, brandedImageProvider->pathPrefix().size());
    if (style->isBrandedImage(path))
        path = QStringLiteral(":/png_input_images/") + style->getOriginalImagePath(path);
    return QImage(path).width();
}

int MainWindow::getMinimumHeight() const
{
    return m_Layout->minimumHeight();
}

int MainWindow::getBannerHeight() const
{
    return m_Layout->bannerHeight();
}

QSize MainWindow::getScreenSize() const
{
    return m_Layout->screenSize();
}

QSize MainWindow::getUsableScreenSize() const
{
    return m_Layout->usableScreenSize();
}

qint64 MainWindow::getCurrentScreen() const
{
    return static_cast<qint64>(reinterpret_cast<quintptr>(screen()));
}

void MainWindow::signOut()
{
    CHECK_RETURN(m_Services->menuActions);
    if (QAction *action
        = m_Services->menuActions->getAction(Providers::MenuActionId::ActionSignOut))
        action->trigger();
}

void MainWindow::searchTextChanged(const QString &text, bool clearSelection)
{
    hideContactMouseOver();
    m_Search->textChanged(text, clearSelection);
}

void MainWindow::triggerDefaultAction(const QString &text, bool setText)
{
    m_DefaultActions->triggerDefaultAction(text, setText);
}

void MainWindow::triggerDefaultAction(const QString &text)
{
    triggerDefaultAction(text, true);
}

void MainWindow::triggerDefaultAction()
{
    triggerDefaultAction(QString(), false);
}

void MainWindow::moveSelection(bool up, bool contact, bool timeline)
{
    m_Selection->moveSelection(up, contact, timeline);
}

void MainWindow::selectFirst(bool contact, bool timeline)
{
    m_Selection->selectFirst(contact, timeline);
}

// The card follows the pointer only over the window that has the focus.
void MainWindow::showContactMouseOver(const QVariant &contact)
{
    if (m_ContactMouseOver && QGuiApplication::focusWindow() == this)
        m_ContactMouseOver->showForContact(contact.value<QObject *>(), false);
}

void MainWindow::hideContactMouseOver()
{
    if (m_ContactMouseOver)
        m_ContactMouseOver->hideMouseOver();
}

void MainWindow::setDialpadLastDialedNumber(const QString &number)
{
    m_Dialpad->setNumber(number);
}

void MainWindow::roomsSelectionChanged(int index)
{
    Q_UNUSED(index)
    m_Selection->clearActiveSelections();
}

void MainWindow::joinRoom(const QString &roomJid)
{
    m_Rooms->joinRoom(roomJid);
}

void MainWindow::handleDefaultAction()
{
    m_DefaultActions->handleDefaultAction();
}

// The call helper of the communications window manager comes with the call
// windows; until then the chat button has nothing to accept.
void MainWindow::handleChatButtonClicked()
{
    LOG_WARNING << "Chat button: the communications window manager has no call helper";
}

void MainWindow::handleAboutToAnswerCall()
{
    m_Operations->aboutToAnswerCall();
}

void MainWindow::triggerDeleteAction(int key)
{
    if (key == Qt::Key_Delete)
        removeContactsTriggered();
}

void MainWindow::handleVoicemailDeleteKeyAction(int key)
{
    if (key == Qt::Key_Delete)
        deleteVoiceMails();
}

QString MainWindow::getMyRoomToolTip() const
{
    return m_Rooms->myRoomToolTip();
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
    m_Navigation->switchView(s_ContactsView, LeftPaneButtonsModel::ContactsButton);
}

void MainWindow::showRoomsList()
{
    m_Navigation->switchView(s_RoomsView, LeftPaneButtonsModel::RoomsButton);
}

// A history tab or menu row that names a filter type applies it.
void MainWindow::showCallHistory()
{
    m_Navigation->switchView(s_CallHistoryView, LeftPaneButtonsModel::CallHistoryButton);
    const QVariant filterType = sender() ? sender()->property("timelineFilterType") : QVariant();
    if (filterType.isValid())
        setTimelineFilter(filterType.toInt());
}

void MainWindow::showChatHistory()
{
    m_Navigation->switchView(s_ChatHistoryView, LeftPaneButtonsModel::ChatHistoryButton);
    setTimelineFilter(Kelvo::Models::TimelineFilter::Chat);
    m_Navigation->invokeRootFunction("moveFocusToHistoryContainerItem");
}

void MainWindow::showDialpad()
{
    m_Navigation->switchView(s_DialpadView, LeftPaneButtonsModel::DialpadButton);
}

void MainWindow::showDialpadWithText(const QString &number)
{
    showDialpad();
    emit dialpadText(number);
    doShowAndActivate(true);
}

void MainWindow::showEnterpriseDirectory()
{
    m_Navigation->switchView(s_DirectoryView, LeftPaneButtonsModel::DirectoryButton);
}

void MainWindow::showWebLinks(int index)
{
    m_Navigation->switchView(s_WebButtonView, LeftPaneButtonsModel::WebButton, index);
}

void MainWindow::showPlexa()
{
    m_Navigation->switchView(s_PlexaView, LeftPaneButtonsModel::PlexaButton);
}

// The settings are no view of the left pane: its last active view stays.
void MainWindow::showSettings()
{
    m_Navigation->setActiveView(QString::fromLatin1(s_SettingsView), 0);
}

void MainWindow::setSearchFieldFocused()
{
    showContactList();
    m_Navigation->invokeRootFunction("setSearchFieldFocused");
}

void MainWindow::clearSearchField()
{
    m_Navigation->invokeRootFunction("clearSearchField");
    emit dialpadText(QString());
}

// There is no emoji picker: the row says so and does nothing.
void MainWindow::showEmojiPicker()
{
    LOG_INFO << "Emoji & Symbols: no emoji picker is available; nothing opens";
}

// The view state lives in QML; whoever changed it, the window follows.
void MainWindow::activeViewChanged(const QString &view)
{
    m_Selection->clearViewSelections();
    const QString oldView = m_Navigation->replaceActiveView(view);
    // The card belongs to a row of the view that is gone.
    hideContactMouseOver();
    LOG_INFO << "active view: " << view << " (was " << oldView << ")";
    if (view != QLatin1String(s_CallHistoryView) && view != QLatin1String(s_ChatHistoryView))
        searchTextChanged(m_Search->text(), false);
    if (oldView == QLatin1String(s_CallHistoryView)
        && m_History->filterFlag() == Kelvo::Models::TimelineFilter::Call)
        m_History->markCallLogsVisited();
    if (view == QLatin1String(s_SettingsView))
        Kelvo::Utils::GoogleAnalyticsHelper::getInstance()->screenviewHit(
            QStringLiteral("settings"), &m_Services->client);
    if (view == QLatin1String(s_PlexaView))
        m_Portal->loadWebContent();
    // The whole directory is listed when its view first shows, not at sign-in.
    if (view == QLatin1String(s_DirectoryView))
        m_Search->loadDirectory();
    emit selectActiveSession();
    disableAutoMinimize();
}

void MainWindow::customPlexaUrlClicked(const QString &url)
{
    m_Portal->openProductLink(url);
}

void MainWindow::onMessages(int voice, int video)
{
    Q_UNUSED(video)
    m_Navigation->setRootProperty("voiceMailMessagesCount", voice);
}

void MainWindow::handleAboutToMakeLyncCall(QString jid, bool &canSucceed)
{
    m_Operations->aboutToMakeCall(jid, canSucceed);
}

void MainWindow::activeCallsCountChanged()
{
    if (sender() == m_ActiveComms)
        m_Operations->activeCommsEnded();
}

void MainWindow::disableAutoMinimize()
{
    m_Operations->disableAutoMinimize();
}

void MainWindow::onHasSessionsChanged(bool hasSessions)
{
    m_Layout->tabsShownChanged(hasSessions);
}

void MainWindow::setHasCommunicationTabs(bool hasTabs)
{
    m_Layout->setHasCommunicationTabs(hasTabs);
}

void MainWindow::onHandleCallAddedToDisableMinimize(QString jid)
{
    m_Operations->callAdded(jid);
}

void MainWindow::handleChatChangedActivityToDisableMinimize(QString jid)
{
    m_Operations->chatChangedActivity(jid);
}

void MainWindow::windowAlwaysOnTopChanged(bool onTop)
{
    if (onTop)
        disableAutoMinimize();
}

void MainWindow::windowFullScreenChanged()
{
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
    if (!Window::setAlwaysOnTop(onTop))
        return false;
    Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
        .setValue(Kelvo::Setting::SettingKey::AlwaysOnTop, onTop);
    if (m_Menus)
        m_Menus->setActionChecked(Providers::MenuActionId::ActionAlwaysOnTop, onTop);
    return true;
}

void MainWindow::onShortcutCallTriggered(QString addr, bool &accepted, bool confirmationRequired)
{
    m_DefaultActions->shortcutCall(addr, accepted, confirmationRequired);
}

void MainWindow::onShortcutCallTriggeredDelayed(QString addr)
{
    m_DefaultActions->dialShortcut(addr);
}

void MainWindow::contactSelectionChanged(const QItemSelection &selected,
                                         const QItemSelection &deselected)
{
    m_Selection->contactsChanged(selected, deselected);
    m_DefaultActions->dismissConfirmation();
}

void MainWindow::activeCommsSelectionChanged(const QItemSelection &selected,
                                             const QItemSelection &deselected)
{
    m_Selection->activeCommsChanged(selected, deselected);
}

void MainWindow::activeMeetingsSelectionChanged(const QItemSelection &selected,
                                                const QItemSelection &deselected)
{
    m_Selection->activeMeetingsChanged(selected, deselected);
}

void MainWindow::timelineSelectionChanged(const QItemSelection &selected,
                                          const QItemSelection &deselected)
{
    m_Selection->historyChanged(selected, deselected);
}

// A communication that starts empties the search field.
void MainWindow::commActionTriggered(const Kelvo::Actions::ActionData &data)
{
    if (Kelvo::Actions::Action::isCommunicationAction(data.getId()) && data.getConfirmState() != 1)
        clearSearchField();
}

void MainWindow::searchTextChangedDelayed()
{
    m_Search->apply();
}

void MainWindow::setDefaultAction(Kelvo::Actions::Action::Id id)
{
    m_DefaultActions->setDefaultAction(id);
}

void MainWindow::setDefaultCallAction(Kelvo::Actions::Action::Id id)
{
    m_DefaultActions->setDefaultCallAction(id);
}

void MainWindow::removeContactsTriggered()
{
    m_Contacts->removeSelected();
}

void MainWindow::addContactsToGroupTriggered(int groupId)
{
    m_Contacts->addSelectedToGroup(groupId);
}

void MainWindow::removeContactsFromGroupTriggered(int groupId)
{
    m_Contacts->removeSelectedFromGroup(groupId);
}

void MainWindow::contactSortByFirstNameTriggered()
{
    m_Commands->sortContactsByFirstName(true);
}

void MainWindow::contactSortByLastNameTriggered()
{
    m_Commands->sortContactsByFirstName(false);
}

void MainWindow::showOfflineContactsTriggered(bool checked)
{
    m_Contacts->setShowOfflineContacts(checked);
}

void MainWindow::onFuriganaSelectedChanged()
{
    m_Commands->furiganaSelectedChanged();
}

void MainWindow::openNewTab()
{
    m_Commands->openNewTab();
}

void MainWindow::onNewContactTriggered()
{
    m_Commands->openCreationTab(Models::CreationUiModes::NewContact);
}

void MainWindow::onNewGroupTriggered()
{
    m_Commands->openCreationTab(Models::CreationUiModes::NewGroup);
}

void MainWindow::onNewMyRoomInvitationTriggered()
{
    m_Commands->openCreationTab(Models::CreationUiModes::NewMyRoomInvitation);
}

void MainWindow::onOpenLinkInTab(QString url)
{
    m_Commands->openLinkInTab(url);
}

void MainWindow::showOwnContactCard()
{
    m_Commands->showOwnContactCard();
}

void MainWindow::clearAvatar()
{
    m_Commands->clearAvatar();
}

void MainWindow::callAsExecutiveMenuTriggered(Utils::Menu::MenuItem *item)
{
    m_Contacts->setExecutiveCallContactById(item ? item->getData() : QVariant());
}

// A call's contact that the directory completed gets its titles again.
void MainWindow::onCallContactSynchronized(Kelvo::Contacts::IContact *contact)
{
    if (contact && contact->canBeSynchronized())
        emit formCommunicationTitleChangePropertyChanged();
}

void MainWindow::setTimelineFilter(int type)
{
    m_History->setFilter(type);
}

void MainWindow::setFilterForTimelineTab(int index)
{
    m_History->setFilterForTab(index);
}

void MainWindow::deleteVoiceMails()
{
    m_History->deleteSelectedVoiceMails();
}

void MainWindow::deleteVoicemailsConfirmed()
{
    m_History->deleteVoiceMailsOf(qobject_cast<const Dialogs::MessageWindow *>(sender()));
}

void MainWindow::deleteVoicemailsFailed()
{
    m_History->showDeleteError();
}

void MainWindow::settingVoicemailsReadStatusFailed()
{
    m_History->showReadStatusError();
}

void MainWindow::clearAndFetchRooms()
{
    m_Rooms->clearAndFetchRooms();
}

void MainWindow::myRoomReady()
{
    m_Rooms->setMyRoomReady();
}

void MainWindow::emitStartMyRoom()
{
    emit startMyRoom(QString());
}

void MainWindow::copyMeetingLink()
{
    m_Rooms->copyMeetingLink();
}

void MainWindow::emailMeetingLink()
{
    m_Rooms->emailMeetingLink();
}

void MainWindow::copyGuestLink()
{
    m_Rooms->copyGuestLink();
}

void MainWindow::emailGuestLink()
{
    m_Rooms->emailGuestLink();
}

void MainWindow::resetGuestLink()
{
    m_Rooms->resetGuestLink();
}

void MainWindow::getInvitation()
{
    m_Rooms->getInvitation();
}

void MainWindow::onXmppConnectStateChanged(const Kelvo::Sessions::SubSession *subSession)
{
    m_Status->xmppStateChanged(subSession);
}

void MainWindow::presenceRulesEnabled()
{
    m_Presence->enableRules();
}

void MainWindow::openPresenceRules()
{
    m_Presence->openRules();
}

void MainWindow::openCallCenterQueuesSettings()
{
    m_Presence->openCallCenterQueues();
}

void MainWindow::onOpenAdvancedPresenceDialog()
{
    m_Presence->openAdvancedPresenceDialog();
}

void MainWindow::onPresenceOnDemandFeatureEnabled()
{
    m_Search->addPresenceOnDemand();
}

void MainWindow::createBlfWindow(bool blfAvailable)
{
    m_Presence->createBlfWindow(blfAvailable);
}

void MainWindow::showBlfWindow()
{
    m_Presence->showBlfWindow();
}

void MainWindow::testCallTriggered()
{
    m_Commands->testCall();
}

void MainWindow::preferencesChanged()
{
    m_Commands->updateTestCallNumber();
    m_Portal->setActiveLanguage(MainWindowServices::interfaceLanguage());
    m_Presence->placeBlfWindow();
}

// Closing never destroys the window (handleClose answers false): it goes out
// of sight, and the session decides when it goes.
bool MainWindow::event(QEvent *event)
{
    // Events that come while the window is being made find no backends yet.
    if (m_Context)
        followWindowEvent(event->type());
    return Window::event(event);
}

void MainWindow::followWindowEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::LanguageChange:
        retranslateGroupNames();
        break;
    case QEvent::Wheel:
        hideContactMouseOver();
        break;
    case QEvent::WindowDeactivate:
        if (!isActive())
            hideContactMouseOver();
        break;
    case QEvent::WindowStateChange:
        if (windowStates().testFlag(Qt::WindowMaximized)) {
            LOG_INFO << "Window state changed \"Maximized\", no need to minimizing.";
            disableAutoMinimize();
        }
        break;
    case QEvent::Close:
        m_Operations->hideToBackground();
        break;
    default:
        break;
    }
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    if (m_Navigation)
        m_Navigation->invokeRootFunction("windowResized");
    Window::resizeEvent(event);
}

void MainWindow::retranslateGroupNames()
{
    m_Contacts->retranslate();
    m_Search->retranslate();
    m_CallSettingsToolbarHelper->retranslate();
}

} // namespace QML
