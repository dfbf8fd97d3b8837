/*
 * Runs the client's main window: it restores and saves the geometry, derives size limits from
 * configuration and screen, and passes commands and counts to the QML root. The constructor takes
 * the current session and adds shortcuts; activate must follow, since requests to the QML have no
 * effect until the root item exists. A view change is requested on a QML item and comes back
 * through its stateChanged signal, which updates the stored view. Closing hides the window, while
 * the end of the session deletes it, and the destructor saves the geometry.
 */
#include "main_window.h"

#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/checked_connect.h"
#include "Utils/functor.h"
#include "Utils/system_metrics.h"
#include "Utils/window_manager.h"
#include "application_identity.h"

#include <kelvo/client.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/models/groups.h>
#include <kelvo/setting/settings.h>
#include <quor/checks.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QAction>

namespace QML {

namespace {

using Kelvo::Setting::SettingKey;
using Utils::KeyboardShortcuts;

const char s_QmlSource[] = "qrc:/windows/MainWindow/MainWindow.qml";
const char s_ContactsView[] = "contactsView";

constexpr int kMinimumContentHeight = 515;
constexpr int kMinimumBannerHeight = 50;
constexpr int kDefaultLeftAreaWidth = 288;
constexpr int kDefaultCommunicationAreaWidth = 603;
constexpr double kUsableScreenShare = 0.8;

// Configuration items this window reads.
enum ConfigItem {
    // These numbers are the keys handed to Config::value, so they cannot be renumbered freely.
    BannerEnabled = 405,
    BannerHeight = 407,
    PlexaBannerEnabled = 449,
    PlexaBannerHeight = 452,
    ExecutivesEnabled = 470
};

// storeGeometry and activate both get their settings here, so what one writes the other reads from
// the same scope.
Kelvo::Setting::Settings mainWindowSettings()
{
    return Kelvo::Setting::Settings(SettingKey::ApplicationType);
}

} // namespace

// The session is read from the client at construction and used by getOwnContact and hasGroups, so
// the window belongs to that session. With no session the contact signals are not connected.
MainWindow::MainWindow(Kelvo::Client &client, Providers::Factory *providersFactory,
                       Providers::MenuActionProvider *menuActionProvider,
                       Utils::CommunicationsWindowManager *commsWindowManager,
                       Utils::Settings::SettingsModel *settingsModel, bool alwaysOnTop)
    : Window(alwaysOnTop, false, true, nullptr)
    , m_Client(client)
    , m_ProvidersFactory(providersFactory)
    , m_MenuActionProvider(menuActionProvider)
    , m_Session(client.currentSession())
    , m_SettingsModel(settingsModel)
{
    // The communications models come into the window with its communication
    // views; until then the manager is not needed here.
    Q_UNUSED(commsWindowManager)
    setTitle(QString::fromLatin1(Identity::ApplicationName));
    // The contacts arrive after the session opened: the own contact and the
    // groups are known from then on.
    if (Kelvo::Contacts::Contacts *contacts = m_Session ? m_Session->contactsManager() : nullptr) {
        // The getters look the data up on each call and store nothing; these signals are what
        // makes QML bindings read them again.
        CONNECT(contacts, &Kelvo::Contacts::Contacts::loaded, this, &MainWindow::ownContactChanged);
        CONNECT(contacts, &Kelvo::Contacts::Contacts::loaded, this, &MainWindow::hasGroupsChanged);
    }
    addWindowShortcuts();
}

MainWindow::~MainWindow()
{
    // Done in the destructor body because the base window still exists here, so x(), y() and
    // height() can be read.
    storeGeometry();
}

void MainWindow::addWindowShortcuts()
{
    // Each row ties a key sequence to the signal it raises. Two sequences share one signal and
    // differ only in the log line, which tells them apart; a null log line means nothing is
    // logged.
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
        // The two pointers are copied for the lambda, which outlives both the loop variable and
        // the local table. The text itself is a string literal and lasts as long as the program.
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
    // Mind the keys: MainWindowWidth holds the left area's width and MainWindowLeftWidth the
    // communication area's. activate reads them back the same way, so a change on one side needs
    // the same change on the other, or the two widths swap at the next start.
    settings.setValue(SettingKey::MainWindowWidth, m_LeftAreaWidth);
    settings.setValue(SettingKey::MainWindowLeftWidth, m_CommunicationAreaWidth);
    settings.setValue(SettingKey::MainWindowHeight, height());
}

bool MainWindow::activate()
{
    const Kelvo::Setting::Settings settings = mainWindowSettings();
    const int x = settings.value(SettingKey::MainWindowX, 0).toInt();
    const int y = settings.value(SettingKey::MainWindowY, 0).toInt();
    const int width = settings.value(SettingKey::MainWindowWidth, kDefaultLeftAreaWidth).toInt();
    // With no stored height the window opens at its minimum, which depends on the configured
    // banner and the executive selector.
    const int height = settings.value(SettingKey::MainWindowHeight, getMinimumHeight()).toInt();
    // The window starts without communication tabs: its width is the left area's.
    setLeftAreaWidth(width);
    setCommunicationAreaWidth(
        settings.value(SettingKey::MainWindowLeftWidth, kDefaultCommunicationAreaWidth).toInt());

    // Loaded after both widths are set, so the first QML bindings already read the restored
    // values.
    const bool loaded = loadQML(QString::fromLatin1(s_QmlSource), false);
    bool followed = false;
    if (QQuickItem *view = activeViewItem()) {
        // The initial state is copied by hand because it was set before the connection below
        // exists and raises no signal for it.
        m_ActiveView = view->state();
        m_ActiveViewChanged = QDateTime::currentDateTimeUtc();
        if (loaded)
            followed
                = CONNECT(view, &QQuickItem::stateChanged, this, &MainWindow::activeViewChanged);
    }

    // Computed after loading because minimumSize returns what the QML has set. The minimum is
    // applied last and wins a conflict: with a maximum height of 600 and a minimum of 650, a
    // stored 900 becomes 600 and then 650.
    const QSize size = QSize(width, height).boundedTo(maximumSize()).expandedTo(minimumSize());
    LOG_INFO << "x: " << x << ", y: " << y << ", w: " << size.width() << ", h: " << size.height();
    Utils::restoreWindowGeometry(this, QRect(QPoint(x, y), size));
    // True only if the QML loaded, the view item was found and its state signal was connected.
    return loaded && followed;
}

QObject *MainWindow::getOwnContact() const
{
    // A missing session and a missing contacts manager both give null, so callers must expect no
    // contact.
    CHECK_RETURN_VAL(m_Session, nullptr);
    Kelvo::Contacts::Contacts *contacts = m_Session->contactsManager();
    return contacts ? contacts->ownContact() : nullptr;
}

bool MainWindow::isMyRoomReady() const
{
    return m_MyRoomReady;
}

bool MainWindow::hasGroups() const
{
    CHECK_RETURN_VAL(m_Session, false);
    Kelvo::Contacts::Contacts *contacts = m_Session->contactsManager();
    // Counts top-level rows only; a session whose groups are not there yet reads as having none.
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
    // An unchanged width emits nothing, so QML that writes back the value it was just told does
    // not start a loop.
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

QObject *MainWindow::getSettingsModel() const
{
    return m_SettingsModel;
}

QString MainWindow::getActiveView() const
{
    return m_ActiveView;
}

// The QML sets the minimum size.
QSize MainWindow::minimumSize() const
{
    // The class must be named: a plain minimumSize() would call this override again without end.
    return QWindow::minimumSize();
}

// Without communication tabs the window is never wider than its left side.
QSize MainWindow::maximumSize() const
{
    const QScreen *screen = this->screen();
    if (isFullscreen() || !screen)
        return QSize(s_MaxWidthExcludingTabs, s_MaxSize);
    // The available area has to hold the frame too, while the size returned is that of the
    // content, so the top frame is taken off: 1040 available with a 30 high title bar leaves 1010.
    return QSize(s_MaxWidthExcludingTabs,
                 screen->availableGeometry().height() - (frameMargins().top()));
}

bool MainWindow::deleteOnClose() const
{
    // A closed window is only hidden and can be shown again; cbSessionClosed is what deletes it.
    return false;
}

int MainWindow::getMinimumHeight() const
{
    // Adds up the parts that must always fit. With the smallest banner that is 50 + 515 = 565,
    // plus the executive selector if configured, plus one menu bar line.
    int height = getBannerHeight() + kMinimumContentHeight;
    if (isConfigOn(ExecutivesEnabled))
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
    // The Plexa banner is looked at first, and the plain one counts only when that is off. The
    // final qMax covers small or missing heights: an enabled banner with height 0 gives 50, one
    // with 120 keeps 120.
    if (config->value(PlexaBannerEnabled).toBool())
        configured = config->value(PlexaBannerHeight).toInt();
    else if (config->value(BannerEnabled).toBool())
        configured = config->value(BannerHeight).toInt();
    return qMax(configured, kMinimumBannerHeight);
}

QSize MainWindow::getScreenSize() const
{
    const QScreen *screen = this->screen();
    // Without a screen the largest size stands in, so callers see no limit instead of an empty
    // size.
    return screen ? screen->availableSize() : QSize(s_MaxSize, s_MaxSize);
}

QSize MainWindow::getUsableScreenSize() const
{
    const QScreen *screen = this->screen();
    if (!screen)
        return QSize(s_MaxSize, s_MaxSize);
    const QSize available = screen->availableSize();
    // Each side is scaled on its own and rounded: 1920 x 1040 gives 1536 x 832.
    return QSize(qRound(available.width() * kUsableScreenShare),
                 qRound(available.height() * kUsableScreenShare));
}

qint64 MainWindow::getCurrentScreen() const
{
    // The address of the screen object serves as an id: it tells one screen from another and is 0
    // without a screen. It is no index and means nothing in another run, so it must not be stored.
    return static_cast<qint64>(reinterpret_cast<quintptr>(screen()));
}

void MainWindow::signOut()
{
    // Goes through the menu's own action, so signing out from the window and from the menu take
    // the same path.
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
    setActiveView(QString::fromLatin1(s_ContactsView), 0);
}

void MainWindow::setActiveView(const QString &view, int buttonIndex)
{
    LOG_INFO << "activating view: " << view;
    QQuickItem *item = activeViewItem();
    if (!item)
        return;
    // The index is set before the state, so handlers that react to the state change already see
    // the new button. The stored view is not touched here; activeViewChanged updates it when the
    // item reports its state.
    item->setProperty("buttonIndex", buttonIndex);
    item->setState(view);
}

QQuickItem *MainWindow::activeViewItem() const
{
    QQuickItem *root = rootObject();
    // Found by object name at any depth, so the QML must keep an item with this objectName. The
    // result is null until the QML is loaded.
    return root ? root->findChild<QQuickItem *>(QStringLiteral("activeView")) : nullptr;
}

void MainWindow::activeViewChanged(const QString &view)
{
    // Repeating the current view leaves the timestamp alone, so it marks when that view was
    // entered.
    if (view == m_ActiveView)
        return;
    LOG_INFO << "active view: " << view << " (was " << m_ActiveView << ")";
    m_ActiveView = view;
    m_ActiveViewChanged = QDateTime::currentDateTimeUtc();
}

// Product links come from other processes and from web content: only web
// addresses are opened.
void MainWindow::customPlexaUrlClicked(const QString &url)
{
    const QUrl link(url);
    // The host part of the link is the command: one opens the Plexa view, the other opens an
    // address, and the rest are ignored. QUrl turns hosts into lower case, so comparing with
    // lower-case names is enough.
    const QString host = link.host(QUrl::FullyDecoded);
    if (host == QLatin1String("showplexalinks")) {
        invokeRootFunction("activatePlexaView");
        return;
    }
    if (host != QLatin1String("openurl"))
        return;
    // The address travels percent-encoded in the url parameter, so its own & and = do not end the
    // parameter early; it is decoded here before parsing.
    const QUrl target(QUrlQuery(link).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded));
    // QUrl also gives schemes in lower case, so HTTPS passes. A missing parameter or another
    // scheme such as file is not opened and ends in the error log below.
    const bool web
        = target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https");
    if (!web || !QDesktopServices::openUrl(target))
        LOG_ERROR << "unable to open url with openurl" << url;
}

void MainWindow::onMessages(int voice, int video)
{
    // Only the voice count reaches the QML. Without a root item the count is dropped, not kept for
    // later.
    Q_UNUSED(video)
    if (QQuickItem *root = rootObject())
        root->setProperty("voiceMailMessagesCount", voice);
}

void MainWindow::myRoomReady()
{
    // Set before the signal, because receivers read isMyRoomReady again when it arrives.
    m_MyRoomReady = true;
    emit myRoomReadyChanged();
}

// The test-call number and the web-button languages follow the
// preferences; this window has neither yet.
void MainWindow::preferencesChanged()
{
    LOG_DEBUG << "preferences changed: no test call or web buttons to update";
}

void MainWindow::onFuriganaSelectedChanged()
{
    LOG_INFO << "furigana choice changed: no directory search to update in this window yet";
}

void MainWindow::createBlfWindow(bool blfAvailable)
{
    LOG_INFO << "blfAvailable: " << blfAvailable;
    if (blfAvailable)
        LOG_ERROR << "the busy-lamp-field window is not available in this build";
}

// The default action belongs to the status-bar actions provider, which the
// window gets with its contact list.
void MainWindow::setDefaultCallAction(int id)
{
    LOG_INFO << "default call action: " << id << " (no status-bar provider yet)";
}

void MainWindow::handleAboutToMakeLyncCall(QString jid, bool &canSucceed)
{
    // Once true the flag stays true: if one call finds the window minimized and the next finds it
    // open, it is still set. The address, in contrast, is replaced each time.
    m_NeedsToMinimize = m_NeedsToMinimize || windowState() == Qt::WindowMinimized;
    m_JidToMinimize = jid;
    canSucceed = true;
    LOG_INFO << "Needs to minimize: " << m_NeedsToMinimize;
}

// Only callable characters are kept from an address that is no SIP address.
// Dialling needs the window's dial source, which comes with the contact list:
// until then nothing is dialled.
void MainWindow::onShortcutCallTriggered(QString addr, bool &accepted, bool confirmationRequired)
{
    Q_UNUSED(confirmationRequired)
    accepted = true;
    QString callable = addr;
    // Drops spaces, brackets, dashes and letters: "+1 (555) 010-20" becomes "+155501020". A SIP
    // address is left whole, since its letters matter.
    if (!callable.startsWith(QLatin1String("sip:")))
        callable.remove(QRegularExpression(QStringLiteral("[^0-9+*#,]")));
    // Text without a callable character, such as "front desk", is empty by now. The shortcut still
    // counts as accepted, as that was set before this check.
    if (callable.isEmpty()) {
        LOG_INFO << "Not callable address: " << addr;
        return;
    }
    LOG_ERROR << "shortcutCallTriggered to address: " << callable
              << ": no dial source in this window, nothing dialled";
}

void MainWindow::getInvitation()
{
    LOG_ERROR << "guest invitations need the My Room helper, which this build does not have";
}

// Closing only hides the window; the session decides when it goes.
bool MainWindow::event(QEvent *event)
{
    // Hiding comes first, so the window is out of sight before the base class handles the same
    // event.
    if (event->type() == QEvent::Close)
        hide();
    return Window::event(event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    // Resizes can arrive before the QML is loaded; the call then does nothing. The QML function
    // runs before the base class has handled the resize.
    invokeRootFunction("windowResized");
    Window::resizeEvent(event);
}

void MainWindow::invokeRootFunction(const char *name)
{
    QQuickItem *root = rootObject();
    // The function is looked up by name at run time and takes no arguments, so renaming it in the
    // QML shows up only as this error. A missing root item is no error and stays silent.
    if (root && !QMetaObject::invokeMethod(root, name))
        LOG_ERROR << "QMetaObject::invokeMethod( rootObject(), \"" << name << "\" ) failed";
}

bool MainWindow::isConfigOn(int item) const
{
    const Kelvo::Configuration::Config *config = m_Client.getConfig();
    // With no configuration, or no value for the item, the option counts as off.
    return config && config->value(item).toBool();
}

} // namespace QML
