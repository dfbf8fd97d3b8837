#include "blf_window.h"

#include "Providers/factory.h"
#include "Utils/checked_connect.h"
#include "Utils/menu_handler.h"

#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/models/contact_group_sort_proxy.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/apache_logger.h>

#include <QtCore/QItemSelectionModel>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>

using Kelvo::Configuration::ConfigItem;

namespace QML {

namespace {

using Kelvo::Setting::SettingKey;

const char s_QmlSource[] = "qrc:/windows/MainWindow/Blf/BlfContainer.qml";
// Configuration item: answering a ringing monitored line is allowed.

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
    Q_UNUSED(commsWindowManager)
    setTitle(tr("Team Telephony"));
    if (factory)
        m_ActionsProvider = factory->createActionsProvider(this, true, nullptr);
    const Kelvo::Configuration::Config *config = session ? session->getConfig() : nullptr;
    m_AllowPickup = config && config->value(ConfigItem::BlfPickup).toBool();
    m_SortProxy = new Kelvo::Models::ContactGroupSortProxy(this);
    m_SortProxy->setSourceModel(model);
    m_SortProxy->sort(0, Qt::AscendingOrder);
    m_ListProxy = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::ContactItem, this);
    m_ListProxy->setSourceModel(m_SortProxy);
    m_ListProxy->setSelectionModel(new QItemSelectionModel(m_ListProxy, this));
    if (model)
        CONNECT(model, &QAbstractItemModel::rowsInserted, this, &BlfWindow::onRowsInserted);
    setContextProperty(QStringLiteral("blfSelectionModel"), m_ListProxy);
    loadQML(QString::fromLatin1(s_QmlSource), false);
    m_ShownSetting
        = new Kelvo::Utils::SettingsValueBool(SettingKey::BlfWindowShown, true, session, this);
    CONNECT(m_ShownSetting, &Kelvo::Utils::SettingsValueBool::valueChanged, this,
            &BlfWindow::showWindowSettingChanged);
    m_OnTopSetting
        = new Kelvo::Utils::SettingsValueBool(SettingKey::BlfWindowOnTop, true, session, this);
    CONNECT(m_OnTopSetting, &Kelvo::Utils::SettingsValueBool::valueChanged, this,
            &Window::setAlwaysOnTop);
    // The session going down takes the window with it, at once.
    if (session)
        CONNECT(
            session, &Kelvo::Sessions::SessionManagerBase::sessionStopping, this,
            [this] {
                m_SessionStopping = true;
                close();
            },
            Qt::DirectConnection);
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
    const int ownWidth = frameGeometry().width();
    int x = mainFrame.x() + mainFrame.width();
    if (available.isValid() && x + ownWidth > available.right() + 1)
        x = mainFrame.x() - ownWidth;
    setFramePosition(QPoint(x, mainFrame.y()));
}

void BlfWindow::applyPreferences()
{
    showWindowSettingChanged(m_ShownSetting->value());
}

void BlfWindow::changePrimarySortField(int field)
{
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
    setMinMaxSizes();
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    if (frame.bottom() > available.bottom())
        setFramePosition(
            QPoint(frame.x(), qMax(available.top(), available.bottom() - frame.height())));
}

void BlfWindow::hideWindow()
{
    m_ShownSetting->setValue(false);
    applyPreferences();
}

void BlfWindow::showWindowSettingChanged(bool on)
{
    if (on) {
        show();
        return;
    }
    if (windowStates() & Qt::WindowMinimized)
        showNormal();
    hide();
}

void BlfWindow::onRowsInserted()
{
    QQuickItem *root = rootObject();
    if (!root || !QMetaObject::invokeMethod(root, "itemCountChanged"))
        LOG_ERROR << "QMetaObject::invokeMethod( rootObject(), \"itemCountChanged\" ) failed";
}

bool BlfWindow::isSessionGoing() const
{
    return !m_Session || m_SessionStopping;
}

// Closing by the user only hides the window; with the session it goes.
bool BlfWindow::handleClose()
{
    LOG_INFO << "Window closing.";
    if (isSessionGoing())
        return true;
    LOG_INFO << "Handle preferences";
    hideWindow();
    return false;
}

} // namespace QML
