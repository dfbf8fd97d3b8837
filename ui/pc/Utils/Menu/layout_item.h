#pragma once

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/MenuBar/context.h"
#include "Utils/MenuBar/item_type.h"
#include "Utils/MenuBar/window_context.h"

#include <QtCore/QList>
#include <QtCore/QSharedDataPointer>

namespace Utils {
namespace Menu {

// One item of a menu layout: what kind of row it stands for, the id that
// kind gives meaning to, its shortcut, the window whose layout made it, the
// windows that show it and, for core-library actions, the context whose
// texts they take. Only menus have sub items. Implicitly shared: copies
// share their data until one of them changes it.
class LayoutItem
{
public:
    static constexpr int s_SeparatorId = -2147483647 - 1;

    LayoutItem(unsigned windowContext, MenuBar::ItemType::Value type, int id,
               KeyboardShortcuts::Shortcut shortcut = KeyboardShortcuts::sNone,
               unsigned visibilityContext
               = static_cast<unsigned>(MenuBar::WindowContext::EAllContexts),
               MenuBar::Context::Value context = MenuBar::Context::EInvalid);
    LayoutItem(const LayoutItem &other);
    LayoutItem &operator=(const LayoutItem &other);
    ~LayoutItem();

    MenuBar::ItemType::Value getType() const;
    int getId() const;
    KeyboardShortcuts::Shortcut getShortcut() const;
    unsigned getWindowContext() const;
    unsigned getVisibilityContext() const;
    MenuBar::Context::Value getContext() const;
    const QList<LayoutItem> &getSubItems() const;
    // Detaches this copy from the others first.
    QList<LayoutItem> &getSubItems();

private:
    class Data;
    QSharedDataPointer<Data> d;
};

} // namespace Menu
} // namespace Utils
