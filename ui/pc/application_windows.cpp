/*
 * Opens the application's secondary windows, starts drags and decides which window comes forward
 * for a call. The About and debug windows are created on first use and kept behind guarded
 * pointers, so a later request shows the same window, or builds a new one if it was destroyed. The
 * login and main windows are not kept here; callers pass them in. The call functions turn to the
 * communications window manager first and use the main window as the fallback.
 */
#include "application_windows.h"

#include "Utils/Services/client_services.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/qml_help_interface.h"
#include "Utils/Windows/widget_help_interface.h"
#include "libqml/components/about.h"
#include "libqml/components/login_window.h"
#include "libqml/components/mainwindow.h"
#include "libqml/components/session_debug_window.h"
#include "libqml/window/window.h"

#include <kelvo/configuration/config.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/session_model.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>
#include <quor/trace_scope.h>

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtWidgets/QApplication>

using Kelvo::Configuration::ConfigItem;

ApplicationWindows::ApplicationWindows(const Utils::ClientServices *services, QObject *parent)
    : QObject(parent)
    , m_Services(services)
{ }

void ApplicationWindows::showAbout(Utils::ShortcutHandler *shortcuts)
{
    // The shortcut handler and the always-on-top state count only when the window is created; a
    // later call shows the existing window as it is.
    if (!m_AboutWindow)
        m_AboutWindow = new QML::About(shortcuts, m_Services->isWindowAlwaysOnTop(), nullptr);
    m_AboutWindow->show();
    m_AboutWindow->raise();
}

void ApplicationWindows::showSessionDebugWindow()
{
    Kelvo::Sessions::SessionManagerBase *session = m_Services->sessionManager();
    if (!session) {
        LOG_ERROR << "Session not set!";
        return;
    }
    if (!m_SessionDebugWindow) {
        m_SessionDebugWindow = new QML::SessionDebugWindow(nullptr);
        CHECK_RETURN(m_SessionDebugWindow->loadQML(
            QStringLiteral("qrc:/windows/SessionDebugWindow/SessionDebugWindow.qml"), true));
    }
    // Set on each call, not just at creation, because the window can outlive the session whose
    // model it showed before.
    m_SessionDebugWindow->setModel(session->getSessionModel());
    m_SessionDebugWindow->show();
}

void ApplicationWindows::openHelp()
{
    // Both casts also give null for a null window, so nothing opens when neither window offers a
    // help context.
    if (auto *qmlWindow = dynamic_cast<Utils::QmlHelpInterface *>(QGuiApplication::focusWindow()))
        Utils::HelpInterface::openHelp(qmlWindow->getHelpContext());
    else if (auto *widgetWindow
             = qobject_cast<Utils::WidgetHelpInterface *>(QApplication::activeWindow()))
        Utils::HelpInterface::openHelp(widgetWindow->getHelpContext());
}

void ApplicationWindows::startDrag(QML::MainWindow *source, const QString &mimeType,
                                   const QByteArray &data, const QPixmap &pixmap)
{
    LOG_TRACE << "mimeType empty: " << mimeType.isEmpty() << ", data empty: " << data.isEmpty()
              << ", drag running: " << m_Dragging;
    if (mimeType.isEmpty() || data.isEmpty() || m_Dragging)
        return;
    // Set before exec and cleared after it returns, so a request from the nested event loop stops
    // at the test above.
    m_Dragging = true;
    CHECK(source);
    auto *drag = new QDrag(source);
    auto *mimeData = new QMimeData;
    mimeData->setData(mimeType, data);
    // The same bytes also go in as UTF-8 text, for drop targets that do not know the special type.
    mimeData->setText(QString::fromUtf8(data));
    // The drag takes ownership of the MIME data.
    drag->setMimeData(mimeData);
    if (!pixmap.isNull())
        drag->setPixmap(pixmap);
    drag->exec(Qt::MoveAction);
    m_Dragging = false;
}

QWindow *ApplicationWindows::createPlainWindow() const
{
    // The window has no parent: the caller owns it on success, and it is deleted here when its QML
    // fails to load.
    auto *window = new QML::Window(m_Services->isWindowAlwaysOnTop(), false, true, nullptr);
    window->setTitle(QCoreApplication::applicationName());
    if (!window->loadQML(QStringLiteral("qrc:/windows/StartWindow/StartWindow.qml"), true)) {
        delete window;
        return nullptr;
    }
    return window;
}

void ApplicationWindows::showAndActivate(QML::LoginWindow *login, QML::MainWindow *main)
{
    if (login) {
        LOG_DEBUG << "Showing login dialog";
        login->showAndActivate();
    } else if (main) {
        LOG_DEBUG << "Showing main window";
        main->doShowAndActivate(true);
    }
}

void ApplicationWindows::showCallControls(int callId, Utils::CommunicationsWindowManager *manager,
                                          QML::LoginWindow *login, QML::MainWindow *main) const
{
    TRACE_SCOPE("ensureCommunicationControlsAreVisible");
    // This step comes before the bring-to-front policy is read, so a hidden call UI brings the
    // client up whatever the policy says.
    if (manager && !manager->isCallUiVisible(callId))
        showAndActivate(login, main);
    const Kelvo::Sessions::SessionManagerBase *session = m_Services->sessionManager();
    const Kelvo::Configuration::Config *config = session ? session->getConfig() : nullptr;
    if (!config
        || !m_Services->isBringToFrontAllowed(
            config->value(ConfigItem::CallControlsToFront).toString()))
        return;
    if (manager && manager->activateDialpad(callId))
        return;
    if (!main)
        return;
    // Saved and put back around showDialpad, so opening the dialpad does not change whether the
    // main window is to be minimised.
    const bool needsToMinimize = main->needsToMinimize();
    main->showDialpad();
    main->setNeedsToMinimize(needsToMinimize);
}

void ApplicationWindows::showAnsweredCallControls(int callId, bool accepted,
                                                  Utils::CommunicationsWindowManager *manager,
                                                  QML::MainWindow *main)
{
    LOG_DEBUG << "callId: " << callId << ", accepted: " << accepted;
    // The order of the tests matters: the manager is asked for a call that was not accepted too,
    // and only then does accepted decide about the main window.
    if (!manager || manager->ensureCommunicationControlsAreVisible(callId, accepted) || !accepted)
        return;
    if (main)
        main->doShowAndActivate(true);
}
