#include "mainwindow.h"

#include "mainwindow_views.h"

#include "Models/communications_model.h"
#include "Models/dialpad_buttons_model.h"
#include "Models/error_info_model.h"
#include "Models/left_pane_button_filter.h"
#include "Models/left_pane_buttons_model.h"
#include "Models/tabbed_communications_model.h"
#include "Models/time_line_tabs_model.h"
#include "Providers/branded_image_provider.h"
#include "Providers/config_xml.h"
#include "Providers/factory.h"
#include "Providers/media_audio_helper.h"
#include "Providers/menu_action_provider.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/window_context.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/active_selection_handler.h"
#include "Utils/badge_handler.h"
#include "Utils/call_settings_toolbar_helper.h"
#include "Utils/checked_connect.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/communications_drag_drop_handler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/functor.h"
#include "Utils/menu_handler.h"
#include "Utils/plexa_url_loader.h"
#include "Utils/presence_helper.h"
#include "Utils/session_state_watcher_enabler.h"
#include "Utils/system_metrics.h"
#include "Utils/timeline_selection_handler.h"
#include "Utils/timeline_ui_helper.h"
#include "Utils/web_button_ui_helper.h"
#include "Utils/web_content_loader.h"
#include "Utils/window_manager.h"
#include "application_identity.h"
#include "libqml/components/blf_window.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/items/focus_helper.h"
#include "libqml/utils/style.h"

#include <kelvo/actions/active_comms_source_composite.h>
#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/client.h>
#include <kelvo/communications/im_sync_handler.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/executive_handler.h>
#include <kelvo/controllers/i_presence_controller.h>
#include <kelvo/controllers/search/signal_mediator.h>
#include <kelvo/controllers/xmpp_chat_controller.h>
#include <kelvo/models/active_comms_filter.h>
#include <kelvo/models/active_comms_model.h>
#include <kelvo/models/chat_rooms_filter.h>
#include <kelvo/models/contact_group_sort_proxy.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/search_filter.h>
#include <kelvo/models/search_groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/models/timeline.h>
#include <kelvo/services/call_settings_handler.h>
#include <kelvo/services/web_button_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/google_analytics_helper.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/checks.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <memory>

using Kelvo::Configuration::ConfigItem;

namespace QML {

namespace {

using Kelvo::Setting::SettingKey;
using Models::LeftPaneButtonsModel;
using Utils::KeyboardShortcuts;

const char s_QmlSource[] = "qrc:/windows/MainWindow/MainWindow.qml";

constexpr int kMinimumContentHeight = 515;
constexpr int kMinimumBannerHeight = 50;
constexpr int kDefaultLeftAreaWidth = 288;
constexpr int kDefaultCommunicationAreaWidth = 603;
constexpr double kUsableScreenShare = 0.8;

Kelvo::Setting::Settings mainWindowSettings()
{
    return Kelvo::Setting::Settings(SettingKey::ApplicationType);
}

} // namespace

MainWindow::MainWindow(Kelvo::Client &client, Providers::Factory *providersFactory,
                       Providers::MenuActionProvider *menuActionProvider,
                       Utils::CommunicationsWindowManager *commsWindowManager,
                       Utils::Settings::SettingsModel *settingsModel, bool alwaysOnTop)
    : Window(alwaysOnTop, false, true, nullptr)
    , m_ProvidersFactory(providersFactory)
    , m_CommsWindowManager(commsWindowManager)
    , m_Client(client)
    , m_Session(client.currentSession())
    , m_MenuActionProvider(menuActionProvider)
    , m_SettingsModel(settingsModel)
{
    const bool xmppEnabled = isConfigOn(ConfigItem::XmppEnabled);
    connectSessionSignals(xmppEnabled);
    setTitle(QString::fromLatin1(Identity::ApplicationName));
    createCallSettingsToolbarHelper();
    createWebButtons();
    CONNECT(this, &Window::alwaysOnTopChanged, this, &MainWindow::windowAlwaysOnTopChanged);
    CONNECT(this, &Window::isFullscreenChanged, this, &MainWindow::windowFullScreenChanged);
    connectCommsWindowManager();
    CONNECT(&m_Client, &Kelvo::Client::xmppRosterReceivedChanged, this,
            &MainWindow::xmppRosterReceivedChanged);
    createActiveCommsModels();
    createContactModels();
    createActionSources();
    createSearchManager();
    createContactMouseOver();
    createTimeline();
    createTimelineTabs();
    createBadgeHandler();
    createErrorInfoModel();
    createLeftPane();
    createChatRooms();
    connectMenuActions(xmppEnabled);
    createMenuHandler(alwaysOnTop);
    createMenuBar();
    createExecutivesModel();
    createDialpadButtons();
    CONNECT(&m_SearchTextChangedDelay, &QTimer::timeout, this,
            &MainWindow::searchTextChangedDelayed);
    m_SearchTextChangedDelay.setObjectName(QStringLiteral("searchTextChangedDelay"));
    m_SearchTextChangedDelay.setInterval(1000);
    m_SearchTextChangedDelay.setSingleShot(true);
    if (m_Session)
        CONNECT(m_Session.data(),
                &Kelvo::Sessions::SessionManagerBase::presenceOnDemandFeatureEnabled, this,
                &MainWindow::onPresenceOnDemandFeatureEnabled);
    createPlexaUrlLoader();
    loadBannerAfterFirstFrame();
    addWindowShortcuts();
    m_TimelineModel->setLastCallLogsVisitedTime(QDateTime::currentDateTime());
    connectImSyncAndPresence();
    connectCommandSignals();
}

MainWindow::~MainWindow()
{
    storeGeometry();
    if (m_SearchManager)
        m_SearchManager->clearSearchText();
    delete m_BlfWindow;
    delete m_DialSource;
    delete m_TestCallSource;
    delete m_ContactMouseOver;
    delete m_ContactListProxy;
    delete m_SearchContactProxy;
}

Kelvo::Contacts::Contacts *MainWindow::contactsManager() const
{
    return m_Session ? m_Session->contactsManager() : nullptr;
}

// The contacts arrive after the session opened: the groups are known from
// then on, and change as groups are added and removed. The call logs are
// fetched again whenever the server delivered the call services.
void MainWindow::connectSessionSignals(bool xmppEnabled)
{
    if (Kelvo::Contacts::Contacts *contacts = contactsManager()) {
        using Kelvo::Contacts::Contacts;
        CONNECT(contacts, &Contacts::loaded, this, &MainWindow::hasGroupsChanged);
        CONNECT(contacts, &Contacts::groupAdded, this, &MainWindow::hasGroupsChanged);
        CONNECT(contacts, &Contacts::groupRemoved, this, &MainWindow::hasGroupsChanged);
    }
    if (Kelvo::Services::CallSettingsHandler *callSettings
        = m_Session ? m_Session->getCallSettingsHandler() : nullptr)
        CONNECT(callSettings, &Kelvo::Services::CallSettingsHandler::servicesReady, this, [this] {
            if (m_TimelineFilterFlag == Kelvo::Models::TimelineFilter::Call)
                emit fetchCallLogs();
        });
    Kelvo::Sessions::SubSession *xmpp = xmppEnabled && m_Session
        ? m_Session->getSubSession(Kelvo::Sessions::SubSession::XMPP)
        : nullptr;
    if (!xmpp)
        return;
    CONNECT(xmpp, &Kelvo::Sessions::SubSession::stateChanged, this,
            &MainWindow::onXmppConnectStateChanged);
    // The window may come after the chat connection: it starts from its state.
    onXmppConnectStateChanged(xmpp);
}

// The call-settings menu of the window opens its settings pages.
void MainWindow::createCallSettingsToolbarHelper()
{
    m_CallSettingsToolbarHelper = new Utils::CallSettingsToolbarHelper(
        m_Session, m_ProvidersFactory ? m_ProvidersFactory->getMediaAudioHelper() : nullptr, this);
    CONNECT(m_CallSettingsToolbarHelper, &Utils::CallSettingsToolbarHelper::openCallSettings, this,
            &MainWindow::openSettingsPage);
}

void MainWindow::connectCommsWindowManager()
{
    if (!m_CommsWindowManager)
        return;
    CONNECT(this, &MainWindow::checkVoiceMails, m_CommsWindowManager.data(),
            &Utils::CommunicationsWindowManager::checkVoiceMails);
    CONNECT(this, &MainWindow::primarySortFieldChanged, m_CommsWindowManager.data(),
            &Utils::CommunicationsWindowManager::primarySortFieldChanged);
    CONNECT(m_CommsWindowManager.data(),
            &Utils::CommunicationsWindowManager::handleCallAddedToDisableMinimize, this,
            &MainWindow::onHandleCallAddedToDisableMinimize);
    CONNECT(m_CommsWindowManager->getTabbedCommunicationsModel(),
            &Models::TabbedCommunicationsModel::hasSessionsChanged, this,
            &MainWindow::onHasSessionsChanged);
}

// The communication tabs widen the window by their previous width (at most
// to the screen's) and take it back when the last tab goes; the window
// returns to where it was when the screen is still the same.
void MainWindow::onHasSessionsChanged(bool hasSessions)
{
    if (isFullscreen())
        return;
    const QScreen *screen = this->screen();
    if (hasSessions) {
        m_PositionBeforeTabs = position();
        m_ScreenBeforeTabs = screen;
        QWindow::setMaximumSize(maximumSize());
        setHasCommunicationTabs(true);
        const int width = m_LeftAreaWidth + m_CommunicationAreaWidth + 1;
        const QSize grown(screen ? qMin(width, screen->availableGeometry().width()) : width,
                          height());
        resize(grown);
        ensureWindowFitsScreen(grown);
        return;
    }
    setHasCommunicationTabs(false);
    resize(m_LeftAreaWidth, height());
    QWindow::setMaximumSize(maximumSize());
    if (screen && screen == m_ScreenBeforeTabs)
        setPosition(m_PositionBeforeTabs);
}

bool MainWindow::hasCommunicationTabs() const
{
    return m_HasCommunicationTabs;
}

void MainWindow::setHasCommunicationTabs(bool hasTabs)
{
    if (hasTabs == m_HasCommunicationTabs)
        return;
    m_HasCommunicationTabs = hasTabs;
    emit hasCommunicationTabsChanged(hasTabs);
}

// One handler per web button the configuration enables.
void MainWindow::createWebButtons()
{
    Kelvo::Configuration::Config *config = m_Client.getConfig();
    const QString language = mainWindowSettings().value(SettingKey::InterfaceLanguage).toString();
    for (int index = 0; index < s_WebButtonCount; ++index) {
        if (!isConfigOn(Kelvo::Configuration::Config::getWebButtonEnabledKey(index)))
            continue;
        auto *handler = new Kelvo::Services::WebButtonHandler(m_Session, config, contactsManager(),
                                                              QStringLiteral("en"), index, this);
        handler->setActiveLanguage(language.isEmpty() ? QStringLiteral("en") : language);
        m_WebButtonHandlers[index] = handler;
        auto *helper = new Utils::WebButtonUiHelper(handler, this);
        CONNECT(helper, &Utils::WebButtonUiHelper::nimbraLinkClicked, this,
                &MainWindow::nimbraLinkClicked);
        CONNECT(helper, &Utils::WebButtonUiHelper::openLinkInTab, this,
                &MainWindow::onOpenLinkInTab);
        m_WebButtonUiHelpers[index] = helper;
    }
}

// The active communications and, apart, the active meetings.
void MainWindow::createActiveCommsModels()
{
    m_ActiveCommsModel = new Kelvo::Models::ActiveCommsModel(
        m_Session ? m_Session->commsSessionController() : nullptr, this);
    CONNECT(m_ActiveCommsModel, &Kelvo::Models::ActiveCommsModel::countChanged, this,
            &MainWindow::activeCallsCountChanged);
    m_ActiveCommsFilter = createActiveList(false, m_ActiveProxy);
    m_ActiveSelectionHandler
        = new Utils::ActiveSelectionHandler(m_ActiveProxy, m_ActiveProxy->selectionModel(), this);
    CONNECT(m_ActiveProxy->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::activeCommsSelectionChanged);
    m_ActiveMeetingsFilter = createActiveList(true, m_ActiveMeetingsProxy);
    m_ActiveMeetingsSelectionHandler = new Utils::ActiveSelectionHandler(
        m_ActiveMeetingsProxy, m_ActiveMeetingsProxy->selectionModel(), this);
    CONNECT(m_ActiveMeetingsProxy->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::activeMeetingsSelectionChanged);
    // A call that comes in is made current in both lists.
    for (Utils::ActiveSelectionHandler *handler :
         {m_ActiveSelectionHandler, m_ActiveMeetingsSelectionHandler}) {
        CONNECT(m_ActiveCommsModel, &Kelvo::Models::ActiveCommsModel::selectActiveSession, handler,
                &Utils::ActiveSelectionHandler::activeSelectionSessionLookup);
        CONNECT(this, &MainWindow::selectActiveSession, handler,
                &Utils::ActiveSelectionHandler::activeSelectionSessionLookup);
    }
}

Kelvo::Models::ActiveCommsFilter *
MainWindow::createActiveList(bool meetings, Kelvo::Models::SelectionHandler *&proxy)
{
    auto *filter = new Kelvo::Models::ActiveCommsFilter(!Kelvo::Setting::Settings::isUCaaSVariant(),
                                                        meetings, this);
    filter->setSourceModel(m_ActiveCommsModel);
    filter->sort(0, Qt::DescendingOrder);
    proxy = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::ActiveCommsItem, this);
    proxy->setSourceModel(filter);
    proxy->setSelectionModel(new QItemSelectionModel(proxy, this));
    return filter;
}

// The contact list, and the contacts found by a search under "My Contacts".
void MainWindow::createContactModels()
{
    Kelvo::Contacts::Contacts *contacts = contactsManager();
    m_ContactSearchFilter = new Kelvo::Models::SearchFilter(this);
    m_ContactSearchFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_ContactSearchFilter->setSourceModel(
        contacts ? contacts->getModel(Kelvo::Contacts::Contacts::ContactListKind) : nullptr);
    m_ContactSearchGroups = new Kelvo::Models::SearchGroups(m_Client.getConfig(), this);
    m_ContactsGroup = m_ContactSearchGroups->addSearchModel(m_ContactSearchFilter);
    m_ContactsGroup->setName(getPersonalContactsGroupName());
    m_ContactsSearchSortProxy = createSortProxy(m_ContactSearchGroups);
    m_ContactListSortProxy = createSortProxy(contacts ? contacts->groups() : nullptr);
    m_ContactListProxy = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::ContactItem);
    m_ContactListProxy->setSourceModel(m_ContactListSortProxy);
    m_SearchContactProxy = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::ContactItem);
    m_SearchContactProxy->setSourceModel(m_ContactListSortProxy);
    auto *selection = new QItemSelectionModel(m_ContactListProxy, this);
    m_ContactSelectionHandler
        = new Utils::ContactSelectionHandler(m_ContactListProxy, selection, contacts, this);
    CONNECT(selection, &QItemSelectionModel::selectionChanged, this,
            &MainWindow::contactSelectionChanged);
    m_ContactListProxy->setSelectionModel(selection);
    m_SearchContactProxy->setSelectionModel(selection);
}

Kelvo::Models::ContactGroupSortProxy *MainWindow::createSortProxy(QAbstractItemModel *source)
{
    auto *proxy = new Kelvo::Models::ContactGroupSortProxy(this);
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy->setSourceModel(source);
    proxy->sort(0, Qt::AscendingOrder);
    return proxy;
}

// The enterprise directory's results under "Directory", searching until
// they first arrived.
void MainWindow::createSearchManager()
{
    if (!isConfigOn(ConfigItem::EnterpriseDirectorySearch) || !m_Session)
        return;
    m_SearchManager = new Utils::Search::SearchManager(m_Session, m_ContactSearchGroups,
                                                       m_Session->searchController(), this);
    QAbstractItemModel *directory = m_SearchManager->createEnterpriseSearch();
    if (!directory)
        return;
    m_DirectorySearchGroups = new Kelvo::Models::SearchGroups(m_Client.getConfig(), this);
    m_FullDirGroup = m_DirectorySearchGroups->addSearchModel(directory);
    m_FullDirGroup->setName(tr("Directory"));
    m_FullDirGroup->setSearching(true);
    m_DirectorySortProxy = createSortProxy(m_DirectorySearchGroups);
    m_DirectorySearchSortProxy = createSortProxy(m_DirectorySearchGroups);
    CONNECT(m_SearchManager, &Utils::Search::SearchManager::enterpriseSearching,
            m_FullDirGroup.data(), &Kelvo::Contacts::IGroup::setSearching);
    CONNECT(m_SearchManager, &Utils::Search::SearchManager::enterpriseSearching, this,
            &MainWindow::enterpriseSearchingChanged);
}

void MainWindow::createContactMouseOver()
{
    m_ContactMouseOver = new ContactMouseOver(m_ProvidersFactory, this);
    m_ContactMouseOver->activate();
    m_ContactMouseOver->hide();
}

// Call, chat and voice-mail history.
void MainWindow::createTimeline()
{
    const int voiceMailType = !isConfigOn(ConfigItem::VisualVoiceMail)
        ? Kelvo::Models::Timeline::NoVoiceMail
        : isConfigOn(ConfigItem::VisualVoiceMailServer) ? Kelvo::Models::Timeline::VisualVoiceMail
                                                        : Kelvo::Models::Timeline::AudioVoiceMail;
    m_TimelineModel = new Kelvo::Models::Timeline(m_Session, contactsManager(), voiceMailType,
                                                  isConfigOn(ConfigItem::Chat), this);
    connectMediaAudio();
    CONNECT(this, &MainWindow::fetchCallLogs, m_TimelineModel,
            &Kelvo::Models::Timeline::fetchCallLogs);
    if (isConfigOn(ConfigItem::VisualVoiceMail))
        m_TimelineUiHelper = new Utils::TimelineUiHelper(this);
}

// Voice mails play with the system's output mute and volume, from the
// current ones on.
void MainWindow::connectMediaAudio()
{
    Providers::MediaAudioHelper *audio
        = m_ProvidersFactory ? m_ProvidersFactory->getMediaAudioHelper() : nullptr;
    if (!audio)
        return;
    using Kelvo::Models::Timeline;
    CONNECT(audio, &Providers::MediaAudioHelper::systemMuteChanged, m_TimelineModel,
            &Timeline::mediaMuteChanged);
    CONNECT(audio, &Providers::MediaAudioHelper::systemVolumeChanged, m_TimelineModel,
            &Timeline::mediaVolumeChanged);
    m_TimelineModel->mediaMuteChanged(audio->getSystemMute());
    m_TimelineModel->mediaVolumeChanged(audio->getSystemVolume());
}

// The history starts on the call filter, as its tabs do; offline contacts
// are shown as the user left them.
void MainWindow::createTimelineTabs()
{
    m_TimelineTabsModel = new Models::TimeLineTabsModel(m_Client.getConfig(), this);
    m_TimelineTabsSorted = new QSortFilterProxyModel(this);
    m_TimelineTabsSorted->setSourceModel(m_TimelineTabsModel);
    m_TimelineTabsSorted->setSortRole(Models::TimeLineTabsModel::PositionRole);
    m_TimelineTabsSorted->sort(0, Qt::AscendingOrder);
    restoreTimelineFilter();
    restoreShowOfflineContacts();
    m_TimelineProxy
        = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::TimelineItem, this);
    m_TimelineProxy->setSourceModel(m_TimelineFilter);
    auto *selection = new QItemSelectionModel(m_TimelineProxy, this);
    m_TimelineSelectionHandler
        = new Utils::TimelineSelectionHandler(m_TimelineProxy, selection, this);
    CONNECT(selection, &QItemSelectionModel::selectionChanged, this,
            &MainWindow::timelineSelectionChanged);
    m_TimelineProxy->setSelectionModel(selection);
}

// The tabs start on the call filter: the history filter exists from here on.
void MainWindow::restoreTimelineFilter()
{
    const int filter = m_TimelineTabsModel->getCurrentFilterType();
    if (filter == Kelvo::Models::TimelineFilter::Call
        || filter == Kelvo::Models::TimelineFilter::VoiceMail)
        setTimelineFilter(filter);
}

void MainWindow::restoreShowOfflineContacts()
{
    const Kelvo::Setting::Settings settings(SettingKey::UserType,
                                            Kelvo::Utils::SettingsValueBool::userDataOf(m_Session));
    showOfflineContactsTriggered(settings.value(SettingKey::ShowOfflineContacts, true).toBool());
}

// The left pane's buttons; a start in the directory view shows the
// directory results from the first frame.
void MainWindow::createLeftPane()
{
    m_LeftPaneButtonsModel = new Models::LeftPaneButtonsModel(m_Session, this);
    m_LeftPaneButtonFilter = new Models::LeftPaneButtonFilter(m_Client.getConfig(), this);
    m_LeftPaneButtonFilter->setSourceModel(m_LeftPaneButtonsModel);
    m_LeftPaneButtonFilter->setSortRole(LeftPaneButtonsModel::PositionRole);
    m_LeftPaneButtonFilter->invalidate();
    m_LeftPaneButtonFilter->sort(0, Qt::AscendingOrder);
    if (m_LeftPaneButtonsModel->getLastActiveView() == LeftPaneButtonsModel::DirectoryButton
        && m_DirectorySortProxy)
        m_ContactListProxy->setSourceModel(m_DirectorySortProxy);
}

// Badge counts of the history, when a service that fills it is on.
void MainWindow::createBadgeHandler()
{
    const bool counted = isConfigOn(ConfigItem::PresenceEnabled) || isConfigOn(ConfigItem::Chat)
        || isConfigOn(ConfigItem::AudioCalls) || isConfigOn(ConfigItem::VideoCalls);
    m_BadgeHandler = new Utils::BadgeHandler(counted ? m_TimelineModel : nullptr,
                                             QQmlImageProviderBase::Image, this);
}

// The error banners; one of them follows whether new communications may
// start, others the errors of the directory and Outlook searches.
void MainWindow::createErrorInfoModel()
{
    m_ErrorInfoModel = new Models::ErrorInfoModel(
        m_Session, false, this, m_ProvidersFactory ? m_ProvidersFactory->services() : nullptr);
    CONNECT(m_ErrorInfoModel, &Models::ErrorInfoModel::settingsActivated, this,
            &MainWindow::openSettingsPage);
    if (Utils::SessionStateWatcherEnabler *watcher
        = m_ProvidersFactory ? m_ProvidersFactory->getCallSettingsWatcher() : nullptr)
        CONNECT(watcher, &Utils::SessionStateWatcherEnabler::sessionEnabled, m_ErrorInfoModel,
                &Models::ErrorInfoModel::allowedToStartNewCommsSessionChanged);
    // An automatic update's download: its first progress report starts it, the
    // report of every byte ends it; or it fails. Whether one is under way is a
    // property of the model.
    static const char downloading[] = "updateDownloadUnderWay";
    CONNECT(&m_Client, &Kelvo::Client::downloadInProgress, m_ErrorInfoModel,
            [this](qint64 received, qint64 total) {
                const bool done = total > 0 && received >= total;
                const bool underWay = m_ErrorInfoModel->property(downloading).toBool();
                if (!done && !underWay) {
                    m_ErrorInfoModel->setProperty(downloading, true);
                    m_ErrorInfoModel->automaticUpdateDownloadInProgress();
                    m_ErrorInfoModel->automaticUpdateDownloadTriggered();
                } else if (done) {
                    m_ErrorInfoModel->setProperty(downloading, false);
                    m_ErrorInfoModel->automaticUpdateDownloadComplete();
                }
            });
    CONNECT(&m_Client, &Kelvo::Client::updateDownloadError, m_ErrorInfoModel,
            [this](bool mandatory) {
                m_ErrorInfoModel->setProperty(downloading, false);
                m_ErrorInfoModel->automaticUpdateDownloadFailed(mandatory);
            });
    if (!m_Session)
        return;
    using Kelvo::Controllers::Search::SignalMediator;
    using Models::ErrorInfoModel;
    SignalMediator *searchErrors = m_Session->initSearchErrorSignals();
    CONNECT(searchErrors, &SignalMediator::ldapQueryAuthenticationFailed, m_ErrorInfoModel,
            &ErrorInfoModel::ldapQueryAuthenticationFailed);
    CONNECT(searchErrors, &SignalMediator::ldapQueryAuthenticationFixed, m_ErrorInfoModel,
            &ErrorInfoModel::ldapQueryAuthenticationFixed);
    CONNECT(searchErrors, &SignalMediator::outlookFeatureChanged, m_ErrorInfoModel,
            &ErrorInfoModel::outlookFeatureChanged);
    // The call history's retrieval raises and clears its banner.
    CONNECT(m_TimelineModel, &Kelvo::Models::Timeline::retrievalFailedChanged, m_ErrorInfoModel,
            [this] {
                if (m_TimelineModel->callLogsRetrievalFailed())
                    m_ErrorInfoModel->jaskCallLogsRetrievalFailed(0, QString());
                else
                    m_ErrorInfoModel->jaskCallLogsReceived();
            });
}

// The rooms are fetched again when the chat service moves its room server.
void MainWindow::createChatRooms()
{
    const Kelvo::Controllers::XmppChatController *chat
        = m_Session ? m_Session->xmppChatController() : nullptr;
    if (chat)
        m_ChatRoomsFilter = chat->getChatRoomsFilter();
    createChatRoomActions();
    Kelvo::Sessions::SubSession *xmpp
        = m_Session ? m_Session->getSubSession(Kelvo::Sessions::SubSession::XMPP) : nullptr;
    if (xmpp && isConfigOn(ConfigItem::ProjectRooms))
        CONNECT(xmpp, &Kelvo::Sessions::SubSession::mucServerChanged, this,
                &MainWindow::clearAndFetchRooms);
}

// The executives the user may call for, with the executive selector.
void MainWindow::createExecutivesModel()
{
    Kelvo::Contacts::Contacts *contacts = contactsManager();
    if (!isConfigOn(ConfigItem::Executives) || !contacts)
        return;
    LOG_INFO << "Creating executives model";
    m_ExecutivesModel = contacts->getModel(Kelvo::Contacts::Contacts::ExecutivesKind);
    // A choice the server refused goes back: the selector and "Call As:" follow.
    if (Kelvo::Controllers::ExecutiveHandler *handler = m_Session->getExecutiveHandler())
        CONNECT(handler, &Kelvo::Controllers::ExecutiveHandler::executiveCallContactChanged, this,
                &MainWindow::executiveCallContactChanged);
}

// The call buttons of the dialpad: the status-bar provider's calls.
void MainWindow::createDialpadButtons()
{
    m_DialpadButtonsModel = new Models::DialpadButtonsModel(this);
    m_DialpadButtonsModel->setSourceModel(m_StatusBarActionsProvider);
    m_DialpadButtonsModel->sort(0, Qt::AscendingOrder);
}

// The chat history's last synchronisation, and the advanced presence
// dialog the presence menu opens.
void MainWindow::connectImSyncAndPresence()
{
    if (Kelvo::Communications::ImSyncHandler *imSync
        = m_Session ? m_Session->getImSyncHandler() : nullptr)
        CONNECT(imSync, &Kelvo::Communications::ImSyncHandler::fetchTimestampChanged, this,
                &MainWindow::chatHistoryLastUpdatedChanged);
    if (Utils::PresenceHelper *presence
        = m_ProvidersFactory ? m_ProvidersFactory->getPresenceHelper() : nullptr)
        CONNECT(presence, &Utils::PresenceHelper::openAdvancedPresenceDialog, this,
                &MainWindow::onOpenAdvancedPresenceDialog);
}

// What the selected rows offer, and the default actions of the selection.
void MainWindow::createActionSources()
{
    m_ActiveCommsSource = new Kelvo::Actions::ActiveCommsSourceComposite({}, this);
    m_ContactSource = new Kelvo::Actions::ContactSourceComposite({}, this);
    createStatusBarActionProvider();
    if (Kelvo::Contacts::Contacts *contacts = contactsManager()) {
        m_DialSource = contacts->createContact(-1);
        m_DialSource->setAdHoc(true);
    }
    createTestCallProvider();
}

void MainWindow::createStatusBarActionProvider()
{
    if (!m_ProvidersFactory)
        return;
    using Kelvo::Actions::Action;
    m_StatusBarActionsProvider = m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    m_StatusBarActionsProvider->setAcceptedActions(
        {Action::Chat, Action::Call, Action::JaskCall, Action::VideoCall, Action::VCardContact,
         Action::EditContact, Action::ShowContactUrl, Action::JoinRoom},
        true);
    m_StatusBarActionsProvider->setActionSource(m_ContactSource);
    CONNECT(m_StatusBarActionsProvider, &Kelvo::Actions::Provider::actionTriggered, this,
            &MainWindow::commActionTriggered);
    // The selected active communication's own call: it answers a ringing call.
    m_ActiveCommsActionsProvider = m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    m_ActiveCommsActionsProvider->setAcceptedActions({Action::Call}, true);
    m_ActiveCommsActionsProvider->setActionSource(m_ActiveCommsSource);
}

// The application's menu actions that act on this window; an action the
// provider does not have is skipped.
void MainWindow::connectMenuActions(bool xmppEnabled)
{
    if (!m_MenuActionProvider)
        return;
    using Providers::MenuActionId;
    using Utils::Settings::SettingsPageType;
    const auto connectAction
        = [this](MenuActionId::Value id, auto slot, Qt::ConnectionType type = Qt::AutoConnection) {
              if (QAction *action = m_MenuActionProvider->getAction(id))
                  CONNECT(action, &QAction::triggered, this, slot, type);
          };
    connectAction(
        MenuActionId::ActionSettingsIncomingCalls,
        [this] { emit openSettingsPage(SettingsPageType::IncomingCalls); }, Qt::QueuedConnection);
    connectAction(
        MenuActionId::ActionSettingsOutgoingCalls,
        [this] { emit openSettingsPage(SettingsPageType::OutgoingCalls); }, Qt::QueuedConnection);
    connectAction(MenuActionId::ActionAlwaysOnTop,
                  [this](bool checked) { setAlwaysOnTop(checked); });
    connectAction(MenuActionId::ActionContactSortByFirstName,
                  [this] { contactSortByFirstNameTriggered(); });
    connectAction(MenuActionId::ActionContactSortByLastName,
                  [this] { contactSortByLastNameTriggered(); });
    if (xmppEnabled) {
        connectAction(MenuActionId::ActionContactShowOfflineContacts,
                      [this](bool checked) { showOfflineContactsTriggered(checked); });
        if (m_ProvidersFactory)
            connectAction(MenuActionId::ActionContactShowProfilePhotos, [this](bool checked) {
                if (m_ProvidersFactory)
                    m_ProvidersFactory->showProfilePhotosTriggered(checked);
            });
    }
    connectAction(MenuActionId::ActionTestCall, [this] { testCallTriggered(); });
    connectAction(MenuActionId::ActionCallCenterQueues, [this] { openCallCenterQueuesSettings(); });
    if (m_Session && m_Session->myroomController()) {
        connectAction(MenuActionId::ActionNewMyRoomInvitation,
                      [this] { onNewMyRoomInvitationTriggered(); });
        connectAction(MenuActionId::ActionEmailGuestInvitation, [this] { emailGuestLink(); });
        connectAction(MenuActionId::ActionCopyGuestInvitation, [this] { copyGuestLink(); });
        connectAction(MenuActionId::ActionCopyMeetingLink, [this] { copyMeetingLink(); });
        connectAction(MenuActionId::ActionEmailMeetingLink, [this] { emailMeetingLink(); });
        if (m_Session->guestHandler())
            connectAction(MenuActionId::ActionResetGuestLink, [this] { resetGuestLink(); });
    }
}

// The context menus of the window's lists.
void MainWindow::createMenuHandler(bool alwaysOnTop)
{
    m_MenuHandler = new Utils::MenuHandler(
        m_Session, m_ProvidersFactory, m_MenuActionProvider, m_Client.getConfig(),
        m_ActiveCommsSource, m_ContactSource, m_ChatRoomActions, m_CommsWindowManager, this);
    m_MenuHandler->setActionChecked(Providers::MenuActionId::ActionAlwaysOnTop, alwaysOnTop);
    connectMenuHandler();
    setTextFieldActionsHandler(m_MenuHandler->getTextFieldActionsHandler());
}

void MainWindow::connectMenuHandler()
{
    using Utils::MenuHandler;
    CONNECT(m_MenuHandler, &MenuHandler::aboutToOpenMenu, this, &Window::aboutToOpenMenu);
    CONNECT(m_MenuHandler, &MenuHandler::openMenu, this, &Window::openMenu);
    CONNECT(m_MenuHandler, &MenuHandler::commActionTriggered, this,
            &MainWindow::commActionTriggered);
    CONNECT(m_MenuHandler, &MenuHandler::startMyRoom, this, &MainWindow::emitStartMyRoom);
    CONNECT(m_MenuHandler, &MenuHandler::changeAvatarTriggered, this, &MainWindow::changeAvatar);
    CONNECT(m_MenuHandler, &MenuHandler::clearAvatarTriggered, this, &MainWindow::clearAvatar);
    CONNECT(m_MenuHandler, &MenuHandler::newChatTriggered, this, &MainWindow::openNewTab);
    CONNECT(m_MenuHandler, &MenuHandler::newContactTriggered, this,
            &MainWindow::onNewContactTriggered);
    CONNECT(m_MenuHandler, &MenuHandler::addGroupTriggered, this, &MainWindow::onNewGroupTriggered);
    CONNECT(m_MenuHandler, &MenuHandler::addContactsToGroup, this,
            &MainWindow::addContactsToGroupTriggered);
    CONNECT(m_MenuHandler, &MenuHandler::removeContactsFromGroup, this,
            &MainWindow::removeContactsFromGroupTriggered);
    CONNECT(m_MenuHandler, &MenuHandler::removeContactsTriggered, this,
            &MainWindow::removeContactsTriggered);
    CONNECT(m_MenuHandler, &MenuHandler::clearMissedCallsAndVoiceMails, m_TimelineModel,
            &Kelvo::Models::Timeline::clearMissedCallsAndVoiceMails);
    CONNECT(m_MenuHandler, &MenuHandler::clearMissedChats, m_TimelineModel,
            &Kelvo::Models::Timeline::clearMissedChatItems);
    CONNECT(m_MenuHandler, &MenuHandler::clearMissedCalls, m_TimelineModel,
            &Kelvo::Models::Timeline::clearMissedCalls);
    CONNECT(m_MenuHandler, &MenuHandler::clearUnreadVoiceMails, m_TimelineModel,
            &Kelvo::Models::Timeline::clearUnreadVoiceMails);
    CONNECT(m_MenuHandler, &MenuHandler::deleteVoiceMails, this, &MainWindow::deleteVoiceMails);
}

// The main window's menu bar, pruned by the server configuration.
void MainWindow::createMenuBar()
{
    Utils::MenuBarLayout layout(Utils::MenuBar::WindowContext::EMainWindow);
    Utils::MenuBarLayoutFilter::filterLayout(m_Client.getConfig(), layout);
    m_MenuBarHandler = new Utils::MenuBarHandler(layout, m_MenuHandler, this);
    m_MenuBarHandler->createActions();
    setContextProperty(QStringLiteral("menuBarHandler"), m_MenuBarHandler);
}

// The web portal exists only when the server configures it; it is shown
// as the user last left it.
void MainWindow::createPlexaUrlLoader()
{
    if (!isConfigOn(ConfigItem::Plexa))
        return;
    const Kelvo::Configuration::Config *config = m_Client.getConfig();
    m_PlexaUrlLoader = new Utils::PlexaUrlLoader(config->value(ConfigItem::PlexaUrl).toString(),
                                                 true, m_Session, this);
    m_PlexaUrlLoader->reload();
    if (mainWindowSettings().value(SettingKey::PlexaShown, true).toBool())
        setPlexaEnabled(true);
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

// A maximised window is restored first, so the stored size is the normal one.
void MainWindow::storeGeometry()
{
    if (isMaximized())
        showNormal();
    Kelvo::Setting::Settings settings = mainWindowSettings();
    settings.setValue(SettingKey::MainWindowX, x());
    settings.setValue(SettingKey::MainWindowY, y());
    settings.setValue(SettingKey::MainWindowWidth, m_LeftAreaWidth);
    settings.setValue(SettingKey::MainWindowLeftWidth, m_CommunicationAreaWidth);
    settings.setValue(SettingKey::MainWindowHeight, height());
}

// What the QML of the window reaches by name; parts the configuration
// leaves out are null.
void MainWindow::setContextProperties()
{
    Providers::Factory *factory = m_ProvidersFactory;
    const struct
    {
        const char *name;
        QObject *object;
    } properties[] = {
        {"activeModel", m_ActiveProxy},
        {"activeSelectionHandler", m_ActiveSelectionHandler},
        {"activeMeetingsModel", m_ActiveMeetingsProxy},
        {"activeMeetingsSelectionHandler", m_ActiveMeetingsSelectionHandler},
        {"mainWindowContactModel", m_ContactListProxy},
        {"mainWindowSelectionHandler", m_ContactSelectionHandler},
        {"searchContactModel", m_SearchContactProxy},
        {"actionsProvider", m_StatusBarActionsProvider},
        {"timelineSelectionHandler", m_TimelineSelectionHandler},
        {"timelineModel", m_TimelineModel},
        {"proxyTimelineModel", m_TimelineProxy},
        {"badgeHandler", m_BadgeHandler},
        {"errorInfoModel", m_ErrorInfoModel},
        {"chatRoomsFilter", m_ChatRoomsFilter},
        {"menuHandler", m_MenuHandler},
        {"profilePictureHelper", factory ? factory->getProfilePictureHelper() : nullptr},
        {"mediaAudioHelper", factory ? factory->getMediaAudioHelper() : nullptr},
        {"guestHelper", nullptr},
        {"commsDragDropHandler",
         new Utils::CommunicationsDragDropHandler(
             m_Session, isConfigOn(ConfigItem::CallTransfer),
             factory ? factory->getCommunicationSessionUiHelper() : nullptr, this)},
        {"presenceHelper", factory ? factory->getPresenceHelper() : nullptr},
        {"focusHelper", new FocusHelper(this)},
    };
    for (const auto &property : properties)
        setContextProperty(QString::fromLatin1(property.name), property.object);
    addImageProvider(Utils::BadgeHandler::providerId, m_BadgeHandler);
}

bool MainWindow::activate()
{
    setContextProperties();
    const Kelvo::Setting::Settings settings = mainWindowSettings();
    const int x = settings.value(SettingKey::MainWindowX, 0).toInt();
    const int y = settings.value(SettingKey::MainWindowY, 0).toInt();
    const int width = settings.value(SettingKey::MainWindowWidth, kDefaultLeftAreaWidth).toInt();
    const int height = settings.value(SettingKey::MainWindowHeight, getMinimumHeight()).toInt();
    // The window starts without communication tabs: its width is the left area's.
    setLeftAreaWidth(width);
    setCommunicationAreaWidth(
        settings.value(SettingKey::MainWindowLeftWidth, kDefaultCommunicationAreaWidth).toInt());

    const bool loaded = loadQML(QString::fromLatin1(s_QmlSource), false);
    bool followed = false;
    if (QQuickItem *view = activeViewItem()) {
        m_ActiveView = view->state();
        m_ActiveViewChanged = QDateTime::currentDateTimeUtc();
        if (loaded)
            followed
                = CONNECT(view, &QQuickItem::stateChanged, this, &MainWindow::activeViewChanged);
    }
    // A portal restored as the first view was chosen while the window loaded,
    // before its changes were followed: its content loads now.
    if (m_ActiveView == QLatin1String(s_PlexaView))
        loadWebContent();

    const QSize size = QSize(width, height).boundedTo(maximumSize()).expandedTo(minimumSize());
    LOG_INFO << "x: " << x << ", y: " << y << ", w: " << size.width() << ", h: " << size.height();
    Utils::restoreWindowGeometry(this, QRect(QPoint(x, y), size));
    return loaded && followed;
}

Kelvo::Models::Timeline *MainWindow::getTimeline() const
{
    return m_TimelineModel;
}

Utils::MenuBarHandler *MainWindow::getMenuBarHandler() const
{
    return m_MenuBarHandler;
}

Kelvo::Actions::ContactSourceComposite *MainWindow::getContactActionsSource() const
{
    return m_ContactSource;
}

Utils::CallSettingsToolbarHelper *MainWindow::getCallSettingsToolbarHelper() const
{
    return m_CallSettingsToolbarHelper;
}

QString MainWindow::getPersonalContactsGroupName()
{
    return tr("My Contacts");
}

QString MainWindow::getActiveView() const
{
    return m_ActiveView;
}

// In the settings view the active page's help, otherwise the view's.
QString MainWindow::getHelpContext() const
{
    const Utils::Settings::SettingsPage *page
        = m_SettingsModel ? m_SettingsModel->getActivePage() : nullptr;
    if (m_ActiveView == QLatin1String(s_SettingsView) && page && !page->getHelpContext().isEmpty())
        return page->getHelpContext();
    return m_ActiveView;
}

QObject *MainWindow::getOwnContact() const
{
    CHECK_RETURN_VAL(m_Session, nullptr);
    Kelvo::Contacts::Contacts *contacts = m_Session->contactsManager();
    return contacts ? contacts->ownContact() : nullptr;
}

Kelvo::Models::TimelineFilter::Type MainWindow::getTimelineFilterFlag() const
{
    return m_TimelineFilterFlag;
}

bool MainWindow::isMyRoomReady() const
{
    return m_MyRoomReady;
}

// The contact list shows search results instead of the groups.
bool MainWindow::isSearchView() const
{
    const QAbstractItemModel *source = m_ContactListProxy->sourceModel();
    return source
        && (source == m_ContactsSearchSortProxy || source == m_DirectorySortProxy
            || source == m_DirectorySearchSortProxy);
}

bool MainWindow::isPresenceSearch() const
{
    return m_PresenceSearch;
}

void MainWindow::setPresenceSearch(bool presenceSearch)
{
    if (presenceSearch == m_PresenceSearch)
        return;
    m_PresenceSearch = presenceSearch;
    emit isPresenceSearchChanged();
}

bool MainWindow::isEnterpriseSearching() const
{
    return m_SearchManager && m_SearchManager->isSearching(Kelvo::Contacts::Search::JaskEnterprise);
}

bool MainWindow::hasMyRoom() const
{
    return m_Session && m_Session->myroomController();
}

bool MainWindow::isXmppConnected() const
{
    return m_XmppConnected;
}

// The chat connection of an account with chat and presence was lost and is
// being re-established.
bool MainWindow::hasXmppError() const
{
    const Kelvo::Sessions::SubSession *xmpp
        = m_Session ? m_Session->getSubSession(Kelvo::Sessions::SubSession::XMPP) : nullptr;
    return isConfigOn(ConfigItem::XmppEnabled) && xmpp && xmpp->isStarted()
        && xmpp->getState() == Kelvo::Sessions::SubSession::Reconnecting;
}

bool MainWindow::isRosterReceived() const
{
    if (!isConfigOn(ConfigItem::XmppEnabled) || m_OfflineMode)
        return true;
    return m_XmppConnected && m_Session && m_Session->isXmppRosterReceived();
}

bool MainWindow::isOfflineMode() const
{
    return m_OfflineMode;
}

bool MainWindow::isShowOfflineContacts() const
{
    return m_ShowOfflineContacts;
}

bool MainWindow::hasGroups() const
{
    CHECK_RETURN_VAL(m_Session, false);
    Kelvo::Contacts::Contacts *contacts = m_Session->contactsManager();
    return contacts && contacts->groups() && contacts->groups()->rowCount() > 0;
}

int MainWindow::getMaxWidthExcludingTabs() const
{
    return s_MaxWidthExcludingTabs;
}

int MainWindow::getLeftAreaWidth() const
{
    return m_LeftAreaWidth;
}

void MainWindow::setLeftAreaWidth(int width)
{
    if (width == m_LeftAreaWidth)
        return;
    m_LeftAreaWidth = width;
    emit leftAreaWidthChanged(width);
}

int MainWindow::getCommunicationAreaWidth() const
{
    return m_CommunicationAreaWidth;
}

void MainWindow::setCommunicationAreaWidth(int width)
{
    if (width == m_CommunicationAreaWidth)
        return;
    m_CommunicationAreaWidth = width;
    emit communicationAreaWidthChanged(width);
}

int MainWindow::getExecutiveSelectorHeight() const
{
    return s_ExecutiveSelectorHeight;
}

QAbstractItemModel *MainWindow::getActiveCommsFilter() const
{
    return m_ActiveCommsFilter;
}

QAbstractItemModel *MainWindow::getLeftPaneButtonsSorted() const
{
    return m_LeftPaneButtonFilter;
}

QAbstractItemModel *MainWindow::getLeftPaneButtonsModel() const
{
    return m_LeftPaneButtonsModel;
}

QAbstractItemModel *MainWindow::getTimelineTabsSorted() const
{
    return m_TimelineTabsSorted;
}

QAbstractItemModel *MainWindow::getTimelineTabsModel() const
{
    return m_TimelineTabsModel;
}

QAbstractItemModel *MainWindow::getExecutivesModel() const
{
    return m_ExecutivesModel;
}

QAbstractItemModel *MainWindow::getDialpadButtonsModel() const
{
    return m_DialpadButtonsModel;
}

QAbstractItemModel *MainWindow::getCommunicationsModel() const
{
    return m_CommsWindowManager ? m_CommsWindowManager->getCommunicationsModel() : nullptr;
}

QAbstractItemModel *MainWindow::getTabbedCommunicationsModel() const
{
    return m_CommsWindowManager ? m_CommsWindowManager->getTabbedCommunicationsModel() : nullptr;
}

QObject *MainWindow::getCallSettingsToolbarHelperObject() const
{
    return m_CallSettingsToolbarHelper;
}

QObject *MainWindow::getCommsSessionUiHelper() const
{
    return m_ProvidersFactory ? m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
}

QObject *MainWindow::getConfigXml() const
{
    return m_ProvidersFactory ? m_ProvidersFactory->getConfigXML() : nullptr;
}

QObject *MainWindow::getSettingsModel() const
{
    return m_SettingsModel;
}

QObject *MainWindow::getPlexaUrlLoader() const
{
    return m_PlexaUrlLoader;
}

bool MainWindow::isPlexaEnabled() const
{
    return m_PlexaEnabled;
}

void MainWindow::setPlexaEnabled(bool enabled)
{
    if (enabled == m_PlexaEnabled)
        return;
    m_PlexaEnabled = enabled;
    emit plexaEnabledChanged();
}

bool MainWindow::hasBanner() const
{
    const Providers::ConfigXML *config
        = m_ProvidersFactory ? m_ProvidersFactory->getConfigXML() : nullptr;
    return config && config->bannerUrlLoader();
}

void MainWindow::loadBannerAfterFirstFrame()
{
    if (!hasBanner())
        return;
    auto first = std::make_shared<QMetaObject::Connection>();
    *first = CONNECT(this, &QQuickWindow::frameSwapped, this, [this, first] {
        disconnect(*first);
        QTimer::singleShot(0, this, &MainWindow::loadWebContent);
    });
}

bool MainWindow::isWebContentLoaded() const
{
    return m_WebContentLoaded;
}

// WebEngine starts with the first show of the web portal, or after the
// first frame for a configured banner; never before the window is up.
void MainWindow::loadWebContent()
{
    if (m_PlexaUrlLoader || hasBanner())
        requireWebContent();
}

void MainWindow::requireWebContent()
{
    if (m_WebContentLoaded)
        return;
    m_WebContentLoaded = Utils::WebContentLoader::get() != nullptr;
    if (m_WebContentLoaded)
        emit webContentLoadedChanged();
}

// Always empty: QML appends it to communication titles so that they are
// evaluated again when its signal fires.
QString MainWindow::getFormCommunicationTitleChangeProperty() const
{
    return QString();
}

QDateTime MainWindow::getChatHistoryLastUpdated() const
{
    const Kelvo::Communications::ImSyncHandler *imSync
        = m_Session ? m_Session->getImSyncHandler() : nullptr;
    return imSync ? QDateTime::fromMSecsSinceEpoch(imSync->fetchTimestamp()) : QDateTime();
}

bool MainWindow::isShowNordicPresenceDialog() const
{
    return m_ShowAdvancedPresenceDialog;
}

void MainWindow::setShowNordicPresenceDialog(bool show)
{
    if (show == m_ShowAdvancedPresenceDialog)
        return;
    m_ShowAdvancedPresenceDialog = show;
    emit showNordicPresenceDialogChanged(show);
}

bool MainWindow::needsToMinimize() const
{
    return m_NeedsToMinimize;
}

void MainWindow::setNeedsToMinimize(bool needsToMinimize)
{
    m_NeedsToMinimize = needsToMinimize;
}

// The QML sets the minimum size.
QSize MainWindow::minimumSize() const
{
    return QWindow::minimumSize();
}

// Without communication tabs the window is never wider than its left side;
// with tabs it may take the screen's width.
QSize MainWindow::maximumSize() const
{
    const QAbstractItemModel *tabs = getTabbedCommunicationsModel();
    const bool hasTabs = tabs && tabs->rowCount() > 0;
    const QScreen *screen = this->screen();
    if (isFullscreen() || !screen)
        return QSize(hasTabs ? s_MaxSize : s_MaxWidthExcludingTabs, s_MaxSize);
    const QRect available = screen->availableGeometry();
    return QSize(hasTabs ? available.width() : s_MaxWidthExcludingTabs,
                 available.height() - (frameMargins().top()));
}

bool MainWindow::handleClose()
{
    return false;
}

QObject *MainWindow::getWebButtonHandler(int index) const
{
    return index >= 0 && index < s_WebButtonCount ? m_WebButtonHandlers[index] : nullptr;
}

QObject *MainWindow::getWebButtonUiHelper(int index) const
{
    return index >= 0 && index < s_WebButtonCount ? m_WebButtonUiHelpers[index] : nullptr;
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
    int height = getBannerHeight() + kMinimumContentHeight;
    if (isConfigOn(ConfigItem::Executives))
        height += s_ExecutiveSelectorHeight;
    return height + Utils::SystemMetrics::menuBarLineHeight();
}

// A configured banner is at least 50 high.
int MainWindow::getBannerHeight() const
{
    const Kelvo::Configuration::Config *config = m_Client.getConfig();
    if (!config)
        return kMinimumBannerHeight;
    int configured = kMinimumBannerHeight;
    if (config->value(ConfigItem::PlexaBannerEnabled).toBool())
        configured = config->value(ConfigItem::PlexaBannerHeight).toInt();
    else if (config->value(ConfigItem::BannerEnabled).toBool())
        configured = config->value(ConfigItem::BannerHeight).toInt();
    return qMax(configured, kMinimumBannerHeight);
}

QSize MainWindow::getScreenSize() const
{
    const QScreen *screen = this->screen();
    return screen ? screen->availableSize() : QSize(s_MaxSize, s_MaxSize);
}

QSize MainWindow::getUsableScreenSize() const
{
    const QScreen *screen = this->screen();
    if (!screen)
        return QSize(s_MaxSize, s_MaxSize);
    const QSize available = screen->availableSize();
    return QSize(qRound(available.width() * kUsableScreenShare),
                 qRound(available.height() * kUsableScreenShare));
}

qint64 MainWindow::getCurrentScreen() const
{
    return static_cast<qint64>(reinterpret_cast<quintptr>(screen()));
}

void MainWindow::signOut()
{
    CHECK_RETURN(m_MenuActionProvider);
    if (QAction *action = m_MenuActionProvider->getAction(Providers::MenuActionId::ActionSignOut))
        action->trigger();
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
    switchView(s_ContactsView, LeftPaneButtonsModel::ContactsButton);
}

void MainWindow::showRoomsList()
{
    switchView(s_RoomsView, LeftPaneButtonsModel::RoomsButton);
}

// A history tab or menu row that names a filter type applies it.
void MainWindow::showCallHistory()
{
    switchView(s_CallHistoryView, LeftPaneButtonsModel::CallHistoryButton);
    const QVariant filterType = sender() ? sender()->property("timelineFilterType") : QVariant();
    if (filterType.isValid())
        setTimelineFilter(filterType.toInt());
}

void MainWindow::showChatHistory()
{
    switchView(s_ChatHistoryView, LeftPaneButtonsModel::ChatHistoryButton);
    setTimelineFilter(Kelvo::Models::TimelineFilter::Chat);
    invokeRootFunction("moveFocusToHistoryContainerItem");
}

void MainWindow::showDialpad()
{
    switchView(s_DialpadView, LeftPaneButtonsModel::DialpadButton);
}

void MainWindow::showDialpadWithText(const QString &number)
{
    showDialpad();
    emit dialpadText(number);
    doShowAndActivate(true);
}

void MainWindow::showEnterpriseDirectory()
{
    switchView(s_DirectoryView, LeftPaneButtonsModel::DirectoryButton);
}

void MainWindow::showWebLinks(int index)
{
    switchView(s_WebButtonView, LeftPaneButtonsModel::WebButton, index);
}

void MainWindow::showPlexa()
{
    switchView(s_PlexaView, LeftPaneButtonsModel::PlexaButton);
}

// The settings are no view of the left pane: its last active view stays.
void MainWindow::showSettings()
{
    setActiveView(QString::fromLatin1(s_SettingsView), 0);
}

void MainWindow::switchView(const char *view, int buttonType, int buttonIndex)
{
    setActiveView(QString::fromLatin1(view), buttonIndex);
    setLastActiveView(buttonType, buttonIndex);
}

void MainWindow::setSearchFieldFocused()
{
    showContactList();
    invokeRootFunction("setSearchFieldFocused");
}

void MainWindow::clearSearchField()
{
    invokeRootFunction("clearSearchField");
    emit dialpadText(QString());
}

// There is no emoji picker: the row says so and does nothing.
void MainWindow::showEmojiPicker()
{
    LOG_INFO << "Emoji & Symbols: no emoji picker is available; nothing opens";
}

// The left pane remembers the view and reports the button's screen view.
void MainWindow::setLastActiveView(int buttonType, int buttonIndex)
{
    m_LeftPaneButtonsModel->setLastActiveView(buttonType, buttonIndex);
}

// Leaving the call history with the call filter marks the call logs seen.
void MainWindow::markCallLogsVisited()
{
    m_TimelineModel->setLastCallLogsVisitedTime(QDateTime::currentDateTime());
    m_TimelineModel->clearMissedCalls();
}

void MainWindow::setActiveView(const QString &view, int buttonIndex)
{
    LOG_INFO << "activating view: " << view;
    QQuickItem *item = activeViewItem();
    if (!item)
        return;
    item->setProperty("buttonIndex", buttonIndex);
    item->setState(view);
}

QQuickItem *MainWindow::activeViewItem() const
{
    QQuickItem *root = rootObject();
    return root ? root->findChild<QQuickItem *>(QStringLiteral("activeView")) : nullptr;
}

// The view state lives in QML; whoever changed it, the window follows.
void MainWindow::activeViewChanged(const QString &view)
{
    // The selections belong to the view that is gone: a contact chosen
    // there must not join a history entry chosen next in what the actions
    // act on.
    if (m_ContactListProxy && m_ContactListProxy->selectionModel())
        m_ContactListProxy->selectionModel()->clearSelection();
    if (m_TimelineProxy && m_TimelineProxy->selectionModel())
        m_TimelineProxy->selectionModel()->clearSelection();
    if (m_ContactSource)
        m_ContactSource->reset();
    const QString oldView = m_ActiveView;
    m_ActiveView = view;
    // The card belongs to a row of the view that is gone.
    hideContactMouseOver();
    m_ActiveViewChanged = QDateTime::currentDateTimeUtc();
    LOG_INFO << "active view: " << view << " (was " << oldView << ")";
    if (view != QLatin1String(s_CallHistoryView) && view != QLatin1String(s_ChatHistoryView))
        searchTextChanged(m_SearchText, false);
    if (oldView == QLatin1String(s_CallHistoryView)
        && m_TimelineFilterFlag == Kelvo::Models::TimelineFilter::Call)
        markCallLogsVisited();
    if (view == QLatin1String(s_SettingsView))
        Kelvo::Utils::GoogleAnalyticsHelper::getInstance()->screenviewHit(
            QStringLiteral("settings"), &m_Client);
    if (view == QLatin1String(s_PlexaView))
        loadWebContent();
    // The whole directory is listed when its view first shows, not at sign-in.
    if (view == QLatin1String(s_DirectoryView) && m_SearchManager)
        m_SearchManager->loadEnterpriseDirectory();
    emit selectActiveSession();
    disableAutoMinimize();
}

// Product links come from other processes and from web content: only web
// addresses are opened.
void MainWindow::customPlexaUrlClicked(const QString &url)
{
    const QUrl link(url);
    const QString host = link.host(QUrl::FullyDecoded);
    if (host == QLatin1String("showplexalinks")) {
        invokeRootFunction("activatePlexaView");
        return;
    }
    if (host != QLatin1String("openurl"))
        return;
    const QUrl target(QUrlQuery(link).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded));
    const bool web
        = target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https");
    if (!web || !QDesktopServices::openUrl(target))
        LOG_ERROR << "unable to open url with openurl" << url;
}

void MainWindow::onMessages(int voice, int video)
{
    Q_UNUSED(video)
    if (QQuickItem *root = rootObject())
        root->setProperty("voiceMailMessagesCount", voice);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    invokeRootFunction("windowResized");
    Window::resizeEvent(event);
}

bool MainWindow::invokeRootFunction(const char *name)
{
    QQuickItem *root = rootObject();
    if (!root)
        return false;
    if (QMetaObject::invokeMethod(root, name))
        return true;
    LOG_ERROR << "QMetaObject::invokeMethod( rootObject(), \"" << name << "\" ) failed";
    return false;
}

bool MainWindow::isConfigOn(int item) const
{
    const Kelvo::Configuration::Config *config = m_Client.getConfig();
    return config && config->value(item).toBool();
}

// The history filter the history tabs and views ask for.
// Every ask for the call filter fetches the call logs again; leaving the
// call filter in the call history marks the call logs seen.
void MainWindow::setTimelineFilter(int type)
{
    using Kelvo::Models::TimelineFilter;
    const auto flag = static_cast<TimelineFilter::Type>(type);
    if (flag == TimelineFilter::Call)
        emit fetchCallLogs();
    else if (m_TimelineFilterFlag == TimelineFilter::Call
             && m_ActiveView == QLatin1String(s_CallHistoryView))
        markCallLogsVisited();
    if (flag == m_TimelineFilterFlag && m_TimelineFilter)
        return;
    // Entries the new filter hides leave the proxy without a selection
    // change: let them go first, or the history's menus act on them.
    if (m_TimelineProxy && m_TimelineProxy->selectionModel())
        m_TimelineProxy->selectionModel()->clearSelection();
    m_TimelineFilterFlag = flag;
    emit timelineFilterFlagChanged();
    if (!m_TimelineFilter) {
        m_TimelineFilter = new TimelineFilter(this);
        m_TimelineFilter->setSourceModel(m_TimelineModel);
    }
    m_TimelineFilter->resetFilter(flag);
    if (m_TimelineTabsModel)
        m_TimelineTabsModel->setCurrentFilterType(flag);
}

// Hidden offline contacts leave the groups; the choice is the user's setting.
void MainWindow::showOfflineContactsTriggered(bool checked)
{
    m_ContactListProxy->selectionModel()->clearSelection();
    if (Kelvo::Contacts::Contacts *contacts = contactsManager())
        contacts->groups()->setFilter(checked ? Kelvo::Models::Groups::NoFilter
                                              : Kelvo::Models::Groups::HideOffline);
    Kelvo::Setting::Settings(SettingKey::UserType,
                             Kelvo::Utils::SettingsValueBool::userDataOf(m_Session))
        .setValue(SettingKey::ShowOfflineContacts, checked);
    m_ShowOfflineContacts = checked;
    emit showOfflineContactsChanged();
}

} // namespace QML
