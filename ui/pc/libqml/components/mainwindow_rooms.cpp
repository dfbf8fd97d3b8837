#include "mainwindow.h"

namespace QML {

// The main window's room, My Room, presence and busy-lamp-field commands.
QString MainWindow::getMyRoomToolTip() const
{
    return QString();
}

void MainWindow::clearAndFetchRooms()
{ }

void MainWindow::emitStartMyRoom()
{ }

void MainWindow::copyMeetingLink()
{ }

void MainWindow::emailMeetingLink()
{ }

void MainWindow::copyGuestLink()
{ }

void MainWindow::emailGuestLink()
{ }

void MainWindow::resetGuestLink()
{ }

void MainWindow::getInvitation()
{ }

void MainWindow::presenceRulesEnabled()
{ }

void MainWindow::openPresenceRules()
{ }

void MainWindow::openCallCenterQueuesSettings()
{ }

void MainWindow::onOpenAdvancedPresenceDialog()
{ }

void MainWindow::onPresenceOnDemandFeatureEnabled()
{ }

void MainWindow::createBlfWindow(bool blfAvailable)
{
    Q_UNUSED(blfAvailable)
}

void MainWindow::showBlfWindow()
{ }

void MainWindow::testCallTriggered()
{ }

void MainWindow::preferencesChanged()
{ }

QString MainWindow::getTestCallNumber() const
{
    return QString();
}

void MainWindow::ensureMyRoomHelperExists()
{ }

void MainWindow::placeBlfWindow()
{ }

} // namespace QML
