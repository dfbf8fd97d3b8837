#pragma once

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/MenuBar/context.h"
#include "Utils/MenuBar/item_type.h"
#include "Utils/MenuBar/window_context.h"

#include <QtCore/QList>

namespace Utils {
namespace Menu {

// One item of a menu layout: what kind of row it stands for, the id that
// kind gives meaning to, its shortcut, the window whose layout made it, the
// windows that show it and, for core-library actions, the context whose
// texts they take. Only menus have sub items. A value: copies share their
// sub items until one of them changes them.
class LayoutItem
{
public:
    static constexpr int s_SeparatorId = -2147483647 - 1;

    LayoutItem(unsigned windowContext, MenuBar::ItemType::Value type, int id,
               KeyboardShortcuts::Shortcut shortcut = KeyboardShortcuts::sNone,
               unsigned visibilityContext
               = static_cast<unsigned>(MenuBar::WindowContext::EAllContexts),
               MenuBar::Context::Value context = MenuBar::Context::EInvalid);

    MenuBar::ItemType::Value getType() const { return m_Type; }
    int getId() const { return m_Id; }
    KeyboardShortcuts::Shortcut getShortcut() const { return m_Shortcut; }
    unsigned getWindowContext() const { return m_WindowContext; }
    unsigned getVisibilityContext() const { return m_VisibilityContext; }
    MenuBar::Context::Value getContext() const { return m_Context; }
    const QList<LayoutItem> &getSubItems() const { return m_SubItems; }
    QList<LayoutItem> &getSubItems() { return m_SubItems; }

private:
    MenuBar::ItemType::Value m_Type;
    int m_Id;
    QList<LayoutItem> m_SubItems;
    KeyboardShortcuts::Shortcut m_Shortcut;
    unsigned m_WindowContext;
    unsigned m_VisibilityContext;
    MenuBar::Context::Value m_Context;
};

} // namespace Menu
} // namespace Utils
