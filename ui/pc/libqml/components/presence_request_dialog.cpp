#include "presence_request_dialog.h"

#include "Utils/checked_connect.h"
#include "application.h"
#include "mainwindow.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <quor/checks.h>

#include <QtCore/QAbstractItemModel>
#include <QtGui/QScreen>

namespace QML {

namespace {

using Kelvo::Setting::SettingKey;

const char s_DialogQmlSource[] = "qrc:/windows/PresenceRequestDialog/PresenceRequestDialog.qml";

constexpr int kDialogMinimumWidth = 475;
constexpr int kDialogMinimumHeight = 80;

QString dialogTitle()
{
    return PresenceRequestDialog::tr("Availability Request");
}

Kelvo::Contacts::IContact *asContact(QObject *object)
{
    return qobject_cast<Kelvo::Contacts::IContact *>(object);
}

} // namespace

PresenceRequestDialog::PresenceRequestDialog(Kelvo::Sessions::SessionManagerBase *sessionManager,
                                             QAbstractItemModel *model, bool alwaysOnTop)
    : Window(alwaysOnTop, false, true, nullptr)
    , m_Model(model)
    , m_SessionManager(sessionManager)
{
    setTitle(dialogTitle());
    if (m_Model) {
        CONNECT(m_Model.data(), &QAbstractItemModel::rowsInserted, this,
                &PresenceRequestDialog::modelDataChanged);
        CONNECT(m_Model.data(), &QAbstractItemModel::rowsRemoved, this,
                &PresenceRequestDialog::modelDataChanged);
        CONNECT(m_Model.data(), &QAbstractItemModel::dataChanged, this,
                &PresenceRequestDialog::onDataChanged);
    }
    CONNECT(this, &QWindow::activeChanged, this, &PresenceRequestDialog::onActiveChanged);
    loadQML(QString::fromLatin1(s_DialogQmlSource), false);
}

QAbstractItemModel *PresenceRequestDialog::getModel() const
{
    return m_Model;
}

int PresenceRequestDialog::getItemHeight() const
{
    return m_ItemHeight;
}

void PresenceRequestDialog::setItemHeight(int height)
{
    if (height == m_ItemHeight)
        return;
    m_ItemHeight = height;
    emit itemHeightChanged();
}

int PresenceRequestDialog::getHeightExtraSpacing() const
{
    return m_HeightExtraSpacing;
}

void PresenceRequestDialog::setHeightExtraSpacing(int spacing)
{
    if (spacing == m_HeightExtraSpacing)
        return;
    m_HeightExtraSpacing = spacing;
    emit heightExtraSpacingChanged();
}

QSize PresenceRequestDialog::minimumSize() const
{
    return QSize(kDialogMinimumWidth, kDialogMinimumHeight);
}

bool PresenceRequestDialog::deleteOnClose() const
{
    return false;
}

// No screen of this build is ever shared, so the window always comes to the front.
void PresenceRequestDialog::showAndActivate()
{
    const Application *application = Application::instance();
    const bool onTop = Kelvo::Setting::Settings(SettingKey::ApplicationType)
                           .value(SettingKey::AlwaysOnTop)
                           .toBool()
        || (application && application->isWindowAlwaysOnTop());
    setAlwaysOnTop(onTop);
    if (!isVisible())
        placeOnMainWindowScreen();
    Window::showAndActivate();
}

// Centred on the main window's screen; at (0, 0) without one.
void PresenceRequestDialog::placeOnMainWindowScreen()
{
    const Application *application = Application::instance();
    QWindow *mainWindow = application ? application->getMainWindow() : nullptr;
    QScreen *screen = mainWindow ? mainWindow->screen() : nullptr;
    if (!screen) {
        setPosition(0, 0);
        return;
    }
    setScreen(screen);
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    setPosition(frame.topLeft());
}

void PresenceRequestDialog::add(QObject *c)
{
    answer(c, "acceptPresenceRequest");
}

void PresenceRequestDialog::decline(QObject *c)
{
    answer(c, "declinePresenceRequest");
}

// Objects that are no contacts are ignored.
bool PresenceRequestDialog::answer(QObject *c, const char *operation)
{
    Kelvo::Contacts::IContact *contact = asContact(c);
    if (!contact)
        return false;
    if (QMetaObject::invokeMethod(contact, operation))
        return true;
    LOG_ERROR << "QMetaObject::invokeMethod( contact, \"" << operation << "\" ) failed";
    return false;
}

void PresenceRequestDialog::modelDataChanged()
{
    if (!m_Model)
        return;
    if (m_Model->rowCount() == 0 || m_Closing) {
        hide();
        return;
    }
    fitToRows();
    showAndActivate();
}

void PresenceRequestDialog::onDataChanged()
{
    if (m_Model && m_Model->rowCount() > 0)
        fitToRows();
}

void PresenceRequestDialog::fitToRows()
{
    resize(width(), m_Model->rowCount() * m_ItemHeight + m_HeightExtraSpacing);
}

QObject *PresenceRequestDialog::contactAt(int row) const
{
    CHECK_RETURN_VAL(m_Model, nullptr);
    return asContact(m_Model->data(m_Model->index(row, 0), s_ContactRole).value<QObject *>());
}

// A request that cannot be put aside stops the loop: the rest stay.
bool PresenceRequestDialog::handleClose()
{
    m_Closing = true;
    while (m_Model && m_Model->rowCount() > 0) {
        const int rows = m_Model->rowCount();
        if (!answer(contactAt(0), "markPresenceRequestHandled") || m_Model->rowCount() >= rows) {
            LOG_ERROR << "false"
                      << " failed";
            break;
        }
    }
    m_Closing = false;
    return false;
}

bool PresenceRequestDialog::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setTitle(dialogTitle());
    if (event->type() == QEvent::Close) {
        handleClose();
        hide();
        event->ignore();
    }
    return Window::event(event);
}

} // namespace QML
