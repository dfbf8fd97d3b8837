#pragma once

#include "libqml/window/window.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/action_data.h>
#include <kelvo/models/timeline_filter.h>

#include <QtCore/QDateTime>
#include <QtCore/QItemSelection>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

#include <array>

class QAbstractItemModel;
class QScreen;
class QItemSelectionModel;
class QSortFilterProxyModel;

namespace Kelvo {
class Client;
namespace Actions {
class ActiveCommsSourceComposite;
class ContactSourceComposite;
class Provider;
} // namespace Actions
namespace Contacts {
class Contacts;
class IContact;
class IGroup;
} // namespace Contacts
namespace Models {
class ActiveCommsFilter;
class ActiveCommsModel;
class ChatRoomsFilter;
class ContactGroupSortProxy;
class SearchFilter;
class SearchGroups;
class SelectionHandler;
class Timeline;
} // namespace Models
namespace Services {
class WebButtonHandler;
}
namespace Sessions {
class SessionManagerBase;
class SubSession;
} // namespace Sessions
namespace Utils {
class SipUriParser;
}
} // namespace Kelvo

namespace Dialogs {
class MessageWindow;
}

namespace Models {
class DialpadButtonsModel;
class ErrorInfoModel;
class LeftPaneButtonFilter;
class LeftPaneButtonsModel;
class RecentNumbersModel;
class TimeLineTabsModel;
} // namespace Models

namespace Providers {
class Factory;
class MenuActionProvider;
} // namespace Providers

namespace Utils {
class ActiveSelectionHandler;
class BadgeHandler;
class CallSettingsToolbarHelper;
class ChatRoomActions;
class CommunicationsWindowManager;
class ContactSelectionHandler;
class MenuBarHandler;
class MenuHandler;
class MyRoomHelper;
class PlexaUrlLoader;
class SelectionHandlerBase;
class TimelineSelectionHandler;
class TimelineUiHelper;
class WebButtonUiHelper;
namespace Menu {
class MenuItem;
}
namespace Search {
class SearchManager;
}
namespace Settings {
class SettingsModel;
}
} // namespace Utils

namespace QML {

class BlfWindow;
class ContactMouseOver;

// The central window of a signed-in session, one per session. The
// application creates it when the session opens, connects its slots, calls
// activate once and shows it; it goes when the session closes. It keeps its
// place and size in the application settings between sessions.
class MainWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject *ownContact READ getOwnContact CONSTANT)
    Q_PROPERTY(Kelvo::Models::TimelineFilter::Type timelinefilterflag READ getTimelineFilterFlag
                   NOTIFY timelineFilterFlagChanged)
    Q_PROPERTY(bool myRoomReady READ isMyRoomReady NOTIFY myRoomReadyChanged)
    Q_PROPERTY(bool isSearchView READ isSearchView NOTIFY isSearchViewChanged)
    Q_PROPERTY(bool isPresenceSearch READ isPresenceSearch WRITE setPresenceSearch NOTIFY
                   isPresenceSearchChanged)
    Q_PROPERTY(
        bool enterpriseSearching READ isEnterpriseSearching NOTIFY enterpriseSearchingChanged)
    Q_PROPERTY(bool hasMyRoom READ hasMyRoom CONSTANT)
    Q_PROPERTY(bool xmppConnected READ isXmppConnected NOTIFY xmppConnectStateChanged)
    Q_PROPERTY(bool xmppError READ hasXmppError NOTIFY xmppConnectStateChanged)
    Q_PROPERTY(bool rosterReceived READ isRosterReceived NOTIFY xmppRosterReceivedChanged)
    Q_PROPERTY(bool offlineMode READ isOfflineMode NOTIFY offlineModeChanged)
    Q_PROPERTY(
        bool showOfflineContacts READ isShowOfflineContacts NOTIFY showOfflineContactsChanged)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY hasGroupsChanged)
    Q_PROPERTY(QString lastDialedNumber READ getLastDialedNumber CONSTANT)
    Q_PROPERTY(QObject *executiveCallContact READ getExecutiveCallContact WRITE
                   setExecutiveCallContact NOTIFY executiveCallContactChanged)
    Q_PROPERTY(int maxWidthExcludingTabs READ getMaxWidthExcludingTabs CONSTANT)
    Q_PROPERTY(
        int leftAreaWidth READ getLeftAreaWidth WRITE setLeftAreaWidth NOTIFY leftAreaWidthChanged)
    Q_PROPERTY(int communicationAreaWidth READ getCommunicationAreaWidth WRITE
                   setCommunicationAreaWidth NOTIFY communicationAreaWidthChanged)
    Q_PROPERTY(int executiveSelectorHeight READ getExecutiveSelectorHeight CONSTANT)
    Q_PROPERTY(QAbstractItemModel *activeCommsFilter READ getActiveCommsFilter CONSTANT)
    Q_PROPERTY(QAbstractItemModel *leftpaneButtonsSorted READ getLeftPaneButtonsSorted CONSTANT)
    Q_PROPERTY(QAbstractItemModel *leftpaneButtonsModel READ getLeftPaneButtonsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *timelinetabsSorted READ getTimelineTabsSorted CONSTANT)
    Q_PROPERTY(QAbstractItemModel *timelinetabsModel READ getTimelineTabsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *executivesModel READ getExecutivesModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *dialpadButtonsModel READ getDialpadButtonsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *communicationsModel READ getCommunicationsModel CONSTANT)
    Q_PROPERTY(
        QAbstractItemModel *tabbedCommunicationsModel READ getTabbedCommunicationsModel CONSTANT)
    Q_PROPERTY(QObject *callSettingsToolbarHelper READ getCallSettingsToolbarHelperObject CONSTANT)
    Q_PROPERTY(QObject *commsSessionUiHelper READ getCommsSessionUiHelper CONSTANT)
    // The communication tabs are shown: set once the window may widen for them.
    Q_PROPERTY(
        bool hasCommunicationTabs READ hasCommunicationTabs NOTIFY hasCommunicationTabsChanged)
    Q_PROPERTY(QObject *configXml READ getConfigXml CONSTANT)
    Q_PROPERTY(QObject *settingsModel READ getSettingsModel CONSTANT)
    Q_PROPERTY(QObject *plexaUrlLoader READ getPlexaUrlLoader CONSTANT)
    Q_PROPERTY(bool plexaEnabled READ isPlexaEnabled NOTIFY plexaEnabledChanged)
    // The web-content library (with WebEngine) is loaded: the web portal's
    // view first showed. Until then the portal's pane is not made.
    Q_PROPERTY(bool webContentLoaded READ isWebContentLoaded NOTIFY webContentLoadedChanged)
    Q_PROPERTY(QString webCachePath READ getWebCachePath CONSTANT)
    Q_PROPERTY(
        QString formCommunicationTitleChangeProperty READ getFormCommunicationTitleChangeProperty
            NOTIFY formCommunicationTitleChangePropertyChanged)
    Q_PROPERTY(QDateTime chatHistoryLastUpdated READ getChatHistoryLastUpdated NOTIFY
                   chatHistoryLastUpdatedChanged)
    Q_PROPERTY(bool showNordicPresenceDialog READ isShowNordicPresenceDialog WRITE
                   setShowNordicPresenceDialog NOTIFY showNordicPresenceDialogChanged)
    Q_PROPERTY(QAbstractItemModel *recentNumbersModel READ getRecentNumbersModel CONSTANT)

public:
    // The largest window side Qt knows (2 to the power 24, minus 1).
    static constexpr int s_MaxSize = 16777215;
    static constexpr int s_MaxWidthExcludingTabs = 486;
    static constexpr int s_ExecutiveSelectorHeight = 20;
    static constexpr int s_WebButtonCount = 4;

    MainWindow(Kelvo::Client &client, Providers::Factory *providersFactory,
               Providers::MenuActionProvider *menuActionProvider,
               Utils::CommunicationsWindowManager *commsWindowManager,
               Utils::Settings::SettingsModel *settingsModel, bool alwaysOnTop);
    ~MainWindow() override;

    // Sets the context, restores the geometry and loads the QML; false when
    // the QML did not load or its "activeView" item cannot be followed.
    bool activate();

    // The test-call number of the pairs (language code, number): the first
    // number for the language, else the first number at all.
    static QString testCallNumberFor(const QList<QPair<QString, QString>> &pairs,
                                     const QString &language);

    // Accessors for the other windows and the menu bar.
    Kelvo::Models::Timeline *getTimeline() const;
    Utils::MenuBarHandler *getMenuBarHandler() const;
    Kelvo::Actions::ContactSourceComposite *getContactActionsSource() const;
    Utils::CallSettingsToolbarHelper *getCallSettingsToolbarHelper() const;
    static QString getPersonalContactsGroupName();
    QString getActiveView() const;
    QString getHelpContext() const override;

    // Properties.
    QObject *getOwnContact() const;
    Kelvo::Models::TimelineFilter::Type getTimelineFilterFlag() const;
    bool isMyRoomReady() const;
    bool isSearchView() const;
    bool isPresenceSearch() const;
    void setPresenceSearch(bool presenceSearch);
    bool isEnterpriseSearching() const;
    bool hasMyRoom() const;
    bool isXmppConnected() const;
    bool hasXmppError() const;
    bool isRosterReceived() const;
    bool isOfflineMode() const;
    bool isShowOfflineContacts() const;
    bool hasGroups() const;
    QString getLastDialedNumber() const;
    QObject *getExecutiveCallContact() const;
    void setExecutiveCallContact(QObject *contact);
    int getMaxWidthExcludingTabs() const;
    int getLeftAreaWidth() const;
    void setLeftAreaWidth(int width);
    int getCommunicationAreaWidth() const;
    void setCommunicationAreaWidth(int width);
    int getExecutiveSelectorHeight() const;
    QAbstractItemModel *getActiveCommsFilter() const;
    QAbstractItemModel *getLeftPaneButtonsSorted() const;
    QAbstractItemModel *getLeftPaneButtonsModel() const;
    QAbstractItemModel *getTimelineTabsSorted() const;
    QAbstractItemModel *getTimelineTabsModel() const;
    QAbstractItemModel *getExecutivesModel() const;
    QAbstractItemModel *getDialpadButtonsModel() const;
    QAbstractItemModel *getCommunicationsModel() const;
    QAbstractItemModel *getTabbedCommunicationsModel() const;
    QObject *getCallSettingsToolbarHelperObject() const;
    QObject *getCommsSessionUiHelper() const;
    bool hasCommunicationTabs() const;
    QObject *getConfigXml() const;
    QObject *getSettingsModel() const;
    QObject *getPlexaUrlLoader() const;
    bool isPlexaEnabled() const;
    void setPlexaEnabled(bool enabled);
    // A web view the user opens (a web button's page) needs the web content.
    Q_INVOKABLE void requireWebContent();
    bool isWebContentLoaded() const;
    QString getWebCachePath() const;
    QString getFormCommunicationTitleChangeProperty() const;
    QDateTime getChatHistoryLastUpdated() const;
    bool isShowNordicPresenceDialog() const;
    void setShowNordicPresenceDialog(bool show);
    QAbstractItemModel *getRecentNumbersModel() const;
    bool needsToMinimize() const;
    void setNeedsToMinimize(bool needsToMinimize);

    QSize minimumSize() const override;
    QSize maximumSize() const override;
    bool handleClose() override;

    Q_INVOKABLE QObject *getWebButtonHandler(int index) const;
    Q_INVOKABLE QObject *getWebButtonUiHelper(int index) const;
    Q_INVOKABLE int getImageWidth(const QString &imagePath) const;
    Q_INVOKABLE int getMinimumHeight() const;
    Q_INVOKABLE int getBannerHeight() const;
    Q_INVOKABLE QSize getScreenSize() const;
    Q_INVOKABLE QSize getUsableScreenSize() const;
    Q_INVOKABLE qint64 getCurrentScreen() const;
    // The Sign Out button of the first view: the application's Sign Out action.
    Q_INVOKABLE void signOut();

    // Selection and search (bodies with the selection and search work).
    Q_INVOKABLE void searchTextChanged(const QString &text, bool clearSelection = false);
    Q_INVOKABLE void triggerDefaultAction(const QString &text, bool setText);
    Q_INVOKABLE void triggerDefaultAction(const QString &text);
    Q_INVOKABLE void triggerDefaultAction();
    Q_INVOKABLE void moveSelection(bool up, bool contact = false, bool timeline = false);
    Q_INVOKABLE void selectFirst(bool contact = false, bool timeline = false);
    Q_INVOKABLE void showContactMouseOver(const QVariant &contact);
    Q_INVOKABLE void hideContactMouseOver();
    Q_INVOKABLE void setDialpadLastDialedNumber(const QString &number);
    Q_INVOKABLE void roomsSelectionChanged(int index);
    // A double-click or Enter on a room's row enters the room.
    Q_INVOKABLE void joinRoom(const QString &roomJid);

    // Window and call behaviour.
    Q_INVOKABLE void handleDefaultAction();
    Q_INVOKABLE void handleChatButtonClicked();
    Q_INVOKABLE void handleAboutToAnswerCall();

    // Contact, history and room commands.
    Q_INVOKABLE void triggerDeleteAction(int key);
    Q_INVOKABLE void handleVoicemailDeleteKeyAction(int key);
    Q_INVOKABLE QString getMyRoomToolTip() const;

signals:
    void nimbraLinkClicked(QString link);
    void timelineFilterFlagChanged();
    void myRoomReadyChanged();
    void enterpriseSearchingChanged();
    void isSearchViewChanged();
    void startMyRoom(QString text);
    void crossLaunchRoom();
    void isPresenceSearchChanged();
    void fetchCallLogs();
    void xmppConnectStateChanged();
    void xmppRosterReceivedChanged();
    void offlineModeChanged();
    void showOfflineContactsChanged();
    void hasGroupsChanged();
    void dialpadText(QString text);
    void checkVoiceMails();
    void primarySortFieldChanged();
    void selectActiveSession();
    void showSessionDebugWindow();
    void executiveCallContactChanged();
    void changeAvatar();
    void formCommunicationTitleChangePropertyChanged();
    void openSettingsPage(int page, int section = -1, int item = -1);
    void leftAreaWidthChanged(int width);
    void communicationAreaWidthChanged(int width);
    void hasCommunicationTabsChanged(bool hasTabs);
    void plexaEnabledChanged();
    void webContentLoadedChanged();
    void showCallDebugInfoWindow();
    void showLMSessionDebugWindow();
    void chatHistoryLastUpdatedChanged();
    void showNordicPresenceDialogChanged(bool show);

public slots:
    void cbSessionClosed();

    // Views.
    void showContactList();
    void showRoomsList();
    void showCallHistory();
    void showChatHistory();
    void showDialpad();
    void showDialpadWithText(const QString &number);
    void showEnterpriseDirectory();
    void showWebLinks(int index);
    void showPlexa();
    void showSettings();
    void setSearchFieldFocused();
    void clearSearchField();
    void showEmojiPicker();
    void activeViewChanged(const QString &view);
    void customPlexaUrlClicked(const QString &url);
    void onMessages(int voice, int video);

    // Window and call behaviour.
    void handleAboutToMakeLyncCall(QString jid, bool &canSucceed);
    void activeCallsCountChanged();
    void disableAutoMinimize();
    void onHasSessionsChanged(bool hasSessions);
    void setHasCommunicationTabs(bool hasTabs);
    void onHandleCallAddedToDisableMinimize(QString jid);
    void handleChatChangedActivityToDisableMinimize(QString jid);
    void windowAlwaysOnTopChanged(bool onTop);
    void windowFullScreenChanged();
    void handleBackgroundActivation();
    bool setAlwaysOnTop(bool onTop = true) override;
    void onShortcutCallTriggered(QString addr, bool &accepted, bool confirmationRequired);
    void onShortcutCallTriggeredDelayed(QString addr);

    // Selection and search.
    void contactSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void activeCommsSelectionChanged(const QItemSelection &selected,
                                     const QItemSelection &deselected);
    void activeMeetingsSelectionChanged(const QItemSelection &selected,
                                        const QItemSelection &deselected);
    void timelineSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void commActionTriggered(const Kelvo::Actions::ActionData &data);
    void searchTextChangedDelayed();
    void setDefaultAction(Kelvo::Actions::Action::Id id);
    void setDefaultCallAction(Kelvo::Actions::Action::Id id);

    // Contact and history commands.
    void removeContactsTriggered();
    void addContactsToGroupTriggered(int groupId);
    void removeContactsFromGroupTriggered(int groupId);
    void contactSortByFirstNameTriggered();
    void contactSortByLastNameTriggered();
    void showOfflineContactsTriggered(bool checked);
    void onFuriganaSelectedChanged();
    void openNewTab();
    void onNewContactTriggered();
    void onNewGroupTriggered();
    void onNewMyRoomInvitationTriggered();
    void onOpenLinkInTab(QString url);
    void showOwnContactCard();
    void clearAvatar();
    void callAsExecutiveMenuTriggered(Utils::Menu::MenuItem *item);
    void onCallContactSynchronized(Kelvo::Contacts::IContact *contact);
    void setTimelineFilter(int type);
    void setFilterForTimelineTab(int index);
    void deleteVoiceMails();
    void deleteVoicemailsConfirmed();
    void deleteVoicemailsFailed();
    void settingVoicemailsReadStatusFailed();

    // Room, presence, busy-lamp-field and test-call commands.
    void clearAndFetchRooms();
    void myRoomReady();
    void emitStartMyRoom();
    void copyMeetingLink();
    void emailMeetingLink();
    void copyGuestLink();
    void emailGuestLink();
    void resetGuestLink();
    void getInvitation();
    void onXmppConnectStateChanged(const Kelvo::Sessions::SubSession *subSession);
    void presenceRulesEnabled();
    void openPresenceRules();
    void openCallCenterQueuesSettings();
    void onOpenAdvancedPresenceDialog();
    void onPresenceOnDemandFeatureEnabled();
    void createBlfWindow(bool blfAvailable);
    void showBlfWindow();
    void testCallTriggered();
    void preferencesChanged();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Construction steps.
    void connectSessionSignals(bool xmppEnabled);
    void createCallSettingsToolbarHelper();
    void connectCommsWindowManager();
    void createWebButtons();
    Kelvo::Contacts::Contacts *contactsManager() const;
    void createActiveCommsModels();
    Kelvo::Models::ActiveCommsFilter *createActiveList(bool meetings,
                                                       Kelvo::Models::SelectionHandler *&proxy);
    Kelvo::Models::ContactGroupSortProxy *createSortProxy(QAbstractItemModel *source);
    void createContactMouseOver();
    void createContactModels();
    void createActionSources();
    void createStatusBarActionProvider();
    void createSearchManager();
    void createTimeline();
    void connectMediaAudio();
    void loadWebContent();
    bool hasBanner() const;
    void loadBannerAfterFirstFrame();
    void createTimelineTabs();
    void restoreTimelineFilter();
    void restoreShowOfflineContacts();
    void createBadgeHandler();
    void createErrorInfoModel();
    void createLeftPane();
    void createChatRooms();
    // The room rows' menu, when the session has an XMPP chat controller.
    void createChatRoomActions();
    void connectMenuActions(bool xmppEnabled);
    void createMenuHandler(bool alwaysOnTop);
    void connectMenuHandler();
    void createMenuBar();
    void createExecutivesModel();
    void createDialpadButtons();
    void createPlexaUrlLoader();
    void addWindowShortcuts();
    void connectImSyncAndPresence();
    void setContextProperties();

    void switchView(const char *view, int buttonType, int buttonIndex = 0);
    void setActiveView(const QString &view, int buttonIndex);
    void setLastActiveView(int buttonType, int buttonIndex);
    void markCallLogsVisited();
    QQuickItem *activeViewItem() const;
    bool invokeRootFunction(const char *name);
    bool isConfigOn(int item) const;
    void storeGeometry();
    QString getTestCallNumber() const;
    void ensureMyRoomHelperExists();
    void placeBlfWindow();

    // Contact, history, room and presence command steps.
    void connectCommandSignals();
    void createTestCallProvider();
    void setContactSortField(const QString &field);
    void invalidateContactSortProxies();
    void invalidateExecutivesModel();
    void openCreationTab(int mode);
    bool questionsOnTop() const;
    QList<Kelvo::Contacts::IContact *> selectedContacts() const;
    void showCallConfirmationDialog(Kelvo::Actions::Action *action);
    void showShortcutCallConfirmation(const QString &address);
    void retranslateGroupNames();
    void hideToBackground();
    bool isMinimizedOrHidden() const;

    // Selection and search steps.
    void setDialSourceNumber(const QString &number);
    void updateActiveCommsSources(QItemSelectionModel *selection, bool meetings,
                                  const QItemSelection &selected, const QItemSelection &deselected);
    QAbstractItemModel *searchResultsModel() const;
    Utils::SelectionHandlerBase *selectionHandlerFor(bool contact, bool timeline) const;

    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Utils::CommunicationsWindowManager> m_CommsWindowManager;
    Kelvo::Client &m_Client;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Providers::MenuActionProvider> m_MenuActionProvider;
    QString m_SearchText;
    QString m_ActiveView;
    QDateTime m_ActiveViewChanged;
    Kelvo::Utils::SipUriParser *m_SipUriParser = nullptr;
    Utils::CallSettingsToolbarHelper *m_CallSettingsToolbarHelper = nullptr;
    std::array<Kelvo::Services::WebButtonHandler *, s_WebButtonCount> m_WebButtonHandlers{};
    std::array<Utils::WebButtonUiHelper *, s_WebButtonCount> m_WebButtonUiHelpers{};
    Kelvo::Models::ActiveCommsModel *m_ActiveCommsModel = nullptr;
    Kelvo::Models::ActiveCommsFilter *m_ActiveCommsFilter = nullptr;
    Kelvo::Models::SelectionHandler *m_ActiveProxy = nullptr;
    Utils::ActiveSelectionHandler *m_ActiveSelectionHandler = nullptr;
    Kelvo::Models::ActiveCommsFilter *m_ActiveMeetingsFilter = nullptr;
    Kelvo::Models::SelectionHandler *m_ActiveMeetingsProxy = nullptr;
    Utils::ActiveSelectionHandler *m_ActiveMeetingsSelectionHandler = nullptr;
    Kelvo::Models::SearchFilter *m_ContactSearchFilter = nullptr;
    Kelvo::Models::SearchGroups *m_ContactSearchGroups = nullptr;
    QSharedPointer<Kelvo::Contacts::IGroup> m_ContactsGroup;
    Kelvo::Models::ContactGroupSortProxy *m_ContactsSearchSortProxy = nullptr;
    Kelvo::Models::ContactGroupSortProxy *m_ContactListSortProxy = nullptr;
    Kelvo::Models::SelectionHandler *m_ContactListProxy = nullptr;
    Kelvo::Models::SelectionHandler *m_SearchContactProxy = nullptr;
    Utils::ContactSelectionHandler *m_ContactSelectionHandler = nullptr;
    Utils::Search::SearchManager *m_SearchManager = nullptr;
    Kelvo::Models::SearchGroups *m_DirectorySearchGroups = nullptr;
    QSharedPointer<Kelvo::Contacts::IGroup> m_FullDirGroup;
    Kelvo::Models::ContactGroupSortProxy *m_DirectorySortProxy = nullptr;
    Kelvo::Models::ContactGroupSortProxy *m_DirectorySearchSortProxy = nullptr;
    Kelvo::Actions::ActiveCommsSourceComposite *m_ActiveCommsSource = nullptr;
    Kelvo::Actions::Provider *m_ActiveCommsActionsProvider = nullptr;
    Kelvo::Actions::ContactSourceComposite *m_ContactSource = nullptr;
    Kelvo::Actions::Provider *m_StatusBarActionsProvider = nullptr;
    // The user's kind of call (the dialing service) for a contact's own gesture.
    Kelvo::Actions::Action::Id m_DefaultCallAction = Kelvo::Actions::Action::Call;
    Kelvo::Contacts::IContact *m_DialSource = nullptr;
    Kelvo::Contacts::IContact *m_TestCallSource = nullptr;
    Kelvo::Actions::Provider *m_TestCallActionsProvider = nullptr;
    QPointer<ContactMouseOver> m_ContactMouseOver;
    Kelvo::Models::Timeline *m_TimelineModel = nullptr;
    Kelvo::Models::TimelineFilter *m_TimelineFilter = nullptr;
    Kelvo::Models::TimelineFilter::Type m_TimelineFilterFlag = Kelvo::Models::TimelineFilter::Chat;
    Utils::TimelineUiHelper *m_TimelineUiHelper = nullptr;
    Models::TimeLineTabsModel *m_TimelineTabsModel = nullptr;
    QSortFilterProxyModel *m_TimelineTabsSorted = nullptr;
    Kelvo::Models::SelectionHandler *m_TimelineProxy = nullptr;
    Utils::TimelineSelectionHandler *m_TimelineSelectionHandler = nullptr;
    Utils::BadgeHandler *m_BadgeHandler = nullptr;
    Models::ErrorInfoModel *m_ErrorInfoModel = nullptr;
    Models::LeftPaneButtonsModel *m_LeftPaneButtonsModel = nullptr;
    Models::LeftPaneButtonFilter *m_LeftPaneButtonFilter = nullptr;
    QPointer<Kelvo::Models::ChatRoomsFilter> m_ChatRoomsFilter;
    Utils::ChatRoomActions *m_ChatRoomActions = nullptr;
    Utils::MenuHandler *m_MenuHandler = nullptr;
    Utils::MenuBarHandler *m_MenuBarHandler = nullptr;
    QPointer<QAbstractItemModel> m_ExecutivesModel;
    Models::DialpadButtonsModel *m_DialpadButtonsModel = nullptr;
    QTimer m_SearchTextChangedDelay{this};
    Utils::PlexaUrlLoader *m_PlexaUrlLoader = nullptr;
    QPointer<Utils::Settings::SettingsModel> m_SettingsModel;
    QPointer<BlfWindow> m_BlfWindow;
    QPointer<Utils::MyRoomHelper> m_MyRoomHelper;
    Models::RecentNumbersModel *m_RecentNumbersModel = nullptr;
    QPointer<Dialogs::MessageWindow> m_CallConfirmationDialog;
    bool m_NeedsToMinimize = false;
    bool m_NeedsToGoToBackground = false;
    QString m_JidToMinimize;
    bool m_MyRoomReady = false;
    bool m_XmppConnected = false;
    bool m_OfflineMode = false;
    bool m_ShowOfflineContacts = false;
    bool m_PresenceSearch = false;
    bool m_PlexaEnabled = false;
    bool m_WebContentLoaded = false;
    bool m_ShowAdvancedPresenceDialog = false;
    int m_LeftAreaWidth = 0;
    int m_CommunicationAreaWidth = 0;
    bool m_HasCommunicationTabs = false;
    QPoint m_PositionBeforeTabs;
    QPointer<const QScreen> m_ScreenBeforeTabs;
};

} // namespace QML
