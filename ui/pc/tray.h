#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QSystemTrayIcon>

class QAction;
class QMenu;

// The tray icon, always shown. Its context menu holds the menus the session
// adds, each followed by a separator, then open application, about, sign out
// and quit; a double click opens the application.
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

public slots:
    void activated(QSystemTrayIcon::ActivationReason reason);

private:
    void rebuildMenu();

    QSystemTrayIcon *m_TrayIcon;
    QMenu *m_Menu;
    QPointer<QAction> m_SignOut;
    QPointer<QAction> m_Quit;
    QPointer<QAction> m_About;
    QPointer<QAction> m_OpenApplication;
    QList<QPointer<QMenu>> m_Menus;
};
