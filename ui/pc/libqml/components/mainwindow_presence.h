#pragma once

#include "mainwindow_services.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAbstractItemModel;
class QWindow;

namespace Models {
class RecentNumbersModel;
}

namespace Utils {
class MenuHandler;
}

namespace QML {

class BlfWindow;

// The user's presence seen from the main window: the availability rules and
// the call-centre queues in the settings, the advanced presence dialog with
// its transfer numbers, and the busy lamp field's window beside the window.
class MainWindowPresence : public QObject
{
    Q_OBJECT

public:
    MainWindowPresence(const MainWindowServices &services, Utils::MenuHandler *menuHandler,
                       const QWindow &window, QObject *parent);
    ~MainWindowPresence() override;

    QAbstractItemModel *recentNumbers() const;
    bool isShowAdvancedPresenceDialog() const;
    void setShowAdvancedPresenceDialog(bool show);
    // The transfer numbers are made once, on the first opening of the dialog.
    void openAdvancedPresenceDialog();
    // The availability menu gets its "Availability Rules" row once.
    void enableRules();
    void openRules();
    void openCallCenterQueues();
    // Made once, when the server first offers the busy lamp field; a later
    // "not available" leaves it.
    void createBlfWindow(bool blfAvailable);
    void showBlfWindow();
    // Beside the main window unless sessions have windows of their own.
    void placeBlfWindow();
    void changeBlfSortField(bool firstName);

signals:
    void showAdvancedPresenceDialogChanged(bool show);
    void openSettingsPage(int page, int section, int item);

private:
    MainWindowServices m_Services;
    Utils::MenuHandler *m_MenuHandler;
    const QWindow &m_Window;
    QPointer<BlfWindow> m_BlfWindow;
    Models::RecentNumbersModel *m_RecentNumbers = nullptr;
    bool m_ShowAdvancedPresenceDialog = false;
};

} // namespace QML
