#pragma once

#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/context.h"
#include "Utils/MenuBar/menu_id.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Actions {
class Provider;
}
} // namespace Kelvo

namespace Providers {
class MenuActionProvider;
}

namespace Utils {

class CommunicationSessionUiData;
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
    // Names the row by its kind: core-library actions, menu-bar actions and
    // menus get their text here; an empty text leaves the row's text alone.
    void setText(Menu::MenuItem *menuItem) const;

    // The translated row texts, empty for an id without one.
    QString getText(int kelvoActionId, MenuBar::Context::Value context) const;
    QString getText(MenuBar::ActionId::Value id) const;
    QString getText(MenuBar::MenuId::Value id) const;
    // The text of a core-library action row in or outside a communications
    // window, while its kind of communication is active or not.
    static QString getText(int kelvoActionId, MenuBar::Context::Value context, bool inCommsWindow,
                           bool active);

    // A text cut to the limit for a row: the maximum length, or with a
    // reserved length the larger of what is left and half the maximum. A
    // longer text keeps limit - 1 characters and ends with "..."; ampersands
    // of the result show as themselves.
    static QString limitText(const QString &text, int maxLength, int reservedLength);
    // The name with each "&" doubled, so that put into a row text it shows
    // as written and marks no mnemonic.
    static QString escapeMnemonics(const QString &name);

    // The session data when the store belongs to a communications window.
    CommunicationSessionUiData *getCommsUiData() const;

public slots:
    // The user's room is (true) or is no longer an external meeting
    // platform's room: the My Room rows are named again.
    void crossLaunchActivationChanged(bool isActive);

protected:
    bool event(QEvent *event) override;
    bool hasMenuItems() const;

    QPointer<Providers::MenuActionProvider> m_MenuActionProvider;
    QPointer<TextFieldActionsHandler> m_TextFieldActionsHandler;
    QPointer<QObject> m_Window;
    QPointer<Kelvo::Actions::Provider> m_ActionsProvider;
    bool m_IsCrossLaunchMeeting = false;

private slots:
    void menuItemAboutToBeDestroyed();

private:
    // Whether the communication that the core-library action starts is
    // running in the session of the actions provider.
    bool isCommunicationActive(int kelvoActionId) const;
    void connectMenuBarAction(Menu::MenuItem *menuItem);

    QHash<int, QPointer<Menu::MenuItem>> m_MenuItems;
};

} // namespace Utils
