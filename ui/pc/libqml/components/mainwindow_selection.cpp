#include "mainwindow.h"

namespace QML {

// The main window's selection and search: one coordinated selection over its
// lists, the search text and the default action on it.
void MainWindow::searchTextChanged(const QString &text, bool clearSelection)
{
    Q_UNUSED(text)
    Q_UNUSED(clearSelection)
}

void MainWindow::triggerDefaultAction(const QString &text, bool setText)
{
    Q_UNUSED(text)
    Q_UNUSED(setText)
}

void MainWindow::triggerDefaultAction(const QString &text)
{
    Q_UNUSED(text)
}

void MainWindow::triggerDefaultAction()
{ }

void MainWindow::moveSelection(bool up, bool contact, bool timeline)
{
    Q_UNUSED(up)
    Q_UNUSED(contact)
    Q_UNUSED(timeline)
}

void MainWindow::selectFirst(bool contact, bool timeline)
{
    Q_UNUSED(contact)
    Q_UNUSED(timeline)
}

void MainWindow::showContactMouseOver(const QVariant &contact)
{
    Q_UNUSED(contact)
}

void MainWindow::hideContactMouseOver()
{ }

void MainWindow::setDialpadLastDialedNumber(const QString &number)
{
    Q_UNUSED(number)
}

void MainWindow::roomsSelectionChanged(int index)
{
    Q_UNUSED(index)
}

void MainWindow::contactSelectionChanged(const QItemSelection &selected,
                                         const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
}

void MainWindow::activeCommsSelectionChanged(const QItemSelection &selected,
                                             const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
}

void MainWindow::activeMeetingsSelectionChanged(const QItemSelection &selected,
                                                const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
}

void MainWindow::timelineSelectionChanged(const QItemSelection &selected,
                                          const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
}

void MainWindow::commActionTriggered(const Kelvo::Actions::ActionData &data)
{
    Q_UNUSED(data)
}

void MainWindow::searchTextChangedDelayed()
{ }

void MainWindow::setDefaultAction(Kelvo::Actions::Action::Id id)
{
    Q_UNUSED(id)
}

void MainWindow::setDefaultCallAction(Kelvo::Actions::Action::Id id)
{
    Q_UNUSED(id)
}

} // namespace QML
