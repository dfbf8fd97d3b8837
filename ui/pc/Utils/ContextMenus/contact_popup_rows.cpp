/*
 * Builds the popup rows for joining and leaving groups and for deleting contacts, out of the
 * sources a provider acts on at that moment. One source leads to two sub-menus whose clicks go to
 * the factory with the contact ids on the action; several lead to sub-menus and a delete row whose
 * clicks go to the menu handler. In both cases a group counts as joined only if it holds every
 * contact concerned.
 */
#include "contact_popup_rows.h"

#include "Providers/factory.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Core/checked_connect.h"

#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>

#include <QtCore/QSet>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace Utils {

using Kelvo::Contacts::IContact;
using Kelvo::Contacts::IGroup;

namespace {

bool outsideContactList(const IContact *contact)
{
    return contact->isTemporary() || contact->isSearchResult();
}

// The groups that hold every one of the contacts.
QSet<int> commonGroups(const Kelvo::Contacts::Contacts *contactsManager,
                       const QList<IContact *> &contacts)
{
    // The first contact seeds the set, since intersecting with the empty start value would always
    // give nothing. Contacts in groups {1, 2, 3} and {2, 3, 5} yield {2, 3}; no contacts yield an
    // empty set.
    QSet<int> common;
    bool first = true;
    for (const IContact *contact : contacts) {
        const QList<int> ids = contactsManager->groupIdsOf(contact);
        const QSet<int> groups(ids.cbegin(), ids.cend());
        common = first ? groups : common.intersect(groups);
        first = false;
    }
    return common;
}

QList<IContact *> contactsOf(const QList<QObject *> &sources)
{
    QList<IContact *> contacts;
    for (QObject *source : sources)
        if (auto *contact = qobject_cast<IContact *>(source))
            contacts.append(contact);
    return contacts;
}
} // namespace

ContactPopupRows::ContactPopupRows(MenuHandler &handler, Kelvo::Contacts::Contacts *contactsManager,
                                   Providers::Factory *providersFactory)
    : m_Handler(handler)
    , m_ContactsManager(contactsManager)
    , m_ProvidersFactory(providersFactory)
{ }

QList<QObject *> ContactPopupRows::selectedSources(const Kelvo::Actions::Provider *provider)
{
    // Without a provider, or with an action source that is no composite, the list is empty and
    // add() inserts nothing.
    const auto *composite = provider
        ? qobject_cast<const Kelvo::Actions::ContactSourceComposite *>(provider->getActionSource())
        : nullptr;
    return composite ? composite->getSources() : QList<QObject *>();
}

QAction *ContactPopupRows::insertRow(QMenu *menu, QAction *before, const QString &text)
{
    auto *action = new QAction(text, menu);
    menu->insertAction(before, action);
    return action;
}

void ContactPopupRows::populateAddRemoveGroupMenus(Kelvo::Contacts::Contacts *contactsManager,
                                                   Providers::Factory *providersFactory,
                                                   const QList<IContact *> &contacts,
                                                   QMenu *addMenu, QMenu *removeMenu)
{
    QVariantList ids;
    for (const IContact *contact : contacts)
        ids.append(contact->getId());
    // The test for no ids matters: without contacts no group would count as common, and every
    // group would be offered for joining. If the condition fails, the loop at the end still
    // disables the empty menus.
    if (contactsManager && !contactsManager->isReadOnly() && !ids.isEmpty()) {
        const QSet<int> common = commonGroups(contactsManager, contacts);
        for (const IGroup *group : contactsManager->groupList()) {
            const bool member = common.contains(group->getId());
            QMenu *target = member ? removeMenu : addMenu;
            QAction *action = target->addAction(group->getName());
            action->setData(group->getId());
            // The triggered signal carries only a checked flag, so the contacts travel on the
            // action next to the group id.
            action->setProperty("CONTACT_ID", QVariant::fromValue(ids));
            CONNECT(action, &QAction::triggered, providersFactory,
                    member ? &Providers::Factory::removeFromGroupTriggered
                           : &Providers::Factory::addToGroupTriggered);
        }
    }
    // Entries the menus held before are kept and count here, so a caller that fills the same menus
    // again has to clear them first.
    for (QMenu *menu : {addMenu, removeMenu}) {
        menu->setEnabled(!menu->isEmpty());
        menu->menuAction()->setEnabled(!menu->isEmpty());
    }
}

void ContactPopupRows::add(Kelvo::Actions::Provider *provider, QMenu *menu, QAction *before,
                           int mode) const
{
    const QList<QObject *> sources = selectedSources(provider);
    if (sources.isEmpty() || !m_ContactsManager)
        return;
    // The number of sources decides, not the number of contacts among them. A single contact that
    // is temporary or a search result gets no rows.
    if (sources.size() == 1) {
        auto *contact = qobject_cast<IContact *>(sources.constFirst());
        if (contact && !outsideContactList(contact))
            addSingle(contact, menu, before);
        return;
    }
    const QList<IContact *> contacts = contactsOf(sources);
    // One temporary or search-result contact is enough to drop the group and delete rows for the
    // whole selection; an empty group list does the same.
    const bool allListed = std::none_of(contacts.cbegin(), contacts.cend(), outsideContactList);
    if (!m_ContactsManager->groupList().isEmpty() && allListed)
        addMultiple(sources, menu, before, mode);
}

// Unlike addMultiple(), this inserts both sub-menus even when the contact list is read-only; they
// are then empty and disabled. The fixed groups are listed here too.
void ContactPopupRows::addSingle(IContact *contact, QMenu *menu, QAction *before) const
{
    auto *addMenu = new QMenu(tr("Add to Group"), menu);
    auto *removeMenu = new QMenu(tr("Remove from Group"), menu);
    menu->insertMenu(before, addMenu);
    menu->insertMenu(before, removeMenu);
    populateAddRemoveGroupMenus(m_ContactsManager, m_ProvidersFactory, {contact}, addMenu,
                                removeMenu);
}

// Groups that hold every selected contact can be left, the others joined;
// the fixed groups are no choice.
void ContactPopupRows::addMultiple(const QList<QObject *> &contacts, QMenu *menu, QAction *before,
                                   int mode) const
{
    const bool readOnly = m_ContactsManager->isReadOnly();
    if (!readOnly) {
        auto *addMenu = new QMenu(tr("Add to Group"), menu);
        auto *removeMenu = new QMenu(tr("Remove from Group"), menu);
        const QSet<int> common = commonGroups(m_ContactsManager, contactsOf(contacts));
        for (const IGroup *group : m_ContactsManager->groupList()) {
            if (group->getId() == IGroup::MyContacts || group->getId() == IGroup::Favorites)
                continue;
            const bool member = common.contains(group->getId());
            QAction *action = (member ? removeMenu : addMenu)->addAction(group->getName());
            action->setData(group->getId());
            CONNECT(action, &QAction::triggered, &m_Handler,
                    member ? &MenuHandler::removeContactsFromGroupTriggered
                           : &MenuHandler::addContactsToGroupTriggered);
        }
        addMenu->menuAction()->setEnabled(!addMenu->isEmpty());
        removeMenu->menuAction()->setEnabled(!removeMenu->isEmpty());
        // Each insertion lands directly in front of the same action, so the call order is the
        // order on screen: add, remove, separator, delete.
        menu->insertMenu(before, addMenu);
        menu->insertMenu(before, removeMenu);
    }
    menu->insertSeparator(before);
    // A read-only list keeps the delete row but disables it, while mode 4 leaves it out
    // altogether.
    if (mode != 4) {
        QAction *remove = insertRow(menu, before, tr("Delete Contacts"));
        remove->setEnabled(!readOnly);
        CONNECT(remove, &QAction::triggered, &m_Handler, &MenuHandler::removeContactsTriggered);
    }
}

} // namespace Utils
