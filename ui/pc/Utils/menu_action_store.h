#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Utils {

namespace Menu {
class MenuItem;
}

// Keeps the rows of one menu structure by their identifier. Core-library
// action ids, menu-bar identifiers (42 to 210) and menu action ids (from
// 10000) do not overlap, so one hash holds rows of every kind.
class MenuActionStore : public QObject
{
    Q_OBJECT

public:
    explicit MenuActionStore(QObject *parent);

    // The row stored under the id, null when there is none or it is gone.
    Q_INVOKABLE QObject *getMenuItem(int id) const;

protected:
    // A second row under the same id replaces the first in the store only.
    void storeMenuItem(int id, Menu::MenuItem *item);

private:
    QHash<int, QPointer<Menu::MenuItem>> m_MenuItems;
};

} // namespace Utils
