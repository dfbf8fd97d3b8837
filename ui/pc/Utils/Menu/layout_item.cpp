/*
 * Keeps the fields of a layout item in one reference-counted block. The constructor fills the
 * block, copies just point to it, and the const getters read it in place. Sub items are added
 * afterwards through the non-const getSubItems, which gives the item its own block first if others
 * share it.
 */
#include "layout_item.h"

namespace Utils {
namespace Menu {

// QSharedData carries the reference count, and the implicit copy constructor makes the clone when
// an item detaches.
class LayoutItem::Data : public QSharedData
{
public:
    Data(MenuBar::ItemType::Value type, int id, KeyboardShortcuts::Shortcut shortcut,
         unsigned windowContext, unsigned visibilityContext, MenuBar::Context::Value context)
        : type(type)
        , id(id)
        , shortcut(shortcut)
        , windowContext(windowContext)
        , visibilityContext(visibilityContext)
        , context(context)
    { }

    MenuBar::ItemType::Value type;
    int id;
    // Starts empty; cloning the block copies this list, whose items in turn share their own
    // blocks.
    QList<LayoutItem> subItems;
    KeyboardShortcuts::Shortcut shortcut;
    unsigned windowContext;
    unsigned visibilityContext;
    MenuBar::Context::Value context;
};

LayoutItem::LayoutItem(unsigned windowContext, MenuBar::ItemType::Value type, int id,
                       KeyboardShortcuts::Shortcut shortcut, unsigned visibilityContext,
                       MenuBar::Context::Value context)
    : d(new Data(type, id, shortcut, windowContext, visibilityContext, context))
{ }

// Defaulted here and not in the header because QSharedDataPointer needs the complete Data type to
// copy or release it.
LayoutItem::LayoutItem(const LayoutItem &other) = default;
LayoutItem &LayoutItem::operator=(const LayoutItem &other) = default;
LayoutItem::~LayoutItem() = default;

MenuBar::ItemType::Value LayoutItem::getType() const
{
    return d->type;
}

int LayoutItem::getId() const
{
    return d->id;
}

KeyboardShortcuts::Shortcut LayoutItem::getShortcut() const
{
    return d->shortcut;
}

unsigned LayoutItem::getWindowContext() const
{
    return d->windowContext;
}

unsigned LayoutItem::getVisibilityContext() const
{
    return d->visibilityContext;
}

MenuBar::Context::Value LayoutItem::getContext() const
{
    return d->context;
}

const QList<LayoutItem> &LayoutItem::getSubItems() const
{
    return d->subItems;
}

QList<LayoutItem> &LayoutItem::getSubItems()
{
    // The non-const arrow operator detaches even if the caller only reads, so read through a const
    // item to avoid a needless clone.
    return d->subItems;
}

} // namespace Menu
} // namespace Utils
