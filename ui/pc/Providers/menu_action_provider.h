#pragma once

#include "menu_action_id.h"

#include <QtCore/QMap>
#include <QtCore/QObject>

class QAction;

namespace Providers {

// Owns exactly one QAction per MenuActionId value; every window and helper
// reaches the application's commands through getAction, so one action
// object carries one enabled, visible and checked state everywhere.
class MenuActionProvider : public QObject
{
    Q_OBJECT

public:
    static MenuActionProvider *create(QObject *parent);

    QAction *getAction(MenuActionId::Value id) const;
    QString getActionText(MenuActionId::Value id) const;
    void updateTexts();
    // Sets the texts again after a language change.
    void retranslate();

protected:
    explicit MenuActionProvider(QObject *parent);

private:
    QMap<MenuActionId::Value, QAction *> m_Actions;
};

} // namespace Providers
