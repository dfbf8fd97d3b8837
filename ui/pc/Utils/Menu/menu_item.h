#pragma once

#include "Utils/Menu/appearance.h"
#include "Utils/MenuBar/context.h"
#include "Utils/MenuBar/item_type.h"
#include "Utils/MenuBar/window_context.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtGui/QKeySequence>

namespace Utils {

class AggregationEnabler;
class AggregationVoter;

namespace Menu {

class LayoutItem;
class MenuModel;

// One row of a menu: a plain action, a label, a separator or an entry that
// opens a sub-menu. The row holds what a menu shows and reports clicks; its
// enabled and visible states are the agreement of everybody who votes on
// them through its aggregator.
class MenuItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ getText WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString iconSource READ getIconSource NOTIFY iconSourceChanged)
    Q_PROPERTY(bool separator READ isSeparator NOTIFY isSeparatorChanged)
    Q_PROPERTY(bool checkable READ isCheckable NOTIFY isCheckableChanged)
    Q_PROPERTY(bool checked READ isChecked NOTIFY isCheckedChanged)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY isVisibleChanged)
    Q_PROPERTY(QKeySequence shortcut READ getEffectiveShortcut NOTIFY shortcutChanged)
    Q_PROPERTY(QString shortcutText READ getEffectiveShortcutText NOTIFY shortcutTextChanged)
    Q_PROPERTY(Utils::Menu::MenuModel *menuModel READ getMenuModel NOTIFY menuModelChanged)
    Q_PROPERTY(int itemType READ getItemType NOTIFY itemTypeChanged)
    Q_PROPERTY(unsigned windowContext READ getWindowContext CONSTANT)
    Q_PROPERTY(unsigned visibilityContext READ getVisibilityContext CONSTANT)
    Q_PROPERTY(unsigned itemId READ getLayoutItemId CONSTANT)

public:
    MenuItem(const QString &text, QObject *parent, unsigned windowContext);
    MenuItem(QObject *parent, unsigned windowContext);
    ~MenuItem() override;

    // A row made by the model (not inserted) for a layout item, with the
    // item's type, id, shortcut and contexts and the appearance its id
    // gives; a menu item gets an empty sub-menu, a text item is a label that
    // stays disabled. Null for the types that stand for several rows (action
    // groups, layout placeholders) or none.
    static MenuItem *fromLayoutItem(const LayoutItem &item, MenuModel *model);

    QString getText() const;
    QString getIconSource() const;
    bool isSeparator() const;
    bool isCheckable() const;
    bool isChecked() const;
    bool isEnabled() const;
    bool isVisible() const;
    QVariant getData() const;
    // A row with a sub-menu shows no shortcut unless force is set.
    QKeySequence getShortcut(bool force) const;
    QString getShortcutText(bool force) const;
    // The presentation kind, an ItemType value.
    int getItemType() const;
    MenuModel *getMenuModel() const;
    unsigned getWindowContext() const;
    unsigned getVisibilityContext() const;
    unsigned getLayoutItemId() const;
    MenuBar::ItemType::Value getLayoutItemType() const;
    MenuBar::Context::Value getContext() const;
    Appearance::Value getAppearance() const;

    // The sub-menu model, made (as a child of the row) when there is none or
    // when forced.
    MenuModel *getCreateMenuModel(bool force);
    // Attaches, replaces or detaches the sub-menu; the row follows the
    // sub-menu's votes as its appearance says. A replaced sub-menu that the
    // row owns is deleted later.
    void setMenuModel(MenuModel *model);

    // Where every vote on the row's enabled and visible states lands.
    AggregationEnabler *getAggregator() const;
    // The voter through which one outside object votes on the row: made on
    // first use (voting true on both states); it and its votes go when the
    // object goes. Null for a null context.
    AggregationVoter *getCreateVoter(QObject *context);

signals:
    void deferredTrigger();
    void triggered(bool checked = false);
    void aboutToBeDestroyed();
    void menuModelAboutToChange(Utils::Menu::MenuModel *oldModel, Utils::Menu::MenuModel *newModel);
    void textChanged(QString text);
    void iconSourceChanged(QString iconSource);
    void isSeparatorChanged(bool isSeparator);
    void isCheckableChanged(bool isCheckable);
    void isCheckedChanged(bool isChecked);
    void isEnabledChanged(bool isEnabled);
    void isVisibleChanged(bool isVisible);
    void shortcutChanged(QKeySequence sequence);
    void shortcutTextChanged(QString sequence);
    void menuModelChanged(Utils::Menu::MenuModel *model);
    void itemTypeChanged(int type);

public slots:
    void setText(const QString &text);
    void setIconSource(const QString &iconSource);
    void setIsSeparator(bool isSeparator);
    void setIsCheckable(bool isCheckable);
    void setIsChecked(bool isChecked);
    void setShortcut(const QKeySequence &shortcut);
    void setData(const QVariant &data);
    void trigger();

private slots:
    // Targets of the aggregator only.
    void setIsEnabled(bool isEnabled);
    void setIsVisible(bool isVisible);

private:
    static Appearance::Value appearanceOf(const LayoutItem &item);
    QKeySequence getEffectiveShortcut() const;
    QString getEffectiveShortcutText() const;
    void emitTypeChange(int typeBefore);
    void registerWithSubMenu();
    void onVoterContextDestroyed(QObject *context);

    MenuBar::ItemType::Value m_LayoutType = MenuBar::ItemType::EInvalid;
    unsigned m_ItemId = 0x80000000u;
    unsigned m_WindowContext;
    unsigned m_VisibilityContext = static_cast<unsigned>(MenuBar::WindowContext::EAllContexts);
    MenuBar::Context::Value m_Context = MenuBar::Context::EInvalid;
    Appearance::Value m_Appearance = Appearance::EEnabled;
    QString m_Text;
    QString m_IconSource;
    bool m_IsSeparator = false;
    bool m_IsCheckable = false;
    bool m_IsChecked = false;
    bool m_IsEnabled = true;
    bool m_IsVisible = true;
    QKeySequence m_Shortcut;
    QVariant m_Data;
    AggregationEnabler *m_Aggregator;
    MenuModel *m_MenuModel = nullptr;
    bool m_HasSubMenu = false;
    QHash<QObject *, AggregationVoter *> m_Voters;
};

} // namespace Menu
} // namespace Utils
