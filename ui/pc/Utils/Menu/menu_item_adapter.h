#pragma once

#include <QtCore/QObject>

class QAction;
class QMenu;

namespace Utils {
namespace Menu {

class MenuItem;
class MenuModel;

// Makes a menu row mirror an existing QAction: its text, separator, checkable
// and checked states, its shortcut and its enabled and visible votes follow
// the action, and triggering the row makes the action emit triggered. It
// never deletes the action.
class MenuItemAdapter : public QObject
{
    Q_OBJECT

public:
    // Parent: the row.
    MenuItemAdapter(MenuItem *menuItem, QAction *action);
    // The row mirrors the menu's own action, and its sub-menu model (which it
    // must have) gets one mirrored row per action of the menu.
    MenuItemAdapter(MenuItem *menuItem, QMenu *menu);
    // Parent: the model, which gets one mirrored row per action of the menu.
    MenuItemAdapter(MenuModel *menuModel, QMenu *menu);

private slots:
    void onQActionChanged();

private:
    void updateMenuItem(QAction *action);
    // Sub-menus of the actions are not descended into.
    static void createSubItems(MenuModel *menuModel, QMenu *menu);

    MenuItem *m_MenuItem = nullptr;
    // The row had no shortcut of its own, so it takes the action's.
    bool m_UseActionShortcut = false;
};

} // namespace Menu
} // namespace Utils
