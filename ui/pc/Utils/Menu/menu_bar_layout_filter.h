#pragma once

#include "Utils/Menu/layout_item.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/menu_id.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace Kelvo {
namespace Configuration {
class Config;
}
} // namespace Kelvo

namespace Utils {

class MenuBarLayout;

// Removes from a layout, in place, the entries that the server configuration
// of the signed-in user switches off, by fixed rules per entry. Menus that
// become empty and leftover separators stay: the menu model hides them.
class MenuBarLayoutFilter
{
public:
    MenuBarLayoutFilter(const Kelvo::Configuration::Config *config, MenuBarLayout &layout);

    static void filterLayout(const Kelvo::Configuration::Config *config, MenuBarLayout &layout);

    void filter();
    bool isEnabled(const Menu::LayoutItem &item) const;

private:
    void filterItems(QList<Menu::LayoutItem> &items) const;
    bool isProviderActionEnabled(int id) const;
    bool isActionGroupEnabled(int id) const;
    bool isMenuBarActionEnabled(MenuBar::ActionId::Value id) const;
    bool isMenuEnabled(MenuBar::MenuId::Value id) const;
    bool isConferenceEnabled() const;

    bool flag(int item) const;
    QString text(int item) const;
    // True when at least two of the three flag items are on; all are read.
    bool twoOf(int first, int second, int third) const;
    bool isOstrevMeetingSharing() const;

    const Kelvo::Configuration::Config *m_Config;
    MenuBarLayout &m_Layout;
};

} // namespace Utils
