#include "mainwindow_operations.h"

#include "Providers/default_call_action_provider.h"
#include "libqml/window/window.h"
#include "mainwindow_active_comms.h"

#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>

namespace QML {

namespace {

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

MainWindowOperations::MainWindowOperations(
    const MainWindowServices &services,
    const Providers::DefaultCallActionProvider *defaultCallProvider,
    const MainWindowActiveComms &activeComms, Window &window)
    : QObject(&window)
    , m_Services(services)
    , m_DefaultCallProvider(defaultCallProvider)
    , m_ActiveComms(activeComms)
    , m_Window(window)
{ }

bool MainWindowOperations::needsToMinimize() const
{
    return m_NeedsToMinimize;
}

void MainWindowOperations::setNeedsToMinimize(bool needsToMinimize)
{
    m_NeedsToMinimize = needsToMinimize;
}

bool MainWindowOperations::isWindowingModel() const
{
    return m_Services.session && m_Services.session->isSfbWindowingModelEnabled();
}

bool MainWindowOperations::isMinimizedOrHidden() const
{
    return m_Window.windowStates().testFlag(Qt::WindowMinimized) || !m_Window.isVisible();
}

void MainWindowOperations::aboutToAnswerCall()
{
    if (!isWindowingModel())
        return;
    if (isMinimizedOrHidden())
        m_NeedsToGoToBackground = true;
    LOG_INFO << "Needs to go to background: " << m_NeedsToGoToBackground;
}

void MainWindowOperations::aboutToMakeCall(const QString &jid, bool &canSucceed)
{
    if (isWindowingModel()) {
        m_NeedsToGoToBackground = m_NeedsToGoToBackground || isMinimizedOrHidden();
        LOG_INFO << "Needs to go to background: " << m_NeedsToGoToBackground;
        if (m_DefaultCallProvider)
            canSucceed = m_DefaultCallProvider->isSelectedActionEnabled();
        if (!canSucceed) {
            LOG_INFO << "Default call action NOT enabled.";
            m_Window.doShowAndActivate(true);
        }
        return;
    }
    m_NeedsToMinimize = m_NeedsToMinimize || m_Window.windowStates().testFlag(Qt::WindowMinimized);
    m_JidToMinimize = jid;
    canSucceed = true;
    LOG_INFO << "Needs to minimize: " << m_NeedsToMinimize;
}

void MainWindowOperations::activeCommsEnded()
{
    if (!m_NeedsToMinimize && !m_NeedsToGoToBackground)
        return;
    if (!m_ActiveComms.isEmpty())
        return;
    if (m_NeedsToGoToBackground) {
        LOG_INFO << "Go to background after actions.";
        m_NeedsToGoToBackground = false;
        if (Kelvo::Controllers::CommsSessionController *controller
            = m_Services.session ? m_Services.session->commsSessionController() : nullptr)
            controller->closeAllSessions();
        LOG_INFO << (m_Window.close() ? "Closed window after calls"
                                      : "Failed to close window after calls");
        return;
    }
    LOG_INFO << "Minimize after actions.";
    disableAutoMinimize();
    m_Window.showMinimized();
}

void MainWindowOperations::disableAutoMinimize()
{
    if (isWindowingModel())
        return;
    LOG_INFO << "Disabling auto minimize";
    m_NeedsToMinimize = false;
    m_JidToMinimize.clear();
}

void MainWindowOperations::callAdded(const QString &jid)
{
    if (jid == m_JidToMinimize)
        setNeedsToMinimize(false);
}

void MainWindowOperations::chatChangedActivity(const QString &jid)
{
    if (jid != m_JidToMinimize)
        disableAutoMinimize();
}

void MainWindowOperations::hideToBackground()
{
    if (isPinnedToTaskbar())
        m_Window.showMinimized();
    else
        m_Window.hide();
}

} // namespace QML
