#pragma once

#include <QtCore/QHash>
#include <QtCore/QModelIndex>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAction;
class QMenu;

namespace Utils {
namespace Menu {

class MenuItem;
class MenuModel;

// Renders a menu model tree into a QMenu and keeps the menu in step: one
// action per row, one sub-menu per sub-model, each action's text, checked,
// enabled and visible state following its row, triggering the action
// triggering the row, rows added, removed or reset showing up in the menu.
// Its parent is the model; it owns no widget (actions are children of their
// menus) and deletes itself when the menu goes.
class MenuAdapter : public QObject
{
    Q_OBJECT

public:
    // windowContextMask: a row's shortcut goes on its action only when the
    // row's window context shares a bit with it.
    MenuAdapter(MenuModel *model, QObject *menuObject, int windowContextMask);

private slots:
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onModelReseted();
    void onMenuModelAboutToChange(Utils::Menu::MenuModel *oldModel,
                                  Utils::Menu::MenuModel *newModel);
    void onMenuObjectDestroyed();

private:
    void connectAndAddMenu(MenuModel *model, QMenu *menu);
    void createMenu(MenuModel *model, QAction *action);
    void handleRowsInserted(MenuModel *model, QMenu *menu, int first, int last);
    void linkToAction(MenuItem *menuItem, QAction *action);
    void cleanUp(MenuItem *menuItem);
    void cleanUp(MenuModel *model, bool deleteMenu);

    unsigned m_WindowContextMask;
    QObject *m_MenuObject;
    QHash<MenuItem *, QAction *> m_Actions;
    QHash<MenuModel *, QMenu *> m_Menus;
};

} // namespace Menu
} // namespace Utils
