#pragma once

#include "Utils/Menu/layout_item.h"
#include "Utils/MenuBar/menu_id.h"

#include <QtCore/QList>

namespace Utils {

// The built-in menu structure of one kind of window, of a context layout or
// of a single menu: a tree of layout items. It depends only on what it is
// built for, never on the session or the configuration; a filter removes
// what the configuration switches off before the rows are made.
class MenuBarLayout
{
public:
    // context EInvalid: the context of the window.
    explicit MenuBarLayout(unsigned windowContext,
                           MenuBar::Context::Value context = MenuBar::Context::EInvalid);
    // A layout of the single menu, built with the window's context.
    MenuBarLayout(unsigned windowContext, MenuBar::MenuId::Value menu);

    const QList<Menu::LayoutItem> &getSubItems() const { return m_SubItems; }
    QList<Menu::LayoutItem> &getSubItems() { return m_SubItems; }
    unsigned getWindowContext() const { return m_WindowContext; }
    // Items of that type and id in the whole tree; a match is not entered.
    int countItems(MenuBar::ItemType::Value type, int id) const;
    // The items that become actionable rows, depth first in display order:
    // actions of every kind and menus without sub items (as themselves);
    // separators, texts, groups and placeholders are left out. Only the
    // flattened form exists, so the flag must be set.
    QList<Menu::LayoutItem> getFlatItems(bool flatten) const;

private:
    MenuBar::Context::Value getContext() const;
    void createLayout(MenuBar::Context::Value context);
    Menu::LayoutItem createSubItems(Menu::LayoutItem parent, MenuBar::Context::Value context) const;

    unsigned m_WindowContext;
    QList<Menu::LayoutItem> m_SubItems;
};

} // namespace Utils
