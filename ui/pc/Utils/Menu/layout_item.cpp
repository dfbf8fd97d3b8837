#include "layout_item.h"

namespace Utils {
namespace Menu {

LayoutItem::LayoutItem(unsigned windowContext, MenuBar::ItemType::Value type, int id,
                       KeyboardShortcuts::Shortcut shortcut, unsigned visibilityContext,
                       MenuBar::Context::Value context)
    : m_Type(type)
    , m_Id(id)
    , m_Shortcut(shortcut)
    , m_WindowContext(windowContext)
    , m_VisibilityContext(visibilityContext)
    , m_Context(context)
{ }

} // namespace Menu
} // namespace Utils
