/*
 * Keeps a window that lists monitored contacts and ties it to the session, the ringing of the
 * lines and the answer entries of a contact's menu. The contacts pass from the model through a
 * sorting proxy into a selection proxy, which the QML reads. The constructor builds this chain and
 * its handlers before it loads the QML, and then creates the two stored settings for shown and on
 * top. A close by the user ends in the shown setting, while a stopping session sets a flag that
 * lets the window really close. An alert may show the window without touching that setting.
 */
#include "blf_window.h"

#include "Dialogs/team_telephony_close_dialog.h"
#include "Providers/factory.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Selection/blf_selection_handler.h"
#include "Utils/TeamTelephony/blf_call_alert_handler.h"
#include "Utils/TeamTelephony/blf_contact_sync.h"
#include "Utils/TeamTelephony/blf_contacts_drag_drop_handler.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/window_manager_call_helper.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/action_data.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/blf_controller.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/models/contact_group_sort_proxy.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/apache_logger.h>

#include <QtCore/QItemSelectionModel>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>

using Kelvo::Configuration::ConfigItem;

namespace QML {

namespace {

using Kelvo::Setting::SettingKey;

using Kelvo::Actions::Action;
using Kelvo::Contacts::IContact;

const char s_QmlSource[] = "qrc:/windows/MainWindow/Blf/BlfContainer.qml";

} // namespace

BlfWindow::BlfWindow(QAbstractItemModel *model, Kelvo::Sessions::SessionManagerBase *session,
                     Utils::MenuHandler *menuHandler, Providers::Factory *factory,
                     Utils::CommunicationsWindowManager *commsWindowManager, bool alwaysOnTop,
                     bool dropToTransfer, QWindow *parent)
    : Window(alwaysOnTop, false, true, parent)
    , m_Session(session)
    , m_MenuHandler(menuHandler)
    , m_DropToTransfer(dropToTransfer)
{
    setTitle(tr("Team Telephony"));
    // Without a factory there is no provider; pickupAction then returns null and pickupBlfCall
    // leaves before it creates a contact.
    if (factory) {
        m_ActionsProvider = factory->createActionsProvider(this, true, nullptr);
        m_ActionsProvider->setAcceptedActions({Action::Call, Action::JaskCall}, false);
    }
    if (Kelvo::Contacts::BlfController *blf = session ? session->getBlfController() : nullptr)
        CONNECT(blf, &Kelvo::Contacts::BlfController::remoteCallerMapChanged, this,
                &BlfWindow::ringingStateChanged);
    // Monitored lines known only by their number take their names from the directory.
    new Utils::BlfContactSync(session, this);
    const Kelvo::Configuration::Config *config = session ? session->getConfig() : nullptr;
    // Read once, here: the property is CONSTANT, so the QML does not learn of a later change in
    // the configuration.
    m_AllowPickup = config && config->value(ConfigItem::BlfPickup).toBool();
    m_SortProxy = new Kelvo::Models::ContactGroupSortProxy(this);
    m_SortProxy->setSourceModel(model);
    m_SortProxy->sort(0, Qt::AscendingOrder);
    m_ListProxy = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::ContactItem, this);
    m_ListProxy->setSourceModel(m_SortProxy);
    // Selection indexes belong to the list proxy, so their rows are positions in the sorted list
    // and not rows of the model passed in.
    m_SelectionModel = new QItemSelectionModel(m_ListProxy, this);
    m_ListProxy->setSelectionModel(m_SelectionModel);
    m_SelectionHandler = new Utils::BlfSelectionHandler(m_ListProxy, m_SelectionModel, this);
    m_DragDropHandler = new Utils::BlfContactsDragDropHandler(
        session, dropToTransfer, factory ? factory->getCommunicationSessionUiHelper() : nullptr,
        this);
    // The alert handler gets the unsorted source model. It has to exist before the connections
    // below and before applyPreferences, which uses it unchecked.
    m_AlertHandler = new Utils::BlfCallAlertHandler(session, model, this);
    m_AlertHandler->initialize();
    if (Utils::WindowManagerCallHelper *calls
        = commsWindowManager ? commsWindowManager->getCallHelper() : nullptr) {
        CONNECT(calls, &Utils::WindowManagerCallHelper::playingIncomingCallAlert, m_AlertHandler,
                &Utils::BlfCallAlertHandler::incomingCallRingerPlaying);
        CONNECT(calls, &Utils::WindowManagerCallHelper::stoppingIncomingCallAlert, m_AlertHandler,
                &Utils::BlfCallAlertHandler::incomingCallRingerStopped);
    }
    CONNECT(m_AlertHandler, &Utils::BlfCallAlertHandler::blfAlert, this, &BlfWindow::onAlertWindow);
    if (model)
        CONNECT(model, &QAbstractItemModel::rowsInserted, this, &BlfWindow::onRowsInserted);
    connectScreens();
    if (menuHandler)
        CONNECT(menuHandler, &Utils::MenuHandler::menuActionTriggered, this,
                &BlfWindow::onActionTriggered);
    // The QML reads the list, its selection and its drops through typed window properties.
    qRegisterMetaType<Kelvo::Models::SelectionHandler *>();
    qRegisterMetaType<Utils::BlfSelectionHandler *>();
    qRegisterMetaType<Utils::BlfContactsDragDropHandler *>();
    // Loaded only after the proxies and handlers exist: their properties are CONSTANT, so a
    // binding that read a null pointer would not be told of the later value.
    loadQML(QString::fromLatin1(s_QmlSource), false);
    m_ShownSetting
        = new Kelvo::Utils::SettingsValueBool(SettingKey::BlfWindowShown, true, session, this);
    CONNECT(m_ShownSetting, &Kelvo::Utils::SettingsValueBool::valueChanged, this,
            &BlfWindow::showWindowSettingChanged);
    m_OnTopSetting
        = new Kelvo::Utils::SettingsValueBool(SettingKey::BlfWindowOnTop, true, session, this);
    CONNECT(m_OnTopSetting, &Kelvo::Utils::SettingsValueBool::valueChanged, this,
            &Window::setAlwaysOnTop);
    connectSession(session);
}

BlfWindow::~BlfWindow()
{
    // The dialog is not given this window as its parent, so it is deleted here. The QPointer is
    // null if the dialog has already gone, and deleting null does nothing.
    delete m_CloseDialog;
}

// The session going down takes the window with it, at once.
void BlfWindow::connectSession(Kelvo::Sessions::SessionManagerBase *session)
{
    if (!session)
        return;
    // The direct connection runs the lambda inside the signal's emission, so close() is called
    // before the session goes on stopping. The flag has to be set first, because handleClose reads
    // it and would otherwise only hide the window.
    CONNECT(
        session, &Kelvo::Sessions::SessionManagerBase::sessionStopping, this,
        [this] {
            m_SessionStopping = true;
            close();
        },
        Qt::DirectConnection);
}

void BlfWindow::connectScreens()
{
    auto *application = qobject_cast<QGuiApplication *>(qApp);
    if (!application)
        return;
    // Shared by the screens present now and those plugged in later. A screen that is added needs
    // its own connection as well as the immediate repositioning.
    const auto follow = [this](QScreen *screen) {
        CONNECT(screen, &QScreen::availableGeometryChanged, this,
                &BlfWindow::repositionOnDesktopResized);
    };
    for (QScreen *screen : QGuiApplication::screens())
        follow(screen);
    CONNECT(application, &QGuiApplication::screenAdded, this, [this, follow](QScreen *screen) {
        follow(screen);
        repositionOnDesktopResized();
    });
    CONNECT(application, &QGuiApplication::screenRemoved, this,
            &BlfWindow::repositionOnDesktopResized);
}

QObject *BlfWindow::getMenuHandler() const
{
    return m_MenuHandler;
}

void BlfWindow::placeBeside(const QRect &mainFrame)
{
    if (isVisible())
        return;
    const QScreen *screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // QRect::right() is the last column inside, hence the 1 added below. With a desktop of columns
    // 0 to 1919, a main frame at x 1500 that is 400 wide and an own width of 250, x starts as
    // 1900; 2150 exceeds 1920, so the window goes to 1500 - 250 = 1250. Without a screen the
    // rectangle is invalid and the right side is kept.
    const int ownWidth = frameGeometry().width();
    int x = mainFrame.x() + mainFrame.width();
    if (available.isValid() && x + ownWidth > available.right() + 1)
        x = mainFrame.x() - ownWidth;
    setFramePosition(QPoint(x, mainFrame.y()));
}

void BlfWindow::applyPreferences()
{
    // The handler takes up the preferences first; then the stored value is applied again, even if
    // it has not changed.
    m_AlertHandler->preferencesChanged();
    showWindowSettingChanged(m_ShownSetting->value());
}

bool BlfWindow::userSetting(int key) const
{
    return Kelvo::Setting::Settings(SettingKey::UserType,
                                    Kelvo::Utils::SettingsValueBool::userDataOf(m_Session))
        .value(SettingKey::UserKey(key))
        .toBool();
}

bool BlfWindow::bringToFrontWhenLineRings() const
{
    return userSetting(SettingKey::BlfBringToFront);
}

QString BlfWindow::ringingAccessibleText() const
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    Kelvo::Contacts::BlfController *blf = m_Session ? m_Session->getBlfController() : nullptr;
    Kelvo::Contacts::Contacts *contacts = m_Session ? m_Session->contactsManager() : nullptr;
    if (!blf || !contacts || !config || !config->value(ConfigItem::BlfRemoteCallerName).toBool())
        return QString();
    QString text;
    // The map leads from contact id to caller name and is walked in ascending id; ids without a
    // contact are skipped. Each phrase ends in a space, so two of them read "X is calling to Sales
    // Y is calling to Support ". Both names go into one arg call, so a "%2" inside a caller's name
    // is not taken for a placeholder.
    const QMap<int, QString> callers = blf->getRemoteCallerMap();
    for (auto it = callers.begin(); it != callers.end(); ++it) {
        if (const IContact *contact = contacts->getContact(it.key()))
            text += tr("%1 is calling to %2 ").arg(it.value(), contact->getDisplayName());
    }
    return text;
}

QString BlfWindow::getBlfAlertedContactTooltip(int contactId) const
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    Kelvo::Contacts::BlfController *blf = m_Session ? m_Session->getBlfController() : nullptr;
    if (!blf || !config || !config->value(ConfigItem::BlfRemoteCallerName).toBool())
        return QString();
    return blf->getBlfRemoteCallerName(contactId);
}

void BlfWindow::moveSelection(bool up)
{
    m_SelectionHandler->moveSelection(up);
}

Action *BlfWindow::pickupAction(bool sipCall) const
{
    if (!m_ActionsProvider)
        return nullptr;
    // The client's own call action is taken only if it is wanted and enabled. Otherwise the result
    // is the JaskCall action, whose enabled state is not looked at here.
    Action *call = sipCall ? m_ActionsProvider->getActionById(Action::Call) : nullptr;
    if (call && call->isEnabled())
        return call;
    return m_ActionsProvider->getActionById(Action::JaskCall);
}

// The call goes to the pick-up code and the monitored line's address, on a
// stand-in contact, so that the listed contact keeps its own addresses.
void BlfWindow::pickupBlfCall(QObject *contactObject, bool sipCall)
{
    auto *contact = qobject_cast<IContact *>(contactObject);
    Kelvo::Contacts::Contacts *contacts = m_Session ? m_Session->contactsManager() : nullptr;
    if (!contact || !contacts || !m_ActionsProvider)
        return;
    // The code comes directly before the address: code "*8" and address "204" give "*8204".
    const QString address = m_Session->getCallPickupCode()
        + contact->getPropertyValue(Kelvo::Contacts::Properties::BlfAddress).toString();
    LOG_INFO << "Picking up the line of contact " << contact->getId();
    delete m_PickupContact;
    m_PickupContact = contacts->createContact(-1);
    m_PickupContact->setParent(this);
    m_PickupContact->setAdHoc(true);
    m_PickupContact->setName(contact->getDisplayName());
    m_PickupContact->setPropertyValue(Kelvo::Contacts::Properties::WorkPhone, address);
    m_ActionsProvider->setActionSource(m_PickupContact);
    if (Action *action = pickupAction(sipCall))
        action->trigger();
}

void BlfWindow::onActionTriggered(const Kelvo::Actions::ActionData &data,
                                  Kelvo::Actions::Source *source)
{
    // Menu actions other than the two answers are ignored, as is a source that is not a contact.
    const int id = data.getId();
    if (id != Action::AnswerCall && id != Action::AnswerJaskCall)
        return;
    if (auto *contact = qobject_cast<IContact *>(source))
        pickupBlfCall(contact, id == Action::AnswerCall);
}

void BlfWindow::onAlertWindow(bool alert)
{
    // The end of an alert hides the window only if the shown setting is off. A window that popped
    // up for the ringing thus disappears again, and one the user keeps open stays.
    if (!alert) {
        if (!m_ShownSetting->value())
            hide();
        return;
    }
    // Two separate settings decide: BlfBringToFront for a window already visible, BlfPopUpOnRing
    // for a hidden one.
    if (isVisible()) {
        if (userSetting(SettingKey::BlfBringToFront))
            showAndActivate();
        return;
    }
    if (userSetting(SettingKey::BlfPopUpOnRing))
        showAndActivate();
}

void BlfWindow::repositionOnDesktopResized()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    int x = frame.x();
    if (x < 0)
        x = 0;
    else if (x + frame.width() > available.x() + available.width())
        x = available.x() + available.width() - frame.width();
    // QRect::bottom() is the last row inside, so 1 is added: with a last available row of 1039 and
    // a frame 500 high, y becomes 540 and the frame ends exactly on row 1039.
    int y = frame.y();
    if (frame.bottom() > available.bottom())
        y = available.bottom() + 1 - frame.height();
    setFramePosition(QPoint(x, y));
}

bool BlfWindow::event(QEvent *event)
{
    // The title was translated once in the constructor, so a language change has to set it again.
    // The base class still gets the event.
    if (event->type() == QEvent::LanguageChange)
        setTitle(tr("Team Telephony"));
    return Window::event(event);
}

void BlfWindow::changePrimarySortField(int field)
{
    // The field serves only the log line; the proxy is told to update without receiving it.
    LOG_INFO << "Team telephony sorted by " << (field == 0 ? "first name" : "last name");
    m_SortProxy->updatePrimarySortField();
}

// The QML gives the height; before it loaded there is no minimum.
QSize BlfWindow::minimumSize() const
{
    const QQuickItem *root = rootObject();
    if (!root)
        return QSize();
    return QSize(s_Width, root->property("minimumHeight").toInt());
}

void BlfWindow::resizeWindow()
{
    // The new limits come first, since they can change the frame's height that is measured below.
    setMinMaxSizes();
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    // The top edge wins for a frame taller than the screen: with rows 0 to 1039 and a height of
    // 1200, 1039 - 1200 is -161 and qMax gives 0.
    if (frame.bottom() > available.bottom())
        setFramePosition(
            QPoint(frame.x(), qMax(available.top(), available.bottom() - frame.height())));
}

void BlfWindow::hideWindow()
{
    // Stored before it is applied, because applyPreferences reads the value back and would
    // otherwise show the window again.
    m_ShownSetting->setValue(false);
    applyPreferences();
}

void BlfWindow::showWindowSettingChanged(bool on)
{
    if (on) {
        show();
        return;
    }
    // A minimized window is restored first, so that it is not hidden in its minimized state.
    if (windowStates() & Qt::WindowMinimized)
        showNormal();
    hide();
}

void BlfWindow::onRowsInserted()
{
    QQuickItem *root = rootObject();
    // The QML function is looked up by name at run time, so renaming it there shows up only as
    // this log entry. A view that is not loaded logs the same message.
    if (!root || !QMetaObject::invokeMethod(root, "itemCountChanged"))
        LOG_ERROR << "QMetaObject::invokeMethod( rootObject(), \"itemCountChanged\" ) failed";
}

bool BlfWindow::isSessionGoing() const
{
    // "Going" means going away: true once the session is stopping, has been destroyed (the
    // QPointer is null) or was never given.
    return !m_Session || m_SessionStopping;
}

// Closing by the user only hides the window; with the session it goes.
bool BlfWindow::handleClose()
{
    LOG_INFO << "Window closing.";
    if (isSessionGoing())
        return true;
    LOG_INFO << "Handle preferences";
    // Both branches refuse the close itself. With the question enabled, nothing is hidden until
    // the dialog is accepted, which leads to the same hideWindow.
    if (userSetting(SettingKey::BlfConfirmClose))
        askBeforeClosing();
    else
        hideWindow();
    return false;
}

// One question at a time: a second close brings the open one back.
void BlfWindow::askBeforeClosing()
{
    if (m_CloseDialog) {
        // Queued, so the open dialog is raised from the event loop, after the current close has
        // been dealt with.
        QMetaObject::invokeMethod(m_CloseDialog,
                                  &Dialogs::TeamTelephonyCloseDialog::showAndActivate,
                                  Qt::QueuedConnection);
        return;
    }
    m_CloseDialog = new Dialogs::TeamTelephonyCloseDialog(m_Session, m_OnTopSetting->value());
    CONNECT(m_CloseDialog.data(), &Dialogs::TeamTelephonyCloseDialog::accepted, this,
            &BlfWindow::hideWindow);
    m_CloseDialog->show();
}

} // namespace QML
