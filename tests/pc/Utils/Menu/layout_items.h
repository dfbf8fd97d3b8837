// Reading built menu layouts in tests: the ids of a list of items, and a
// menu among them by id.
#pragma once

#include "Utils/Menu/layout_item.h"

#include <QtCore/QList>

namespace LayoutItems {

inline QList<int> ids(const QList<Utils::Menu::LayoutItem> &items)
{
    QList<int> result;
    for (const Utils::Menu::LayoutItem &item : items)
        result.append(item.getId());
    return result;
}

inline const Utils::Menu::LayoutItem *findMenu(const QList<Utils::Menu::LayoutItem> &items,
                                               int menu)
{
    for (const Utils::Menu::LayoutItem &item : items)
        if (item.getType() == Utils::MenuBar::ItemType::EMenu && item.getId() == menu)
            return &item;
    return nullptr;
}

} // namespace LayoutItems
