#pragma once

#include "mainwindow_services.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Contacts {
class IContact;
}
} // namespace Kelvo

namespace QML {

class MainWindowContacts;
class MainWindowMenus;
class MainWindowPresence;
class MainWindowRooms;
class MainWindowSearch;

// The commands of the main window's menus: the application's menu actions
// that act on it, the creation tabs, the own contact, the sort order of the
// contacts and the test call.
class MainWindowCommands : public QObject
{
    Q_OBJECT

public:
    struct Views
    {
        MainWindowContacts &contacts;
        MainWindowSearch &search;
        MainWindowRooms &rooms;
        MainWindowPresence &presence;
        MainWindowMenus &menus;
    };

    MainWindowCommands(const MainWindowServices &services, const Views &views, QObject *parent);
    ~MainWindowCommands() override;

    // An action the provider does not have is skipped.
    void connectMenuActions(bool xmppEnabled);
    void openCreationTab(int mode);
    void openNewTab();
    void openLinkInTab(const QString &url);
    void showOwnContactCard();
    void clearAvatar();
    // The choice is the user's setting; every list of contacts sorts again by it.
    void sortContactsByFirstName(bool firstName);
    void furiganaSelectedChanged();
    // Call from the desk phone when the account offers it, else a call.
    void testCall();
    void updateTestCallNumber();
    // The test-call number of the pairs (language code, number): the first
    // number for the language, else the first number at all.
    static QString testCallNumberFor(const QList<QPair<QString, QString>> &pairs,
                                     const QString &language);

signals:
    void openSettingsPage(int page, int section, int item);
    void alwaysOnTopChosen(bool onTop);
    void primarySortFieldChanged();

private:
    void createTestCallProvider();
    QString testCallNumber() const;
    void invalidateContactSortProxies();

    MainWindowServices m_Services;
    Views m_Views;
    Kelvo::Contacts::IContact *m_TestCallSource = nullptr;
    Kelvo::Actions::Provider *m_TestCallActions = nullptr;
};

} // namespace QML
