#include "mainwindow.h"

#include "Dialogs/message_window.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/menu_action_id.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Services/client_services.h"
#include "Utils/call_settings_toolbar_helper.h"
#include "Utils/checked_connect.h"
#include "Utils/menu_handler.h"
#include "Utils/window_manager.h"

#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/client.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/models/active_comms_model.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/phone_number_parser.h>
#include <quor/checks.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QPushButton>

using Kelvo::Configuration::ConfigItem;

namespace QML {

// The main window's window operations: auto-minimise, background activation,
// always on top, the global dial shortcut and the default actions.
namespace {

using Kelvo::Actions::Action;

// Configuration item: the account has chat (XMPP).
// Names in confirmation titles are cut to this many characters.
constexpr int kMaxNameLength = 30;
const QLatin1String s_SipScheme("sip:");

bool isCallAction(Action::Id id)
{
    return id == Action::Call || id == Action::VideoCall || id == Action::JaskCall;
}

// A number keeps only what a dial string holds; a SIP address stays as it is.
QString dialableAddress(const QString &address)
{
    QString callable = Kelvo::Utils::PhoneNumberParser::getCallableAddress(address);
    if (!callable.startsWith(s_SipScheme))
        callable.remove(QRegularExpression(QStringLiteral("[^0-9+*#,]")));
    return callable;
}

QString shortenedName(const QString &name)
{
    return name.size() > kMaxNameLength ? name.left(kMaxNameLength) + QStringLiteral("...") : name;
}

// The contact the provider acts on: its source, or the first contact of
// its source composite.
Kelvo::Contacts::IContact *contactOf(const Kelvo::Actions::Provider *provider)
{
    Kelvo::Actions::Source *source = provider->getActionSource();
    if (auto *contact = qobject_cast<Kelvo::Contacts::IContact *>(source))
        return contact;
    const auto *composite = qobject_cast<Kelvo::Actions::SourceComposite *>(source);
    if (!composite)
        return nullptr;
    for (QObject *part : composite->getSources()) {
        if (auto *contact = qobject_cast<Kelvo::Contacts::IContact *>(part))
            return contact;
    }
    return nullptr;
}

// Whether a file of the taskbar's pinned shortcuts names this program.
bool isPinnedToTaskbar()
{
    const QString folder = QDir::homePath()
        + QStringLiteral("/AppData/Roaming/Microsoft/Internet Explorer/Quick Launch/User "
                         "Pinned/TaskBar");
    if (!QDir(folder).exists())
        return false;
    QByteArray needle = QCoreApplication::arguments().value(0).toLatin1();
    if (needle.isEmpty())
        return false;
    needle[0] = QChar::toUpper(uint(uchar(needle.at(0))));
    QDirIterator files(folder, QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            return true;
    }
    return false;
}

} // namespace

void MainWindow::handleDefaultAction()
{
    CHECK_RETURN(m_StatusBarActionsProvider);
    const Kelvo::Configuration::Config *config = m_Client.getConfig();
    const bool xmppEnabled = m_Session && config && config->value(ConfigItem::XmppEnabled).toBool();
    if (!Kelvo::Setting::Settings::isUCaaSVariant() || !xmppEnabled) {
        // A contact's or an entry's own gesture places the user's kind of call
        // (the dialing service) where it can; else the provider's default.
        Action *call = m_StatusBarActionsProvider->getActionById(m_DefaultCallAction);
        if (call && call->isEnabled())
            call->trigger();
        else
            m_StatusBarActionsProvider->triggerDefaultAction();
        return;
    }
    Action *action = m_StatusBarActionsProvider->getDefaultAction();
    if (!action)
        return;
    // A contact without chat takes calls only: the user confirms the call.
    if (action->getId() == Action::Call || action->getId() == Action::VideoCall)
        showCallConfirmationDialog(action);
    else
        action->trigger();
}

void MainWindow::showCallConfirmationDialog(Kelvo::Actions::Action *action)
{
    delete m_CallConfirmationDialog;
    Kelvo::Contacts::IContact *contact = contactOf(m_StatusBarActionsProvider);
    if (!contact)
        return;
    QString name = contact->getDisplayName();
    if (name.isEmpty())
        name = contact->getSortingName();
    auto *dialog = Dialogs::MessageWindow::asynch_question(
        tr("Call (%1)").arg(shortenedName(name)),
        tr("This user is configured to accept calls only."), false, QDialogButtonBox::Cancel);
    dialog->setFocusOnButton(QDialogButtonBox::Cancel);
    dialog->addButton(tr("Call Now"), QDialogButtonBox::AcceptRole, false);
    m_CallConfirmationDialog = dialog;
    CONNECT(dialog, &Dialogs::MessageWindow::messageAccepted, action,
            qOverload<>(&Kelvo::Actions::Action::trigger));
    CONNECT(action, &Kelvo::Actions::Action::enabledChanged, dialog, &QObject::deleteLater);
    CONNECT(action, &QObject::destroyed, dialog, &QObject::deleteLater);
}

// The call helper of the communications window manager comes with the call
// windows; until then the chat button has nothing to accept.
void MainWindow::handleChatButtonClicked()
{
    LOG_WARNING << "Chat button: the communications window manager has no call helper";
}

bool MainWindow::isMinimizedOrHidden() const
{
    return windowStates().testFlag(Qt::WindowMinimized) || !isVisible();
}

void MainWindow::handleAboutToAnswerCall()
{
    if (!m_Session || !m_Session->isSfbWindowingModelEnabled())
        return;
    if (isMinimizedOrHidden())
        m_NeedsToGoToBackground = true;
    LOG_INFO << "Needs to go to background: " << m_NeedsToGoToBackground;
}

void MainWindow::handleAboutToMakeLyncCall(QString jid, bool &canSucceed)
{
    if (m_Session && m_Session->isSfbWindowingModelEnabled()) {
        m_NeedsToGoToBackground = m_NeedsToGoToBackground || isMinimizedOrHidden();
        LOG_INFO << "Needs to go to background: " << m_NeedsToGoToBackground;
        const Utils::ClientServices *services
            = m_ProvidersFactory ? m_ProvidersFactory->services() : nullptr;
        if (const Providers::DefaultCallActionProvider *provider
            = services ? services->defaultCallProvider() : nullptr)
            canSucceed = provider->isSelectedActionEnabled();
        if (!canSucceed) {
            LOG_INFO << "Default call action NOT enabled.";
            doShowAndActivate(true);
        }
        return;
    }
    m_NeedsToMinimize = m_NeedsToMinimize || windowStates().testFlag(Qt::WindowMinimized);
    m_JidToMinimize = jid;
    canSucceed = true;
    LOG_INFO << "Needs to minimize: " << m_NeedsToMinimize;
}

// The last active communication is over: the window goes back where it was.
void MainWindow::activeCallsCountChanged()
{
    if (!m_NeedsToMinimize && !m_NeedsToGoToBackground)
        return;
    if (sender() != m_ActiveCommsModel || m_ActiveCommsModel->rowCount() > 0)
        return;
    if (m_NeedsToGoToBackground) {
        LOG_INFO << "Go to background after actions.";
        m_NeedsToGoToBackground = false;
        if (Kelvo::Controllers::CommsSessionController *controller
            = m_Session ? m_Session->commsSessionController() : nullptr)
            controller->closeAllSessions();
        LOG_INFO << (close() ? "Closed window after calls" : "Failed to close window after calls");
        return;
    }
    LOG_INFO << "Minimize after actions.";
    disableAutoMinimize();
    showMinimized();
}

void MainWindow::disableAutoMinimize()
{
    if (m_Session && m_Session->isSfbWindowingModelEnabled())
        return;
    LOG_INFO << "Disabling auto minimize";
    m_NeedsToMinimize = false;
    m_JidToMinimize.clear();
}

void MainWindow::onHandleCallAddedToDisableMinimize(QString jid)
{
    if (jid == m_JidToMinimize)
        setNeedsToMinimize(false);
}

void MainWindow::handleChatChangedActivityToDisableMinimize(QString jid)
{
    if (jid != m_JidToMinimize)
        disableAutoMinimize();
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
    const bool applied = Window::setAlwaysOnTop(onTop);
    if (!applied)
        return false;
    Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
        .setValue(Kelvo::Setting::SettingKey::AlwaysOnTop, onTop);
    if (m_MenuHandler)
        m_MenuHandler->setActionChecked(Providers::MenuActionId::ActionAlwaysOnTop, onTop);
    return true;
}

// Closing never destroys the window (handleClose answers false): it goes out
// of sight, and the session decides when it goes.
bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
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
        hideToBackground();
        break;
    default:
        break;
    }
    return Window::event(event);
}

// A program pinned to the taskbar stays there as a minimised window.
void MainWindow::hideToBackground()
{
    if (isPinnedToTaskbar())
        showMinimized();
    else
        hide();
}

void MainWindow::retranslateGroupNames()
{
    if (m_ContactsGroup)
        m_ContactsGroup->setName(getPersonalContactsGroupName());
    if (m_FullDirGroup)
        m_FullDirGroup->setName(tr("Directory"));
    if (m_SearchManager)
        m_SearchManager->updateGroupNames();
    if (m_CallSettingsToolbarHelper)
        m_CallSettingsToolbarHelper->retranslate();
}

// accepted is true whatever follows: the address reached its window.
void MainWindow::onShortcutCallTriggered(QString addr, bool &accepted, bool confirmationRequired)
{
    accepted = true;
    const QString address = dialableAddress(addr);
    if (address.isEmpty()) {
        LOG_INFO << "Not callable address: " << addr;
        return;
    }
    if (confirmationRequired) {
        showShortcutCallConfirmation(address);
        return;
    }
    // The shortcut controller's call returns before the dial.
    if (!QMetaObject::invokeMethod(this, "onShortcutCallTriggeredDelayed", Qt::QueuedConnection,
                                   Q_ARG(QString, address)))
        LOG_ERROR << "QMetaObject::invokeMethod( this, \"onShortcutCallTriggeredDelayed\", "
                     "Qt::QueuedConnection, Q_ARG( QString, address ) ) failed";
}

void MainWindow::showShortcutCallConfirmation(const QString &address)
{
    auto *dialog = Dialogs::MessageWindow::asynch_question(
        tr("Confirm your call"), tr("Do you want to call %1").arg(address), false,
        QDialogButtonBox::Cancel);
    dialog->setFocusOnButton(QDialogButtonBox::Cancel);
    QPushButton *call = dialog->addButton(tr("Call"), QDialogButtonBox::AcceptRole, false);
    CONNECT(call, &QPushButton::clicked, this,
            [this, address] { onShortcutCallTriggeredDelayed(address); });
}

// The address becomes the only source of the actions; the first default
// action that calls places the call.
void MainWindow::onShortcutCallTriggeredDelayed(QString addr)
{
    LOG_INFO << "shortcutCallTriggered to address: " << addr;
    if (!m_DialSource || addr.isEmpty())
        return;
    m_ContactListProxy->selectionModel()->clearSelection();
    m_TimelineProxy->selectionModel()->clearSelection();
    m_ContactSource->reset();
    setDialSourceNumber(addr);
    if (!m_StatusBarActionsProvider)
        return;
    for (Action *action : m_StatusBarActionsProvider->getDefaultActions()) {
        if (isCallAction(action->getId()) && action->isEnabled()) {
            action->trigger();
            return;
        }
    }
    LOG_INFO << "No call action to dial " << addr;
}

} // namespace QML
