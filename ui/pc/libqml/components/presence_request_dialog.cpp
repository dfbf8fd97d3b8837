/*
 * Shows the pending availability requests of a model in a window whose height follows the number
 * of rows. Inserted or removed rows drive it: with rows left it is resized and shown, with none it
 * hides, and a shared screen can keep it hidden. The user answers a single request through add or
 * decline, while closing the window marks the remaining ones as handled. A flag set during closing
 * keeps row changes from bringing the window back meanwhile.
 */
#include "presence_request_dialog.h"

#include "Utils/Communications/shared_screen_overlap.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <quor/checks.h>

#include <QtCore/QAbstractItemModel>
#include <QtCore/QVector>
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

// Gives null for a null object or one of another type, which is why add and decline can take any
// object and simply ignore a wrong one.
Kelvo::Contacts::IContact *asContact(QObject *object)
{
    return qobject_cast<Kelvo::Contacts::IContact *>(object);
}

} // namespace

PresenceRequestDialog::PresenceRequestDialog(Kelvo::Sessions::SessionManagerBase *sessionManager,
                                             QAbstractItemModel *model,
                                             const Utils::ClientServices *services)
    : Window(services && services->isWindowAlwaysOnTop(), false, true, nullptr)
    , m_Model(model)
    , m_SessionManager(sessionManager)
    , m_Services(services)
{
    setTitle(dialogTitle());
    // Rows already in the model do not go through modelDataChanged here; the connections react to
    // later changes only.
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
    // Equal values stop here, so a binding that writes the same height back raises no further
    // signal. The new height reaches the window size when fitToRows next runs.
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

// While a screen is shared the window stays out of the shared picture: it
// shows without taking the focus, or not at all when the main window's
// screen is the shared one.
void PresenceRequestDialog::showAndActivate()
{
    // Read on each showing, so a changed setting takes effect with the next request. Either the
    // user's setting or the services are enough to keep the window on top.
    const bool onTop = Kelvo::Setting::Settings(SettingKey::ApplicationType)
                           .value(SettingKey::AlwaysOnTop)
                           .toBool()
        || (m_Services && m_Services->isWindowAlwaysOnTop());
    setAlwaysOnTop(onTop);
    // Only a hidden window is placed; one already open stays where the user moved it when another
    // request arrives.
    if (!isVisible())
        placeOnMainWindowScreen();
    // Zero shows the window and takes the focus, one shows it without, and any other value hides
    // it. The value is asked anew at the next inserted or removed row, so a window hidden here can
    // appear then.
    switch (Utils::getSharedScreenOverlap(m_SessionManager)) {
    case 0:
        Window::showAndActivate();
        break;
    case 1:
        show();
        break;
    default:
        hide();
        break;
    }
}

// Centred on the main window's screen; at (0, 0) without one.
void PresenceRequestDialog::placeOnMainWindowScreen()
{
    QWindow *mainWindow = m_Services ? m_Services->mainWindow() : nullptr;
    QScreen *screen = mainWindow ? mainWindow->screen() : nullptr;
    if (!screen) {
        setPosition(0, 0);
        return;
    }
    setScreen(screen);
    // With an available area of 1920 by 1040 at the origin, the centre is (959, 519), and a window
    // of 475 by 280 lands at (722, 380).
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    setPosition(frame.topLeft());
}

void PresenceRequestDialog::add(QObject *c)
{
    if (Kelvo::Contacts::IContact *contact = asContact(c)) {
        // Unblocked first, so the contact is no longer blocked when the two requests follow.
        // Asking for the contact's presence and accepting its request makes the sharing mutual.
        contact->setBlocked(false);
        contact->requestPresenceSubscription();
        contact->acceptPresenceRequest();
    }
}

void PresenceRequestDialog::decline(QObject *c)
{
    if (Kelvo::Contacts::IContact *contact = asContact(c))
        contact->declinePresenceRequest();
}

void PresenceRequestDialog::modelDataChanged()
{
    if (!m_Model)
        return;
    // While handleClose works through the contacts, a row change may arrive with rows still left;
    // the flag makes it hide the window instead of showing it again.
    if (m_Model->rowCount() == 0 || m_Closing) {
        hide();
        return;
    }
    // Sized before it is shown, because placing a hidden window centres it by its current size.
    fitToRows();
    showAndActivate();
}

// Changed data only adjusts the height; it neither opens a hidden window nor closes an open one.
void PresenceRequestDialog::onDataChanged()
{
    if (m_Model && m_Model->rowCount() > 0)
        fitToRows();
}

// Callers check the model first. Three rows of height 60 with an extra spacing of 40 give a height
// of 220; the width stays.
void PresenceRequestDialog::fitToRows()
{
    resize(width(), m_Model->rowCount() * m_ItemHeight + m_HeightExtraSpacing);
}

QObject *PresenceRequestDialog::contactAt(int row) const
{
    CHECK_RETURN_VAL(m_Model, nullptr);
    return asContact(m_Model->data(m_Model->index(row, 0), s_ContactRole).value<QObject *>());
}

// The contacts are taken first and then put aside one by one: the core
// library removes their rows only once the server answered, so a loop over
// the rows themselves would never end. A row without a contact stops the
// work; the rest stay. The window only hides.
bool PresenceRequestDialog::handleClose()
{
    m_Closing = true;
    // Guarded pointers, because handling one contact may delete another; a deleted one then reads
    // as null in the loop below.
    QVector<QPointer<Kelvo::Contacts::IContact>> pending;
    const int rows = m_Model ? m_Model->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        pending.append(asContact(contactAt(row)));
    for (const QPointer<Kelvo::Contacts::IContact> &contact : qAsConst(pending)) {
        // Null for a row without a contact or for a contact deleted meanwhile. With A, null and C,
        // A is handled and C keeps its request.
        if (!contact) {
            LOG_ERROR << "false"
                      << " failed";
            break;
        }
        contact->setPresenceRequestState(s_HandledRequestState, true);
    }
    // Must be lowered again, or every later request would only hide the window.
    m_Closing = false;
    hide();
    return false;
}

// The title is set from code, so it has to be translated again when the language changes; the
// event still goes on to the base class.
bool PresenceRequestDialog::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setTitle(dialogTitle());
    return Window::event(event);
}

} // namespace QML
