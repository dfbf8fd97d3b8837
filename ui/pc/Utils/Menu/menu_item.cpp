/*
 * Keeps the state of one menu row and announces each change by signal. Enabled and visible states
 * arrive from the aggregator, which gathers votes from outside objects and from the sub-menu; the
 * other properties are set directly. The presentation kind is computed on demand from the sub-menu
 * flag, the separator flag and the layout type, so setters that alter the first two note the kind
 * beforehand and let emitTypeChange compare. Attaching a sub-menu also hides the row's shortcut,
 * which stays stored and shows again when the sub-menu goes.
 */
#include "menu_item.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/aggregation_voter.h"
#include "Utils/Menu/item_type.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/menu_id.h"

#include <quor/checks.h>

namespace Utils {
namespace Menu {

MenuItem::MenuItem(const QString &text, QObject *parent, unsigned windowContext)
    : QObject(parent)
    , m_WindowContext(windowContext)
    , m_Text(text)
    , m_Aggregator(new AggregationEnabler(this, true))
{
    CONNECT(m_Aggregator, &AggregationEnabler::visible, this, &MenuItem::setIsVisible);
    CONNECT(m_Aggregator, &AggregationEnabler::enabled, this, &MenuItem::setIsEnabled);
    // The row's action runs on a later pass, after the clicked menu closed.
    CONNECT(this, &MenuItem::deferredTrigger, this, &MenuItem::trigger, Qt::QueuedConnection);
}

MenuItem::MenuItem(QObject *parent, unsigned windowContext)
    : MenuItem(QString(), parent, windowContext)
{ }

// The aggregator's last signals while its voters die must not reach a row
// that is going away.
MenuItem::~MenuItem()
{
    // Sent first, while the object is still a complete MenuItem: listeners can still read its
    // text, sub-menu and voters, which is too late once QObject::destroyed fires.
    emit aboutToBeDestroyed();
    disconnect(m_Aggregator, nullptr, this, nullptr);
    // Drops the pointers only; it does not delete the voters.
    m_Voters.clear();
}

MenuItem *MenuItem::fromLayoutItem(const LayoutItem &item, MenuModel *model)
{
    const MenuBar::ItemType::Value type = item.getType();
    if (type == MenuBar::ItemType::EActionGroup || type == MenuBar::ItemType::ELayout
        || type == MenuBar::ItemType::EInvalid) {
        LOG_ERROR << "!unallowedTypes.contains( item.getType() ) failed. Returning from failed "
                     "assertion with return value";
        return nullptr;
    }
    CHECK_RETURN_VAL(model, nullptr);
    MenuItem *row = model->createMenuItem(QString());
    // Set before the shortcut, because setShortcut asks for the presentation kind and a text row
    // must already count as a label there.
    row->m_LayoutType = type;
    row->m_ItemId = static_cast<unsigned>(item.getId());
    row->m_VisibilityContext = item.getVisibilityContext();
    row->m_Context = item.getContext();
    row->setShortcut(KeyboardShortcuts::getShortcut(item.getShortcut()));
    if (type == MenuBar::ItemType::ESeparator)
        row->setIsSeparator(true);
    // Must come before the sub-menu is made below: registerWithSubMenu reads the appearance when
    // the model is attached, and the default EEnabled would connect the wrong votes.
    row->m_Appearance = appearanceOf(item);
    // A text row casts its disabling vote in its own name, so votes from other senders do not
    // replace it.
    if (type == MenuBar::ItemType::EMenu)
        row->getCreateMenuModel(false);
    else if (type == MenuBar::ItemType::EText)
        row->m_Aggregator->setEnabledBySender(false, row);
    return row;
}

// The menus of the menu bar and the contact menu keep their own state; a few
// sub-menus only grey out when nothing in them can be clicked; every other
// sub-menu also disappears when nothing in it can be shown.
Appearance::Value MenuItem::appearanceOf(const LayoutItem &item)
{
    const int id = item.getId();
    // The test relies on the numeric order of MenuId: an id added between these two is left
    // untouched as well. Only the id counts, not the item's type, and within this class the result
    // matters once the row has a sub-menu.
    if (id >= MenuBar::MenuId::EFileOrAppName && id <= MenuBar::MenuId::EContact)
        return Appearance::EUntouched;
    switch (id) {
    case MenuBar::MenuId::EGroups:
    case MenuBar::MenuId::ESharing:
    case MenuBar::MenuId::EAddToGroup:
    case MenuBar::MenuId::ERemoveFromGroup:
        return Appearance::EEnabled;
    default:
        return Appearance::EVisible;
    }
}

QString MenuItem::getText() const
{
    return m_Text;
}

QString MenuItem::getIconSource() const
{
    return m_IconSource;
}

bool MenuItem::isSeparator() const
{
    return m_IsSeparator;
}

bool MenuItem::isCheckable() const
{
    return m_IsCheckable;
}

bool MenuItem::isChecked() const
{
    return m_IsChecked;
}

bool MenuItem::isEnabled() const
{
    return m_IsEnabled;
}

bool MenuItem::isVisible() const
{
    return m_IsVisible;
}

QVariant MenuItem::getData() const
{
    return m_Data;
}

QKeySequence MenuItem::getShortcut(bool force) const
{
    // Tests the flag rather than the model pointer, because setMenuModel changes the flag first
    // and announces the new shortcut before the pointer moves.
    if (m_HasSubMenu && !force)
        return QKeySequence();
    return m_Shortcut;
}

QString MenuItem::getShortcutText(bool force) const
{
    // Portable text keeps one spelling on all platforms, such as Ctrl+S, and is empty for an empty
    // sequence.
    return getShortcut(force).toString(QKeySequence::PortableText);
}

int MenuItem::getItemType() const
{
    // The order sets the priority: a sub-menu outranks the separator flag, which outranks a text
    // layout type. A separator that gains a sub-menu therefore reports EMenu.
    if (m_HasSubMenu)
        return ItemType::EMenu;
    if (m_IsSeparator)
        return ItemType::ESeparator;
    if (m_LayoutType == MenuBar::ItemType::EText)
        return ItemType::ELabel;
    return ItemType::EPlain;
}

MenuModel *MenuItem::getMenuModel() const
{
    return m_MenuModel;
}

unsigned MenuItem::getWindowContext() const
{
    return m_WindowContext;
}

unsigned MenuItem::getVisibilityContext() const
{
    return m_VisibilityContext;
}

unsigned MenuItem::getLayoutItemId() const
{
    return m_ItemId;
}

MenuBar::ItemType::Value MenuItem::getLayoutItemType() const
{
    return m_LayoutType;
}

MenuBar::Context::Value MenuItem::getContext() const
{
    return m_Context;
}

Appearance::Value MenuItem::getAppearance() const
{
    return m_Appearance;
}

MenuModel *MenuItem::getCreateMenuModel(bool force)
{
    // Forcing replaces an existing sub-menu, so pointers to the earlier one must not be kept:
    // setMenuModel schedules it for deletion if this row is its parent.
    if (!m_MenuModel || force)
        setMenuModel(new MenuModel(this, m_WindowContext));
    return m_MenuModel;
}

void MenuItem::setMenuModel(MenuModel *model)
{
    if (model == m_MenuModel)
        return;
    // The kind has to be read before the flag changes, or emitTypeChange would see no difference.
    // Swapping one sub-menu for another leaves the kind at EMenu and sends no type signal.
    const int typeBefore = getItemType();
    m_HasSubMenu = model != nullptr;
    emitTypeChange(typeBefore);
    MenuModel *oldModel = m_MenuModel;
    emit menuModelAboutToChange(oldModel, model);
    if (oldModel) {
        // The old sub-menu stops voting before it is let go, so its state no longer affects this
        // row even if another owner keeps it alive.
        oldModel->getVoter()->removeAggregator(m_Aggregator);
        if (oldModel->parent() == this)
            oldModel->deleteLater();
    }
    m_MenuModel = model;
    // Needs the new pointer in place, and does nothing after a detach.
    registerWithSubMenu();
    emit menuModelChanged(model);
}

// The sub-menu's votes reach the row as far as the appearance lets them.
void MenuItem::registerWithSubMenu()
{
    if (!m_MenuModel || m_Appearance == Appearance::EUntouched)
        return;
    const int flags = m_Appearance == Appearance::EEnabled ? AggregationVoter::EnabledFlag
                                                           : AggregationVoter::BothFlags;
    m_MenuModel->getVoter()->addAggregator(m_Aggregator, flags);
}

AggregationEnabler *MenuItem::getAggregator() const
{
    return m_Aggregator;
}

AggregationVoter *MenuItem::getCreateVoter(QObject *context)
{
    CHECK_RETURN_VAL(context, nullptr);
    AggregationVoter *voter = m_Voters.value(context);
    // The destroyed connection is made only along with a new voter, so repeated calls for one
    // context share a voter and a single connection.
    if (!voter) {
        voter = new AggregationVoter(m_Aggregator);
        m_Voters.insert(context, voter);
        CONNECT(context, &QObject::destroyed, this, &MenuItem::onVoterContextDestroyed);
    }
    return voter;
}

// A vote outlives nobody who cast it: a closed tab's enabler must not keep
// a row disabled, and a later object at the same address starts afresh.
void MenuItem::onVoterContextDestroyed(QObject *context)
{
    // The context is already partly destroyed here and serves only as a key. For an unknown key
    // take gives null, which delete accepts.
    delete m_Voters.take(context);
}

void MenuItem::setText(const QString &text)
{
    // Setting an equal value is silent, here and in the setters below. MenuItemAdapter depends on
    // this: it writes the whole state on each action change, and only real differences are
    // signalled.
    if (m_Text == text)
        return;
    m_Text = text;
    emit textChanged(text);
}

void MenuItem::setIconSource(const QString &iconSource)
{
    if (m_IconSource == iconSource)
        return;
    m_IconSource = iconSource;
    emit iconSourceChanged(iconSource);
}

void MenuItem::setIsSeparator(bool isSeparator)
{
    if (m_IsSeparator == isSeparator)
        return;
    const int typeBefore = getItemType();
    m_IsSeparator = isSeparator;
    emit isSeparatorChanged(isSeparator);
    emitTypeChange(typeBefore);
}

void MenuItem::setIsCheckable(bool isCheckable)
{
    if (m_IsCheckable == isCheckable)
        return;
    m_IsCheckable = isCheckable;
    emit isCheckableChanged(isCheckable);
}

void MenuItem::setIsChecked(bool isChecked)
{
    if (m_IsChecked == isChecked)
        return;
    m_IsChecked = isChecked;
    emit isCheckedChanged(isChecked);
}

void MenuItem::setShortcut(const QKeySequence &shortcut)
{
    if (m_Shortcut == shortcut)
        return;
    m_Shortcut = shortcut;
    // Rows of another kind store the sequence silently; emitTypeChange announces it if their kind
    // changes later.
    if (getItemType() != ItemType::EPlain)
        return;
    emit shortcutChanged(getShortcut(false));
    emit shortcutTextChanged(getShortcutText(false));
}

void MenuItem::setIsEnabled(bool isEnabled)
{
    if (m_IsEnabled == isEnabled)
        return;
    m_IsEnabled = isEnabled;
    emit isEnabledChanged(isEnabled);
}

void MenuItem::setIsVisible(bool isVisible)
{
    if (m_IsVisible == isVisible)
        return;
    m_IsVisible = isVisible;
    emit isVisibleChanged(isVisible);
}

void MenuItem::setData(const QVariant &data)
{
    // No signal goes with the data, so readers must call getData again to see a new value.
    m_Data = data;
}

void MenuItem::trigger()
{
    // Toggled before the signal, so listeners get the new state: an unchecked checkable row sends
    // isCheckedChanged(true), then triggered(true).
    if (m_IsCheckable)
        setIsChecked(!m_IsChecked);
    emit triggered(m_IsChecked);
}

QKeySequence MenuItem::getEffectiveShortcut() const
{
    return getShortcut(false);
}

QString MenuItem::getEffectiveShortcutText() const
{
    return getShortcutText(false);
}

// The shortcut shown changes between empty and the row's own sequence when a
// sub-menu comes or goes.
void MenuItem::emitTypeChange(int typeBefore)
{
    const int type = getItemType();
    if (type == typeBefore)
        return;
    emit itemTypeChanged(type);
    // With no stored sequence the shown shortcut is empty before and after. With Ctrl+N stored,
    // attaching a sub-menu announces an empty shortcut and detaching it announces Ctrl+N.
    if (m_Shortcut.isEmpty())
        return;
    emit shortcutChanged(getShortcut(false));
    emit shortcutTextChanged(getShortcutText(false));
}

} // namespace Menu
} // namespace Utils
