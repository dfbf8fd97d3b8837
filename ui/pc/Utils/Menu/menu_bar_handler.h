#pragma once

#include "Utils/Menu/menu_bar_layout.h"
#include "menu_action_store.h"

#include <quor/trace_scope.h>

namespace Utils {

namespace Menu {
class MenuModel;
}

// The menu bar of one window: its layout and the top-level menu model, which
// the window's QML menu bar shows (context property "menuBarHandler").
class MenuBarHandler : public MenuActionStore, public Quor::Core::Logging::CTraceScope
{
    Q_OBJECT
    Q_PROPERTY(Utils::Menu::MenuModel *menuModel READ getMenuModel CONSTANT)
    Q_PROPERTY(unsigned windowContext READ getWindowContext CONSTANT)

public:
    // The menu bar of the main window, which is also the handler's parent;
    // the providers, the session and the text fields are the menu handler's.
    MenuBarHandler(const MenuBarLayout &layout, MenuHandler *menuHandler, QObject *window);
    // The menu bar of a communications window; the parent is the window's
    // session data.
    MenuBarHandler(const MenuBarLayout &layout, Kelvo::Sessions::SessionManagerBase *sessionMgr,
                   Providers::MenuActionProvider *menuActionProvider,
                   Providers::Factory *providersFactory,
                   Actions::CommunicationsWindowMenuActions *commsWindowMenuActions,
                   Actions::ParticipantMenuActions *participantMenuActions,
                   TextFieldActionsHandler *textFieldActionsHandler, QObject *window,
                   QObject *parent);
    // The menu bar of a login window, which is also the handler's parent;
    // also the rows of one layout put into a menu model (the parent).
    MenuBarHandler(const MenuBarLayout &layout, Providers::MenuActionProvider *menuActionProvider,
                   TextFieldActionsHandler *textFieldActionsHandler, QObject *window);

    // Builds every row of the layout, once: without a model into the menu
    // bar's own model, otherwise straight into the given one.
    void createActions(Menu::MenuModel *target = nullptr);

    Menu::MenuModel *getMenuModel() const;
    unsigned getWindowContext() const;

public slots:
    // The window rows act on the new window from now on; null disables them.
    void setWindow(QObject *window);

private:
    void appendTopMenu(const Menu::LayoutItem &layoutItem);
    void changeWindow(QObject *window);

    Menu::MenuModel *m_MenuModel = nullptr;
    MenuBarLayout m_Layout;
};

} // namespace Utils
