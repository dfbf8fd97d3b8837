#pragma once

#include "menu_action_id.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/source.h>

#include <QtCore/QMap>
#include <QtCore/QPointer>

class QAction;
class QMenu;
class QWidget;

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Providers {

class Factory;

// Owns exactly one QAction per MenuActionId value; every window and helper
// reaches the application's commands through getAction, so one action
// object carries one enabled, visible and checked state everywhere. At each
// session opening it shows the session-dependent actions the configuration
// allows and links some of them to the core library's actions.
class MenuActionProvider : public Kelvo::Actions::Source
{
    Q_OBJECT

public:
    static MenuActionProvider *create(QObject *parent);

    QList<Kelvo::Actions::ActionData> getActions() const override;
    int getSourceType() const override;
    virtual void setSessionActive(bool active);
    // Shows the first-name and last-name sort actions unless names are
    // ordered by their furigana reading; then sets the texts again.
    virtual void updateNameOrder();
    virtual QMenu *getActionsMenu() = 0;
    virtual QMenu *getOptionsMenu() = 0;
    virtual QMenu *getExtraMenu();

    QAction *getAction(MenuActionId::Value id) const;
    QString getActionText(MenuActionId::Value id) const;
    void updateTexts();
    // A new core-library provider of the factory's session, with the links.
    void setProvidersFactory(Factory *factory);
    void updateSessionActions(Kelvo::Sessions::SessionManagerBase *session);
    void updateContactListActions(Kelvo::Sessions::SessionManagerBase *session);
    // Pull call, then the retrieve actions (in retrieveMenu, or a new
    // sub-menu, when both show), then a separator.
    void addCallActions(QMenu *menu, QMenu *retrieveMenu);
    QMenu *getSortContactsMenu(QMenu *menu, QWidget *parent);

signals:
    void crosslaunchActivationChanged(bool active);

public slots:
    void showCallCenterAction(bool assigned);
    void enableGuestActions(bool enabled);
    void invitationReady(const QString &room, const QString &invitation);
    void useVyzioMeetingPlatformChanged();
    void useVyzioMeetingPlatformUrlChanged(const QString &url);

protected:
    explicit MenuActionProvider(QObject *parent);
    // Without menu, a new "Sort Contacts" menu (deleting itself when hidden
    // when it has no parent).
    QMenu *getSortContactsMenuItems(QMenu *menu, QWidget *parent);
    // Adds each action that exists.
    void addActions(QMenu *menu, const QList<MenuActionId::Value> &ids) const;
    // The always-on-top action, about, help, sign out and quit.
    void addApplicationActions(QMenu *menu) const;

private:
    void setVisible(MenuActionId::Value id, bool visible) const;
    void setEnabled(MenuActionId::Value id, bool enabled) const;
    void addCheckable(QMenu *menu, MenuActionId::Value id, bool checked) const;
    bool configurationItem(int item) const;
    bool isMailAppSet() const;

    QMap<MenuActionId::Value, QAction *> m_Actions;
    Kelvo::Actions::Provider *m_ActionsProvider = nullptr;
    QList<Kelvo::Actions::Action::Id> m_AcceptedActions;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
};

} // namespace Providers
