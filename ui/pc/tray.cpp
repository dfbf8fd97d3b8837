#include "tray.h"

#include "Utils/checked_connect.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSystemTrayIcon>

Tray::Tray(QAction *signOut, QAction *quit, QAction *about, QAction *openApplication,
           QObject *parent)
    : QObject(parent)
    , m_Icon(new QSystemTrayIcon(QApplication::windowIcon(), this))
    , m_Menu(new QMenu)
    , m_Actions{signOut, quit, about, openApplication}
{
    m_Icon->setContextMenu(m_Menu);
    CONNECT(
        m_Icon, &QSystemTrayIcon::activated, this,
        [openApplication](QSystemTrayIcon::ActivationReason reason) {
            if (openApplication
                && (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick))
                openApplication->trigger();
        });
    updateToolTip();
    rebuildMenu();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_Icon->show();
}

Tray::~Tray()
{
    delete m_Menu;
}

void Tray::updateToolTip()
{
    m_Icon->setToolTip(QGuiApplication::applicationName());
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

void Tray::rebuildMenu()
{
    m_Menu->clear();
    for (const QPointer<QMenu> &menu : qAsConst(m_Menus)) {
        if (menu)
            m_Menu->addMenu(menu);
    }
    if (!m_Menu->isEmpty())
        m_Menu->addSeparator();
    for (const QPointer<QAction> &action : qAsConst(m_Actions)) {
        if (action)
            m_Menu->addAction(action);
    }
}
