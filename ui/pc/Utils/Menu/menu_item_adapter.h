#pragma once

#include <QtCore/QObject>

class QAction;
class QMenu;

namespace Utils {
namespace Menu {

class MenuItem;
class MenuModel;

// Makes a menu row mirror an existing QAction: its text, separator, checkable
// and checked states and its shortcut follow the action, and triggering the
// row makes the action emit triggered.
class MenuItemAdapter : public QObject
{
    Q_OBJECT

public:
    // Parent: the row.
    MenuItemAdapter(MenuItem *menuItem, QAction *action);

private slots:
    void onQActionChanged();

private:
    void updateMenuItem(const QAction *action);

    MenuItem *m_MenuItem;
    // The row had no shortcut of its own, so it takes the action's.
    bool m_UseActionShortcut;
};

} // namespace Menu
} // namespace Utils
