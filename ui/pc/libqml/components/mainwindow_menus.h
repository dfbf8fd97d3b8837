#pragma once

#include "mainwindow_services.h"

#include <QtCore/QObject>

namespace Kelvo::Actions {
class SourceComposite;
}

namespace Utils {
class ChatRoomActions;
class MenuBarHandler;
class MenuHandler;
} // namespace Utils

namespace QML {

// The menus of the main window: the context menus of its lists and its menu
// bar, pruned by the server configuration. Both belong to the window itself,
// which the menu rows act on.
class MainWindowMenus : public QObject
{
    Q_OBJECT

public:
    MainWindowMenus(const MainWindowServices &services,
                    Kelvo::Actions::SourceComposite *activeComms,
                    Kelvo::Actions::SourceComposite *contacts, Utils::ChatRoomActions *rooms,
                    bool alwaysOnTop, QObject &window);

    Utils::MenuHandler *handler() const;
    Utils::MenuBarHandler *barHandler() const;
    // Makes the application action of that Providers::MenuActionId checkable
    // and sets its checked state.
    void setActionChecked(int id, bool checked);

private:
    Utils::MenuHandler *m_Handler = nullptr;
    Utils::MenuBarHandler *m_BarHandler = nullptr;
};

} // namespace QML
