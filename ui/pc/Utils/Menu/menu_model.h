#pragma once

#include "Utils/MenuBar/item_type.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

class QMenu;
class QTimer;

namespace Utils {

class AggregationVoter;

namespace Menu {

class MenuItem;

// The flat list of rows of one menu; a row that opens a sub-menu holds another
// model, so a menu is a tree of models. QML menus read it through count,
// getItemAt and the row signals. The model votes, for the row that owns it,
// whether any of its rows can be clicked and shown, decides which separators
// show, and forwards the triggers of its rows and sub-menus as one signal.
class MenuModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Roles { MenuItemRole = Qt::UserRole + 1 };

    MenuModel(QObject *parent, unsigned windowContext);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A new row, child of the model, not inserted.
    MenuItem *createMenuItem(const QString &text);
    // Null outside the rows.
    Q_INVOKABLE Utils::Menu::MenuItem *getItemAt(int row) const;
    QList<MenuItem *> getItems() const;
    AggregationVoter *getVoter() const;
    int indexOf(const MenuItem *item) const;
    // The first row at or after start built from a layout item of that type
    // (and, for any type, that id), or -1.
    int indexOfItemType(MenuBar::ItemType::Value type, int id, int start) const;
    // With false, true when no row but separators and labels would be shown;
    // with true, only when there is no row at all.
    bool isEmpty(bool countSeparators) const;

    // A new model (child of parent) mirroring the menu's actions and, as
    // sub-models, its sub-menus; null for a null menu.
    static MenuModel *createModelFromQMenu(QMenu *menu, QObject *parent);

    // An index outside the rows appends.
    MenuItem *addMenuItem(MenuItem *item, int row = -1);
    MenuItem *addSeparator(int row = -1);
    // A disabled text row.
    MenuItem *addLabel(const QString &text, int row = -1);
    void removeMenuItem(int row);
    void removeMenuItem(MenuItem *item);
    void moveItem(int fromRow, int toRow);
    void moveItem(MenuItem *item, int toRow);
    void clear();

signals:
    void countChanged(int count);
    // Any row of this model or of its sub-menus was triggered.
    void triggered(Utils::Menu::MenuItem *item);

private slots:
    void onMenuItemDestroyed();
    void onMenuItemTriggered(bool checked);
    void onMenuMenuItemTriggered(Utils::Menu::MenuItem *menuItem);
    void onCheckItems(bool unused = false);
    void onItemVisibleChanged(bool unused);
    void updateSeparatorVisibility();

private:
    void release(MenuItem *item);

    unsigned m_WindowContext;
    QList<MenuItem *> m_Items;
    AggregationVoter *m_Voter;
    QTimer *m_DelayedSeparatorUpdateTimer;
};

} // namespace Menu
} // namespace Utils
