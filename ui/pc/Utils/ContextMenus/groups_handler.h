#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QTimer;

namespace Kelvo {
namespace Contacts {
class Contacts;
class IGroup;
} // namespace Contacts
} // namespace Kelvo

namespace Providers {
class Factory;
}

namespace Utils {

class ActionsHelper;

namespace Menu {
class MenuModel;
}

// Keeps a menu in step with the user's contact groups: one row per group in
// the groups' own order, titled with the group's name, whose sub-menu holds
// the group's actions (edit, remove, and the moves its place allows). The
// built-in "Favorites" and "My Contacts" groups are never listed. Order
// changes made in one pass of the event loop lead to one re-sort.
class GroupsHandler : public QObject
{
    Q_OBJECT

public:
    GroupsHandler(Menu::MenuModel *menu, Kelvo::Contacts::Contacts *contacts,
                  Providers::Factory *factory, QObject *parent);
    ~GroupsHandler() override;

protected:
    bool event(QEvent *event) override;

private slots:
    void onGroupAdded(Kelvo::Contacts::IGroup *group);
    // type: the removed group's identifier; the group is still alive.
    void onGroupRemoved(int type);
    void onGroupQChangeTimerTimeout();
    // The contact list came (again) from the server: its groups are new objects.
    void onContactsLoaded();

private:
    void updateActions(Kelvo::Contacts::IGroup *group);
    // Rebuilds the sub-menus that a change at these rows may have changed:
    // the first and last rows and their neighbours.
    void updateThisAndNeighbourGroups(const QList<int> &indexes, bool removal);
    void moveGroup(int from, int to);
    static int qValue(const Kelvo::Contacts::IGroup *group);

    QPointer<Menu::MenuModel> m_Menu;
    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
    ActionsHelper *m_ActionsHelper = nullptr;
    QList<QPointer<Kelvo::Contacts::IGroup>> m_Groups;
    QTimer *m_GroupQChangeTimer;
};

} // namespace Utils
