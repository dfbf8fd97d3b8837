/*
 * Builds the tray icon and keeps its context menu in step with the session's menus. Adding or
 * clearing menus changes the list and then rebuilds the whole menu from it. Actions and menus
 * belong to others and are held by QPointer, so destroyed ones are skipped.
 */
#include "tray.h"

#include "Utils/Core/checked_connect.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace {

constexpr qreal kMenuOpacity = 0.9;

// Adds the action when it still exists, with a separator after it when asked.
void addAction(QMenu *menu, QAction *action, bool separatorAfter)
{
    if (!action)
        return;
    menu->addAction(action);
    if (separatorAfter)
        menu->addSeparator();
}

} // namespace

Tray::Tray(QAction *signOut, QAction *quit, QAction *about, QAction *openApplication,
           QObject *parent)
    : QObject(parent)
    , m_TrayIcon(new QSystemTrayIcon(this))
    , m_Menu(new QMenu(QStringLiteral("Testing")))
    , m_SignOut(signOut)
    , m_Quit(quit)
    , m_About(about)
    , m_OpenApplication(openApplication)
{
    rebuildMenu();
    updateToolTip();
    m_Menu->setWindowOpacity(kMenuOpacity);
    m_TrayIcon->setContextMenu(m_Menu);
    CONNECT(m_TrayIcon, &QSystemTrayIcon::activated, this, &Tray::activated);
    m_TrayIcon->setIcon(QIcon(QStringLiteral(":/app_icon.ico")));
    m_TrayIcon->show();
}

Tray::~Tray()
{
    // The menu has no parent, and setContextMenu does not take ownership, so it must be deleted
    // here.
    delete m_Menu;
}

void Tray::updateToolTip()
{
    m_TrayIcon->setToolTip(QCoreApplication::applicationName());
}

void Tray::addMenu(QMenu *menu)
{
    m_Menus.append(menu);
    rebuildMenu();
}

void Tray::clearMenus()
{
    m_Menus.clear();
    rebuildMenu();
}

void Tray::activated(QSystemTrayIcon::ActivationReason reason)
{
    // A single click, the context click and the middle click open nothing here.
    if (reason == QSystemTrayIcon::DoubleClick && m_OpenApplication)
        m_OpenApplication->activate(QAction::Trigger);
}

void Tray::rebuildMenu()
{
    // Clearing deletes the old separators, which the menu owns, but not the shared actions or
    // submenus.
    m_Menu->clear();
    for (const QPointer<QMenu> &menu : qAsConst(m_Menus)) {
        // A destroyed menu leaves a null entry in the list until clearMenus.
        if (!menu)
            continue;
        m_Menu->addMenu(menu);
        m_Menu->addSeparator();
    }
    // With no session menus and all four actions alive, this gives six entries: four actions and
    // two separators.
    addAction(m_Menu, m_OpenApplication, true);
    addAction(m_Menu, m_About, true);
    addAction(m_Menu, m_SignOut, false);
    addAction(m_Menu, m_Quit, false);
}
