#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAction;
class QMenu;
class QSystemTrayIcon;

// The tray icon. Its context menu holds the menus that windows add, then the
// four application actions in the order given to the constructor.
class Tray : public QObject
{
    Q_OBJECT

public:
    Tray(QAction *signOut, QAction *quit, QAction *about, QAction *openApplication,
         QObject *parent);
    ~Tray() override;

    void updateToolTip();
    void addMenu(QMenu *menu);
    void clearMenus();

private:
    void rebuildMenu();

    QSystemTrayIcon *m_Icon;
    QMenu *m_Menu;
    QList<QPointer<QAction>> m_Actions;
    QList<QPointer<QMenu>> m_Menus;
};
