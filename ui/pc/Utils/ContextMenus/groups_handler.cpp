/*
 * Keeps a list of groups and the rows of a menu in the same order, so that a group's index is also
 * its row's index. New groups go in by their position value; later position changes start a timer,
 * whose timeout sorts list and menu together through moveGroup. Sub-menus are rebuilt from the
 * helper's actions, after a change of order only at the ends and beside them. Code that alters the
 * list must alter the menu to match before updateActions runs, or it fills the wrong row.
 */
#include "groups_handler.h"

#include "Utils/ContextMenus/actions_helper.h"
#include "Utils/Core/assertion_log.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_adapter.h"
#include "Utils/Menu/menu_model.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_group.h>
#include <quor/apache_logger.h>

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtWidgets/QAction>

namespace Utils {

using Kelvo::Contacts::IGroup;

GroupsHandler::GroupsHandler(Menu::MenuModel *menu, Kelvo::Contacts::Contacts *contacts,
                             Providers::Factory *factory, QObject *parent)
    : QObject(parent)
    , m_Menu(menu)
    , m_Contacts(contacts)
    , m_ActionsHelper(new ActionsHelper(contacts, factory))
    , m_GroupQChangeTimer(new QTimer(this))
{
    // The interval stays at QTimer's default of 0, so the timeout comes on a later pass of the
    // event loop. Starting the timer again while it waits only restarts it, so several changes
    // give one timeout.
    m_GroupQChangeTimer->setSingleShot(true);
    QObjectLanguageChange::Subscribe(this);
    if (!presentOrLogged(menu, "m_Menu") || !presentOrLogged(contacts, "cm"))
        return;
    CONNECT(contacts, &Kelvo::Contacts::Contacts::groupAdded, this, &GroupsHandler::onGroupAdded);
    CONNECT(contacts, &Kelvo::Contacts::Contacts::groupRemoved, this,
            &GroupsHandler::onGroupRemoved);
    CONNECT(m_GroupQChangeTimer, &QTimer::timeout, this,
            &GroupsHandler::onGroupQChangeTimerTimeout);
    CONNECT(contacts, &Kelvo::Contacts::Contacts::loaded, this, &GroupsHandler::onContactsLoaded);
    // Groups that existed before the connections were made send no groupAdded here, so they are
    // added by hand.
    for (IGroup *group : contacts->groupList())
        onGroupAdded(group);
}

void GroupsHandler::onContactsLoaded()
{
    LOG_DEBUG << "groups reloaded: " << m_Groups.size() << " rows replaced";
    // List and menu are emptied together; old entries left in either would break the shared index
    // during the refill.
    m_Groups.clear();
    if (m_Menu)
        m_Menu->clear();
    if (m_Contacts) {
        for (IGroup *group : m_Contacts->groupList())
            onGroupAdded(group);
    }
}

GroupsHandler::~GroupsHandler()
{
    // The helper was created without a parent and is held by a plain pointer, so nothing else in
    // this class frees it.
    delete m_ActionsHelper;
}

// A group's order value is its place in the list as the server keeps it.
int GroupsHandler::qValue(const IGroup *group)
{
    // An entry whose group has been destroyed reads as null and gets -1, ahead of positions from 0
    // up.
    return group ? group->getPosition() : -1;
}

bool GroupsHandler::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        const QList<QPointer<IGroup>> groups = m_Groups;
        for (IGroup *group : groups)
            updateActions(group);
    }
    return QObject::event(event);
}

void GroupsHandler::onGroupAdded(IGroup *group)
{
    if (!presentOrLogged(group, "gPtr") || !m_Menu)
        return;
    if (group->getId() == IGroup::Favorites || group->getId() == IGroup::MyContacts)
        return;
    // QTimer::start is overloaded; the cast picks the one without arguments, which keeps the
    // interval.
    CONNECT(group, &IGroup::positionChanged, m_GroupQChangeTimer,
            static_cast<void (QTimer::*)()>(&QTimer::start));
    int index = 0;
    // The comparison is strict, so a newcomer goes before groups of equal value: among 1, 3 and 5,
    // a 3 goes to index 1 and a 4 to index 2.
    while (index < m_Groups.size() && qValue(m_Groups.at(index)) < qValue(group))
        ++index;
    m_Groups.insert(index, group);
    Menu::MenuItem *row = m_Menu->createMenuItem(QString());
    m_Menu->addMenuItem(row, index);
    // A group's name is the user's or the server's text: its ampersands
    // show as they are and give the row no mnemonic.
    QPointer<IGroup> named = group;
    auto *rename = new Functor(
        [row, named] {
            if (named)
                row->setText(MenuActionStore::escapeMnemonics(named->getName()));
        },
        row);
    CONNECT(group, &IGroup::nameChanged, rename, &Functor::exec);
    // Run once by hand, because the row was created with an empty text and nameChanged only
    // reports later changes.
    rename->exec();
    updateThisAndNeighbourGroups({index}, false);
    // A group added between others offers its actions at once too, like
    // every other row.
    if (index != 0 && index != m_Groups.size() - 1)
        updateActions(group);
    LOG_INFO << "added ( " << group << " ) with name: " << group->getName();
}

void GroupsHandler::onGroupRemoved(int type)
{
    IGroup *group = nullptr;
    for (IGroup *listed : qAsConst(m_Groups)) {
        if (listed && listed->getId() == type)
            group = listed;
    }
    if (group)
        LOG_INFO << "removed ( " << group << " ) with name: " << group->getName();
    const int index = group ? m_Groups.indexOf(group) : -1;
    // The group leaves m_Groups only after this call, which rebuilds the neighbours before it
    // removes the menu row. Their indexes therefore still match their rows during the rebuild.
    updateThisAndNeighbourGroups({index}, true);
    if (group)
        m_Groups.removeAll(group);
}

void GroupsHandler::updateThisAndNeighbourGroups(const QList<int> &indexes, bool removal)
{
    // A set, so that a group reached from two indexes is rebuilt once: with two rows, indexes 0
    // and 1 each reach both groups.
    QSet<IGroup *> groups;
    const int last = m_Groups.size() - 1;
    for (int index : indexes) {
        if (index == -1) {
            LOG_ERROR << "index != -1 failed. continue with failed assertion";
            continue;
        }
        // With five rows, index 0 rebuilds rows 0 and 1, index 4 rebuilds 3 and 4, and index 2
        // nothing. On removal the row itself is left out.
        if (index != 0 && index != last)
            continue;
        for (int at : {index - 1, index, index + 1}) {
            if (at >= 0 && at <= last && !(removal && at == index))
                groups.insert(m_Groups.at(at));
        }
    }
    groups.remove(nullptr);
    for (IGroup *group : qAsConst(groups))
        updateActions(group);
    if (removal && m_Menu) {
        for (int index : indexes)
            m_Menu->removeMenuItem(index);
    }
}

void GroupsHandler::updateActions(IGroup *group)
{
    Menu::MenuItem *row = m_Menu ? m_Menu->getItemAt(m_Groups.indexOf(group)) : nullptr;
    if (!presentOrLogged(row, "menuItem"))
        return;
    Menu::MenuModel *subMenu = row->getCreateMenuModel(false);
    if (!presentOrLogged(subMenu, "menuModel"))
        return;
    subMenu->clear();
    if (!presentOrLogged(m_ActionsHelper, "m_ActionsHelper"))
        return;
    for (QAction *action : m_ActionsHelper->createGroupActions(group, nullptr, false)) {
        Menu::MenuItem *actionRow = subMenu->createMenuItem(QString());
        // As a child of its row, the action is deleted along with it.
        action->setParent(actionRow);
        new Menu::MenuItemAdapter(actionRow, action);
        subMenu->addMenuItem(actionRow, -1);
    }
}

// The greatest value goes last in one move; then a selection sort by moves.
void GroupsHandler::onGroupQChangeTimerTimeout()
{
    const int rows = m_Menu ? m_Menu->rowCount() : 0;
    if (m_Groups.size() != rows)
        LOG_ERROR << "m_Groups.count() == m_Menu->rowCount()"
                  << " failed";
    LOG_INFO << "groups: " << m_Groups.size() << " / " << rows;
    // This first move saves work when a group goes from the top to the end: values 4, 1, 2, 3
    // become 1, 2, 3, 4 in one move, where the sort below alone would take three.
    int greatest = 0;
    for (int row = 1; row < m_Groups.size(); ++row) {
        if (qValue(m_Groups.at(row)) > qValue(m_Groups.at(greatest)))
            greatest = row;
    }
    if (!m_Groups.isEmpty() && greatest != m_Groups.size() - 1)
        moveGroup(greatest, m_Groups.size() - 1);
    // Rows before c are final. Nothing moves when the smallest remaining value already stands at
    // c, so a sorted list causes no menu changes.
    for (int c = 0; c < m_Groups.size(); ++c) {
        int smallest = c;
        for (int row = c + 1; row < m_Groups.size(); ++row) {
            if (qValue(m_Groups.at(row)) < qValue(m_Groups.at(smallest)))
                smallest = row;
        }
        if (smallest != c)
            moveGroup(smallest, c);
    }
}

void GroupsHandler::moveGroup(int from, int to)
{
    // List and menu both move before any sub-menu is rebuilt, because updateActions finds the row
    // by the group's new index. Both positions are passed on, since a move can change which group
    // stands at either end.
    m_Groups.move(from, to);
    if (m_Menu)
        m_Menu->moveItem(from, to);
    updateThisAndNeighbourGroups({from, to}, false);
}

} // namespace Utils
