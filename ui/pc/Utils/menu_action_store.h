#pragma once

#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/menu_id.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Providers {
class MenuActionProvider;
}

namespace Utils {

class TextFieldActionsHandler;

namespace Menu {
class LayoutItem;
class MenuItem;
class MenuModel;
} // namespace Menu

// Keeps the rows of one menu structure by their identifier, builds them from
// layout items, binds them to what they do and names them. Core-library
// action ids (below 42), menu-bar identifiers (42 to 210) and menu action
// ids (from 10000) do not overlap, so one hash holds rows of every kind.
class MenuActionStore : public QObject
{
    Q_OBJECT

public:
    MenuActionStore(Providers::MenuActionProvider *menuActionProvider, QObject *window,
                    QObject *parent);
    ~MenuActionStore() override;

    // The row stored under the id, null when there is none or it is gone.
    Q_INVOKABLE QObject *getMenuItem(int id) const;
    // The row's voter for the context object (QML binds its enabled and
    // visible properties); null without the row.
    Q_INVOKABLE QObject *getVoterObject(int id, QObject *context) const;

    virtual void setTextFieldActionsHandler(TextFieldActionsHandler *handler, bool disconnectOld);

    // Makes, names and stores one row; null for a type that is no row.
    Menu::MenuItem *createMenuItem(const Menu::LayoutItem &item, Menu::MenuModel *parent);
    // Fills the sub-menu of a menu row from the menu's layout item.
    void populateMenu(Menu::MenuItem *menuItem, const Menu::LayoutItem &layoutItem);
    // Appends to the menu what one layout item stands for.
    void populateMenu(Menu::MenuModel *menu, const Menu::LayoutItem &item);
    // Binds a row to its target by its layout item type.
    void connectMenuItem(Menu::MenuItem *menuItem);
    void setText(Menu::MenuItem *menuItem) const;

protected:
    bool event(QEvent *event) override;
    bool hasMenuItems() const;

    QPointer<Providers::MenuActionProvider> m_MenuActionProvider;
    QPointer<TextFieldActionsHandler> m_TextFieldActionsHandler;
    QPointer<QObject> m_Window;

private slots:
    void menuItemAboutToBeDestroyed();

private:
    QString getText(MenuBar::ActionId::Value id) const;
    QString getText(MenuBar::MenuId::Value id) const;
    void connectMenuBarAction(Menu::MenuItem *menuItem);

    QHash<int, QPointer<Menu::MenuItem>> m_MenuItems;
};

} // namespace Utils
