// The rows of the main window's menus and popups as the user reads them,
// for the tests of the full client.
#pragma once

#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "event_settle.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <functional>

namespace PopupRows {

// A row's text without its mnemonic marks.
inline QString plain(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// The rows of a menu-bar menu that show, as the user reads them; with
// markChecked a checked row starts with "* ".
inline QStringList menuRows(const Utils::Menu::MenuItem *menu, bool markChecked)
{
    QStringList rows;
    if (!menu || !menu->getMenuModel())
        return rows;
    for (const Utils::Menu::MenuItem *item : menu->getMenuModel()->getItems())
        if (item->isVisible() && !item->isSeparator())
            rows.append((markChecked && item->isChecked() ? QStringLiteral("* ") : QString())
                        + plain(item->getText()));
    return rows;
}

// The rows of the popup that call opens ("-" for a separator), its
// sub-menus' rows after " > " joined by "|"; a shown popup is saved as a
// screenshot under name in PELLAM_SCREENSHOT_DIR; the popup is closed.
inline QStringList popupRows(Utils::MenuHandler *handler, const std::function<void()> &call,
                             const QString &name)
{
    QPointer<QMenu> menu;
    const QMetaObject::Connection connection = QObject::connect(
        handler, &Utils::MenuHandler::openMenu, [&menu](QMenu *opened) { menu = opened; });
    call();
    QObject::disconnect(connection);
    QStringList rows;
    if (!menu)
        return rows;
    for (const QAction *action : menu->actions()) {
        if (!action->isVisible())
            continue;
        QString row = action->isSeparator() ? QStringLiteral("-") : plain(action->text());
        if (action->menu()) {
            QStringList subRows;
            for (const QAction *subAction : action->menu()->actions())
                subRows.append(plain(subAction->text()));
            row += QStringLiteral(" > ") + subRows.join(QLatin1Char('|'));
        }
        rows.append(row);
    }
    // The menu's paint events have run once it is on the screen.
    if (menu->isVisible() && QTest::qWaitForWindowExposed(menu->windowHandle()))
        settleEvents();
    if (menu->isVisible()) {
        const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/%1.png").arg(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (menu->grab().save(path))
            qInfo("screenshot: %s", qPrintable(path));
    }
    menu->hide();
    QTest::qWaitFor([&menu] { return !menu; }, 5000);
    return rows;
}

} // namespace PopupRows
