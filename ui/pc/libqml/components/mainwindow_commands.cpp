#include "mainwindow.h"

namespace QML {

// The main window's contact and history commands.
void MainWindow::triggerDeleteAction(int key)
{
    Q_UNUSED(key)
}

void MainWindow::handleVoicemailDeleteKeyAction(int key)
{
    Q_UNUSED(key)
}

void MainWindow::removeContactsTriggered()
{ }

void MainWindow::addContactsToGroupTriggered(int groupId)
{
    Q_UNUSED(groupId)
}

void MainWindow::removeContactsFromGroupTriggered(int groupId)
{
    Q_UNUSED(groupId)
}

void MainWindow::contactSortByFirstNameTriggered()
{ }

void MainWindow::contactSortByLastNameTriggered()
{ }

void MainWindow::onFuriganaSelectedChanged()
{ }

void MainWindow::openNewTab()
{ }

void MainWindow::onNewContactTriggered()
{ }

void MainWindow::onNewGroupTriggered()
{ }

void MainWindow::onNewMyRoomInvitationTriggered()
{ }

void MainWindow::onOpenLinkInTab(QString url)
{
    Q_UNUSED(url)
}

void MainWindow::showOwnContactCard()
{ }

void MainWindow::clearAvatar()
{ }

void MainWindow::callAsExecutiveMenuTriggered(Utils::Menu::MenuItem *item)
{
    Q_UNUSED(item)
}

void MainWindow::onCallContactSynchronized(Kelvo::Contacts::IContact *contact)
{
    Q_UNUSED(contact)
}

void MainWindow::setFilterForTimelineTab(int index)
{
    Q_UNUSED(index)
}

void MainWindow::deleteVoiceMails()
{ }

void MainWindow::deleteVoicemailsFailed()
{ }

void MainWindow::settingVoicemailsReadStatusFailed()
{ }

} // namespace QML
