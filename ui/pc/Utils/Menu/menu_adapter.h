#pragma once

#include <QtCore/QHash>
#include <QtCore/QModelIndex>
#include <QtCore/QObject>

class QAction;
class QMenu;

namespace Utils {
namespace Menu {

class MenuItem;
class MenuModel;

// Renders a menu model tree into a QMenu (or a QMenuBar) and keeps the menu
// in step: one action per row, one sub-menu per sub-model, each action's
// text, checked, enabled and visible state following its row, triggering the
// action triggering the row, rows added, removed, moved or reset showing up
// in the menu. A menu bar's top model is rendered once; its sub-menus are
// followed. Its parent is the model; it owns no widget (actions are children
// of their menus) and deletes itself when the menu goes.
class MenuAdapter : public QObject
{
    Q_OBJECT

public:
    // windowContextMask: a row's shortcut goes on its action only when the
    // row's window context shares a bit with it.
    MenuAdapter(MenuModel *model, QObject *menuOrMenuBar, int windowContextMask);
    // The menu shows the row's sub-menu model (made when the row has none),
    // and the menu's own action follows the row.
    MenuAdapter(MenuItem *menuItem, QMenu *menu, int windowContextMask);
    ~MenuAdapter() override;

private slots:
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onRowsMoved(const QModelIndex &parent, int first, int last, const QModelIndex &destination,
                     int row);
    void onModelReseted();
    void onMenuModelAboutToChange(Utils::Menu::MenuModel *oldModel,
                                  Utils::Menu::MenuModel *newModel);
    void onMenuObjectDestroyed();

private:
    void connectAndAddMenu(MenuModel *model, QMenu *menu);
    void createMenu(MenuModel *model, QAction *action);
    void handleRowsInserted(MenuModel *model, QObject *menuOrMenuBar, int first, int last);
    QAction *createAction(MenuModel *model, MenuItem *menuItem, QObject *menuOrMenuBar, int row);
    void linkToAction(MenuItem *menuItem, QAction *action);
    void linkShortcut(MenuItem *menuItem, QAction *action);
    static void setActionDetails(const MenuItem *menuItem, QAction *act);
    void cleanUp(MenuItem *menuItem);
    void cleanUp(MenuModel *menuModel, bool deleteMenu);

    unsigned m_WindowContextMask;
    QObject *m_MenuObject;
    QHash<MenuItem *, QAction *> m_Actions;
    QHash<MenuModel *, QMenu *> m_Menus;
};

} // namespace Menu
} // namespace Utils
