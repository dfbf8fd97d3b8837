#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <kelvo/actions/action.h>

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
} // namespace Kelvo

namespace Providers {
class Factory;
}

namespace Utils {

class MenuActionStore;

namespace Menu {
class MenuItem;
}

// Keeps the rows of a contact menu bound to the core actions of whatever the
// menu acts on (contacts, a participant, a history entry): the core-action
// rows with one sub-row per number, "Add to Contacts", "Delete Contacts" and
// "Private Chat", and the "Add to Group" and "Remove from Group" sub-menus.
class ContactActionsHandler : public QObject
{
    Q_OBJECT

public:
    // The contacts behind one action source; kind 0 contacts, 1 a My Room,
    // 2 a group chat room, 3 a chat entry with several contacts.
    struct Context
    {
        QList<Kelvo::Contacts::IContact *> contacts;
        int kind = 0;
    };

    // Uses the store's actions provider, or one of its own without it.
    ContactActionsHandler(MenuActionStore &store, const MenuBarLayout &layout, QObject *parent);
    // Always uses a provider of its own, pointed at a source later.
    ContactActionsHandler(MenuActionStore *store, const MenuBarLayout &layout,
                          Kelvo::Contacts::Contacts *contactsManager, Providers::Factory *factory,
                          QObject *parent);

    static ContactActionsHandler *create(MenuActionStore &store, const MenuBarLayout &layout,
                                         QObject *parent);
    static ContactActionsHandler *create(MenuActionStore *store, const MenuBarLayout &layout,
                                         Kelvo::Contacts::Contacts *contactsManager,
                                         Providers::Factory *factory, QObject *source,
                                         QObject *parent);

    // Binds the rows again (groupsOnly: refills only the group sub-menus).
    virtual void setUpMenuItems(bool groupsOnly);

public slots:
    void onSourceChanged(QObject *source);

protected slots:
    void onActionsChanged();
    void onGroupsModified();
    void onContactDestroyed(QObject *contact);

protected:
    bool event(QEvent *event) override;
    // Watches the context's contacts; whether it registered any.
    virtual bool handleContext(const Context &context);
    Context getContext(QObject *source) const;
    QList<QObject *> getSources() const;
    bool connectMenuItem(Menu::MenuItem *row, Kelvo::Actions::Action::Id id);
    // While false no row is bound to a core action and the group menus are disabled.
    void setBindingEnabled(bool enabled);
    const QList<Kelvo::Contacts::IContact *> &watchedContacts() const;
    MenuActionStore *store() const;
    const MenuBarLayout &layout() const;

private:
    void setUpRefreshTimer();
    void watchSources();
    // What a row of the layout gets: bound and shown, or hidden.
    bool decideActionRow(const Menu::LayoutItem &item, Menu::MenuItem *row);
    bool decideMenuBarRow(const Menu::LayoutItem &item, Menu::MenuItem *row);
    bool allSourcesPlain() const;
    bool hasStoredContacts() const;
    void bindSubRows(Menu::MenuItem *row, Kelvo::Actions::Action *action);
    void refillGroupMenus(Menu::MenuItem *addRow, Menu::MenuItem *removeRow);
    void connectProvider();

    QPointer<MenuActionStore> m_Store;
    const MenuBarLayout m_Layout;
    QPointer<Kelvo::Contacts::Contacts> m_ContactsManager;
    QPointer<Providers::Factory> m_ProvidersFactory;
    Kelvo::Actions::Provider *m_OwnActionsProvider = nullptr;
    QPointer<Kelvo::Actions::Provider> m_ActionsProvider;
    bool m_Enabled = true;
    QList<Kelvo::Contacts::IContact *> m_WatchedContacts;
    // Changes of the selection that come in one pass of the event loop (a
    // whole list selected) cause one refresh.
    QTimer m_RefreshTimer;
};

} // namespace Utils
