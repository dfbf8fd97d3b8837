/*
 * Declares the central window as QML and the rest of the application see it: properties and
 * invokables for the QML, slots and accessors for menus, dialogs and session code. Properties come
 * in two sorts. Constant ones are mostly plain members filled once at the end of the constructor,
 * and the changing ones ask a backend through a getter and name a signal that tells QML to read
 * again. The window must be constructed, then activated, and only then used through its views.
 * State lives mainly in the backends, and the members here are links to it or copies.
 */
#pragma once

#include "libqml/window/window.h"
#include "mainwindow_backends.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/action_data.h>
#include <kelvo/models/timeline_filter.h>

#include <QtCore/QDateTime>
#include <QtCore/QItemSelection>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include <memory>

class QAbstractItemModel;

namespace Kelvo {
class Client;
namespace Actions {
class ContactSourceComposite;
}
namespace Contacts {
class IContact;
}
namespace Models {
class Timeline;
}
namespace Sessions {
class SubSession;
}
} // namespace Kelvo

namespace Providers {
class DefaultCallActionProvider;
class Factory;
class MenuActionProvider;
} // namespace Providers

namespace Utils {
class CallSettingsToolbarHelper;
class CommunicationsWindowManager;
class MenuBarHandler;
namespace Menu {
class MenuItem;
}
namespace Settings {
class SettingsModel;
}
} // namespace Utils

namespace QML {

// Declared but not defined here, so that files including this header do not depend on the
// services' own headers. The destructor therefore has to stay in the source file, where the type
// is complete and the unique_ptr can delete it.
struct MainWindowServices;

// The central window of a signed-in session, one per session. The
// application creates it when the session opens, connects its slots, calls
// activate once and shows it; it goes when the session closes. It keeps its
// place and size in the application settings between sessions.
// The window is a face: each view's work is done by a backend of its own
// (contacts, history, rooms, dialpad, search, selection, portal ...), which
// its assembly builds and connects; its QML reaches their lists through one
// typed context object.
class MainWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject *ownContact MEMBER m_OwnContact CONSTANT)
    Q_PROPERTY(Kelvo::Models::TimelineFilter::Type timelinefilterflag READ getTimelineFilterFlag
                   NOTIFY timelineFilterFlagChanged)
    Q_PROPERTY(bool myRoomReady READ isMyRoomReady NOTIFY myRoomReadyChanged)
    Q_PROPERTY(bool isSearchView READ isSearchView NOTIFY isSearchViewChanged)
    Q_PROPERTY(bool isPresenceSearch READ isPresenceSearch WRITE setPresenceSearch NOTIFY
                   isPresenceSearchChanged)
    Q_PROPERTY(
        bool enterpriseSearching READ isEnterpriseSearching NOTIFY enterpriseSearchingChanged)
    Q_PROPERTY(bool hasMyRoom MEMBER m_HasMyRoom CONSTANT)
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
    Q_PROPERTY(int maxWidthExcludingTabs MEMBER m_MaxWidthExcludingTabs CONSTANT)
    Q_PROPERTY(
        int leftAreaWidth READ getLeftAreaWidth WRITE setLeftAreaWidth NOTIFY leftAreaWidthChanged)
    Q_PROPERTY(int communicationAreaWidth READ getCommunicationAreaWidth WRITE
                   setCommunicationAreaWidth NOTIFY communicationAreaWidthChanged)
    Q_PROPERTY(int executiveSelectorHeight MEMBER m_ExecutiveSelectorHeight CONSTANT)
    Q_PROPERTY(QAbstractItemModel *activeCommsFilter MEMBER m_ActiveCommsFilter CONSTANT)
    Q_PROPERTY(QAbstractItemModel *leftpaneButtonsSorted MEMBER m_LeftPaneButtonsSorted CONSTANT)
    Q_PROPERTY(QAbstractItemModel *leftpaneButtonsModel MEMBER m_LeftPaneButtonsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *timelinetabsSorted MEMBER m_TimelineTabsSorted CONSTANT)
    Q_PROPERTY(QAbstractItemModel *timelinetabsModel MEMBER m_TimelineTabsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *executivesModel MEMBER m_ExecutivesModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *dialpadButtonsModel MEMBER m_DialpadButtonsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *communicationsModel MEMBER m_CommunicationsModel CONSTANT)
    Q_PROPERTY(
        QAbstractItemModel *tabbedCommunicationsModel READ getTabbedCommunicationsModel CONSTANT)
    Q_PROPERTY(QObject *callSettingsToolbarHelper MEMBER m_CallSettingsToolbarHelper CONSTANT)
    Q_PROPERTY(QObject *commsSessionUiHelper MEMBER m_CommsSessionUiHelper CONSTANT)
    Q_PROPERTY(QObject *configXml MEMBER m_ConfigXml CONSTANT)
    Q_PROPERTY(QObject *settingsModel READ getSettingsModel CONSTANT)
    Q_PROPERTY(QObject *plexaUrlLoader MEMBER m_PlexaUrlLoader CONSTANT)
    Q_PROPERTY(bool plexaEnabled READ isPlexaEnabled NOTIFY plexaEnabledChanged)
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
    // The factory and the communications window manager may be null, which leaves the properties
    // taken from them null. The default call provider is only handed to the assembly and not kept
    // by the window itself. The object is not ready for display after this: activate has still to
    // load the QML.
    MainWindow(Kelvo::Client &client, Providers::Factory *providersFactory,
               Providers::MenuActionProvider *menuActionProvider,
               Utils::CommunicationsWindowManager *commsWindowManager,
               Utils::Settings::SettingsModel *settingsModel, bool alwaysOnTop,
               const Providers::DefaultCallActionProvider *defaultCallProvider = nullptr);
    ~MainWindow() override;

    // Sets the context, restores the geometry and loads the QML; false when
    // the QML did not load or its "activeView" item cannot be followed.
    bool activate();

    // Accessors for the other windows and the menu bar.
    Kelvo::Models::Timeline *getTimeline() const;
    // The typed accessors in this group hand out objects that the backends hold. Callers do not
    // own them and should not keep them beyond the life of the window.
    Utils::MenuBarHandler *getMenuBarHandler() const;
    Kelvo::Actions::ContactSourceComposite *getContactActionsSource() const;
    Utils::CallSettingsToolbarHelper *getCallSettingsToolbarHelper() const;
    // Static, so the name can be had without a window, for instance before a session has opened
    // one.
    static QString getPersonalContactsGroupName();
    QString getActiveView() const;
    QString getHelpContext() const override;

    // Properties.
    Kelvo::Models::TimelineFilter::Type getTimelineFilterFlag() const;
    bool isMyRoomReady() const;
    bool isSearchView() const;
    bool isPresenceSearch() const;
    // Also the WRITE side of the isPresenceSearch property, so an assignment in QML ends up here.
    void setPresenceSearch(bool presenceSearch);
    bool isEnterpriseSearching() const;
    bool isXmppConnected() const;
    bool hasXmppError() const;
    bool isRosterReceived() const;
    bool isOfflineMode() const;
    bool isShowOfflineContacts() const;
    bool hasGroups() const;
    QString getLastDialedNumber() const;
    QObject *getExecutiveCallContact() const;
    // Takes a plain QObject because QML assigns to it through the property. Menus use
    // callAsExecutiveMenuTriggered instead, which starts from an id.
    void setExecutiveCallContact(QObject *contact);
    int getLeftAreaWidth() const;
    // QML writes the width here when the areas change, and the layout backend keeps it. The value
    // read back comes from that backend, not from a member of the window.
    void setLeftAreaWidth(int width);
    int getCommunicationAreaWidth() const;
    void setCommunicationAreaWidth(int width);
    // Although its property is constant, this is a real getter: the model is fetched from the
    // manager at each read, and null means that there is no manager.
    QAbstractItemModel *getTabbedCommunicationsModel() const;
    QObject *getSettingsModel() const;
    bool isPlexaEnabled() const;
    // The plexaEnabled property has no WRITE part and this is neither a slot nor invokable, so QML
    // can only read the state while C++ code switches it.
    void setPlexaEnabled(bool enabled);
    QString getWebCachePath() const;
    QString getFormCommunicationTitleChangeProperty() const;
    QDateTime getChatHistoryLastUpdated() const;
    bool isShowNordicPresenceDialog() const;
    void setShowNordicPresenceDialog(bool show);
    QAbstractItemModel *getRecentNumbersModel() const;
    bool needsToMinimize() const;
    // No property stands behind this pair, so QML does not see the flag; it is for C++ code that
    // minimizes the window around a call.
    void setNeedsToMinimize(bool needsToMinimize);

    QSize minimumSize() const override;
    QSize maximumSize() const override;
    // Always answers false, so a request to close does not end the window's life; cbSessionClosed
    // does that.
    bool handleClose() override;

    Q_INVOKABLE QObject *getWebButtonHandler(int index) const;
    Q_INVOKABLE QObject *getWebButtonUiHelper(int index) const;
    Q_INVOKABLE int getImageWidth(const QString &imagePath) const;
    Q_INVOKABLE int getMinimumHeight() const;
    Q_INVOKABLE int getBannerHeight() const;
    Q_INVOKABLE QSize getScreenSize() const;
    Q_INVOKABLE QSize getUsableScreenSize() const;
    // An identity for the screen and not an index: two results can be compared with each other,
    // but no order or count can be read from them.
    Q_INVOKABLE qint64 getCurrentScreen() const;

    // Selection and search (bodies with the selection and search work).
    Q_INVOKABLE void searchTextChanged(const QString &text, bool clearSelection = false);
    // Three overloads rather than default arguments, because the short forms do not agree on
    // setText: with a text alone it is true, with no argument it is false.
    Q_INVOKABLE void triggerDefaultAction(const QString &text, bool setText);
    Q_INVOKABLE void triggerDefaultAction(const QString &text);
    Q_INVOKABLE void triggerDefaultAction();
    // Leaving out the last two arguments means false for both, so moveSelection(true) is
    // moveSelection(true, false, false).
    Q_INVOKABLE void moveSelection(bool up, bool contact = false, bool timeline = false);
    Q_INVOKABLE void selectFirst(bool contact = false, bool timeline = false);
    Q_INVOKABLE void showContactMouseOver(const QVariant &contact);
    Q_INVOKABLE void hideContactMouseOver();
    Q_INVOKABLE void setDialpadLastDialedNumber(const QString &number);
    Q_INVOKABLE void roomsSelectionChanged(int index);

    // Window and call behaviour.
    Q_INVOKABLE void handleDefaultAction();
    Q_INVOKABLE void handleChatButtonClicked();
    Q_INVOKABLE void handleAboutToAnswerCall();

    // Contact, history and room commands.
    Q_INVOKABLE void triggerDeleteAction(int key);
    Q_INVOKABLE void handleVoicemailDeleteKeyAction(int key);
    Q_INVOKABLE QString getMyRoomToolTip() const;

signals:
    // The window's own methods emit four of these signals: dialpadText, selectActiveSession,
    // startMyRoom and formCommunicationTitleChangePropertyChanged. Signals are public functions in
    // Qt, so code that holds the window can raise the others; renaming one means looking beyond
    // this class.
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
    // Sent with a number by showDialpadWithText and without text by clearSearchField, so a
    // listener must treat an empty text as a request to empty the dialpad.
    void dialpadText(QString text);
    void checkVoiceMails();
    void primarySortFieldChanged();
    void selectActiveSession();
    void showSessionDebugWindow();
    void executiveCallContactChanged();
    void changeAvatar();
    void formCommunicationTitleChangePropertyChanged();
    // Section and item can be left out, and the listener then receives -1 for them:
    // openSettingsPage(2) arrives as 2, -1, -1.
    void openSettingsPage(int page, int section = -1, int item = -1);
    void leftAreaWidthChanged(int width);
    void communicationAreaWidthChanged(int width);
    void plexaEnabledChanged();
    void showCallDebugInfoWindow();
    void showLMSessionDebugWindow();
    void chatHistoryLastUpdatedChanged();
    void showNordicPresenceDialogChanged(bool show);

public slots:
    void cbSessionClosed();

    // Views.
    void showContactList();
    void showRoomsList();
    // Looks at the property "timelineFilterType" of the object whose signal called it, so a menu
    // row can choose the filter without a slot of its own.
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
    void onHandleCallAddedToDisableMinimize(QString jid);
    void handleChatChangedActivityToDisableMinimize(QString jid);
    void windowAlwaysOnTopChanged(bool onTop);
    void windowFullScreenChanged();
    void handleBackgroundActivation();
    // Called without an argument it switches the mode on. Default arguments follow the type the
    // call is made through, so a call through a Window pointer uses the default declared there.
    // The result is false when the base class refuses.
    bool setAlwaysOnTop(bool onTop = true) override;
    // The result goes back through accepted, which works only with a direct connection.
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
    // Takes an int and not the filter type, because the value can also come out of a QVariant that
    // a sender carries.
    void setTimelineFilter(int type);
    void setFilterForTimelineTab(int index);
    void deleteVoiceMails();
    // Meant to be connected to the signal of a message window: it finds the voicemails to delete
    // through its sender.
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
    // Both handlers can be called before the constructor has finished, so they test the backend
    // they need before using it.
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Called once, as the last step of the constructor. It must come after the backends are built
    // and before activate, since QML is not told of changes to constant properties.
    void takeConstantValues();

    // Owned by the window and declared before m_Backends. Members are destroyed in reverse order,
    // so the services outlast the set of backends.
    std::unique_ptr<MainWindowServices> m_Services;
    // Not owned. The guarded pointer turns null when the model is deleted, and getSettingsModel
    // and getHelpContext then work with null instead of a dangling address.
    QPointer<Utils::Settings::SettingsModel> m_SettingsModel;
    // Held by value, with pointers that are set while the constructor runs. Most methods use them
    // without a test and rely on a finished constructor; only code that can run earlier checks
    // first.
    MainWindowBackends m_Backends;
    // The values of the constant properties, taken from the backends once they are made.
    QObject *m_OwnContact = nullptr;
    bool m_HasMyRoom = false;
    int m_MaxWidthExcludingTabs = 0;
    int m_ExecutiveSelectorHeight = 0;
    // This and the pointers below are borrowed: the window deletes none of them through these
    // members, which exist so that the constant properties have something to read.
    QAbstractItemModel *m_ActiveCommsFilter = nullptr;
    QAbstractItemModel *m_LeftPaneButtonsSorted = nullptr;
    QAbstractItemModel *m_LeftPaneButtonsModel = nullptr;
    QAbstractItemModel *m_TimelineTabsSorted = nullptr;
    QAbstractItemModel *m_TimelineTabsModel = nullptr;
    QAbstractItemModel *m_ExecutivesModel = nullptr;
    QAbstractItemModel *m_DialpadButtonsModel = nullptr;
    QAbstractItemModel *m_CommunicationsModel = nullptr;
    // The same object that getCallSettingsToolbarHelper returns with its full type; here it is a
    // QObject, which is the type the property has.
    QObject *m_CallSettingsToolbarHelper = nullptr;
    // This and m_ConfigXml come from the factory and stay null without one, so QML has to allow
    // for null.
    QObject *m_CommsSessionUiHelper = nullptr;
    QObject *m_ConfigXml = nullptr;
    QObject *m_PlexaUrlLoader = nullptr;
};

} // namespace QML
