#pragma once

#include <QtCore/QPointer>

namespace Utils {
class CallSettingsToolbarHelper;
}

namespace QML {

class ContactMouseOver;
class MainWindowActiveComms;
class MainWindowCommands;
class MainWindowContacts;
class MainWindowContext;
class MainWindowDefaultActions;
class MainWindowDialpad;
class MainWindowEvents;
class MainWindowHistory;
class MainWindowLayout;
class MainWindowMenus;
class MainWindowNavigation;
class MainWindowOperations;
class MainWindowPortal;
class MainWindowPresence;
class MainWindowRooms;
class MainWindowSearch;
class MainWindowSelection;
class MainWindowStatus;

// The objects that do the main window's work, one per view or concern. The
// window's assembly makes them with the window as their parent; the window
// delegates to them.
struct MainWindowBackends
{
    Utils::CallSettingsToolbarHelper *callSettingsToolbar = nullptr;
    QPointer<ContactMouseOver> contactMouseOver;
    MainWindowNavigation *navigation = nullptr;
    MainWindowLayout *layout = nullptr;
    MainWindowOperations *operations = nullptr;
    MainWindowActiveComms *activeComms = nullptr;
    MainWindowContacts *contacts = nullptr;
    MainWindowHistory *history = nullptr;
    MainWindowStatus *status = nullptr;
    MainWindowRooms *rooms = nullptr;
    MainWindowSearch *search = nullptr;
    MainWindowSelection *selection = nullptr;
    MainWindowDefaultActions *defaultActions = nullptr;
    MainWindowDialpad *dialpad = nullptr;
    MainWindowPortal *portal = nullptr;
    MainWindowMenus *menus = nullptr;
    MainWindowPresence *presence = nullptr;
    MainWindowCommands *commands = nullptr;
    MainWindowContext *context = nullptr;
    MainWindowEvents *events = nullptr;
};

} // namespace QML
