#include "mainwindow.h"

namespace QML {

// The main window's window operations: auto-minimise, background activation,
// always on top, the global dial shortcut and the default actions.
void MainWindow::handleDefaultAction()
{ }

void MainWindow::handleChatButtonClicked()
{ }

void MainWindow::handleAboutToAnswerCall()
{ }

void MainWindow::handleAboutToMakeLyncCall(QString jid, bool &canSucceed)
{
    Q_UNUSED(jid)
    Q_UNUSED(canSucceed)
}

void MainWindow::activeCallsCountChanged()
{ }

void MainWindow::disableAutoMinimize()
{ }

void MainWindow::onHandleCallAddedToDisableMinimize(QString jid)
{
    Q_UNUSED(jid)
}

void MainWindow::handleChatChangedActivityToDisableMinimize(QString jid)
{
    Q_UNUSED(jid)
}

void MainWindow::windowAlwaysOnTopChanged(bool onTop)
{
    Q_UNUSED(onTop)
}

void MainWindow::windowFullScreenChanged()
{ }

void MainWindow::handleBackgroundActivation()
{ }

bool MainWindow::setAlwaysOnTop(bool onTop)
{
    return Window::setAlwaysOnTop(onTop);
}

void MainWindow::onShortcutCallTriggered(QString addr, bool &accepted, bool confirmationRequired)
{
    Q_UNUSED(addr)
    Q_UNUSED(accepted)
    Q_UNUSED(confirmationRequired)
}

void MainWindow::onShortcutCallTriggeredDelayed(QString addr)
{
    Q_UNUSED(addr)
}

void MainWindow::showCallConfirmationDialog(Kelvo::Actions::Action *action)
{
    Q_UNUSED(action)
}

} // namespace QML
