// Measures the contact menus on a contact list of 200 contacts in 30
// groups: the popup of one contact (with its group sub-menus) from the
// request to the built menu, the Contacts menu following a selection of all
// contacts, the Groups menu re-sorted after a group moved from last to
// first, as ratios to the start of the minimal Qt Quick window (measured
// in the same run); the memory (VmRSS) after 100 popups and after all.
//
//   context_menus_bench [-n popups] WORLD_FILE MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; WORLD_FILE from scripts/generate-world.py --contacts 200
// --groups 30.
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/menu_id.h"
#include "Utils/MenuBar/text_id.h"
#include "signed_in_run.h"

#include <kelvo/actions/source_composite.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/models/groups.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QMenu>

using namespace Bench;

namespace {

// The world file is the first argument that is not the count.
QString takeWorldFile(int &argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-n") == 0) {
            ++i;
            continue;
        }
        const QString path = QString::fromLocal8Bit(argv[i]);
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        return path;
    }
    return QString();
}

QList<Kelvo::Contacts::IContact *> listedContacts(Kelvo::Contacts::Contacts *contacts)
{
    QList<Kelvo::Contacts::IContact *> found;
    for (int id = 1; id < 100000 && found.size() < contacts->count(); ++id)
        if (Kelvo::Contacts::IContact *contact = contacts->getContact(id))
            found.append(contact);
    return found;
}

} // namespace

int main(int argc, char *argv[])
{
    const QString world = takeWorldFile(argc, argv);
    SignedInRun run(argc, argv, 1000, 100, "popups");
    if (world.isEmpty()) {
        std::fprintf(stderr, "usage: %s [-n popups] WORLD_FILE MINIMAL_QUICK_WINDOW\n", argv[0]);
        return 2;
    }
    run.useWorld(world);
    if (const int failed = run.start())
        return failed;
    const double baseline = run.baseline();
    QML::MainWindow *window = run.window();
    auto *menus
        = qobject_cast<Utils::MenuHandler *>(QQmlEngine::contextForObject(window->rootObject())
                                                 ->contextProperty(QStringLiteral("menuHandler"))
                                                 .value<QObject *>());
    Kelvo::Contacts::Contacts *contacts
        = run.application().getClient()->currentSession()->contactsManager();
    QTest::qWaitFor([contacts] { return contacts->isLoaded(); }, s_TimeoutMs);
    const QList<Kelvo::Contacts::IContact *> all = listedContacts(contacts);
    if (!menus || all.size() < 2) {
        std::fprintf(stderr, "no menu handler or no contacts (%d)\n", int(all.size()));
        return 1;
    }
    QMenu *opened = nullptr;
    QObject::connect(menus, &Utils::MenuHandler::openMenu,
                     [&opened](QMenu *menu) { opened = menu; });
    Kelvo::Actions::SourceComposite *selection = menus->getContactsSource();

    QVector<double> popups;
    long residentAfter100 = 0;
    int groupRows = 0;
    for (int i = 0; i < run.count(); ++i) {
        selection->reset();
        selection->addSource(all.at(i % all.size()));
        QElapsedTimer timer;
        timer.start();
        menus->showPopupMenu();
        popups.append(timer.nsecsElapsed() / 1e6);
        if (!opened) {
            std::fprintf(stderr, "popup %d: no menu\n", i + 1);
            return 1;
        }
        for (QAction *action : opened->actions())
            if (action->menu())
                groupRows += action->menu()->actions().size();
        opened->hide();
        opened = nullptr;
        // A closed menu is deleted later, as from the event loop; the window
        // deletes the one it still shows when the next one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (i + 1 == 100)
            residentAfter100 = statusKiB("VmRSS");
    }
    idleFor(s_IdleMs / 2);
    const long residentAfterAll = statusKiB("VmRSS");

    // The Contacts menu follows a selection of every contact.
    const Utils::Menu::MenuItem *title
        = window->getMenuBarHandler()->getMenuItem(Utils::MenuBar::TextId::ESelectedContactName);
    QVector<double> follow;
    for (int round = 0; round < 7; ++round) {
        selection->reset();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        for (Kelvo::Contacts::IContact *contact : all)
            selection->addSource(contact);
        QTest::qWaitFor([title] { return title->getText().contains(QLatin1String("others")); },
                        s_TimeoutMs);
        follow.append(timer.nsecsElapsed() / 1e6);
    }
    selection->reset();

    // The Groups menu follows a move of the last group to the top (the
    // server's answer, the positions, one re-sort and the rebuilt sub-menus).
    const Utils::Menu::MenuItem *groupsMenu
        = window->getMenuBarHandler()->getMenuItem(Utils::MenuBar::MenuId::EGroups);
    QVector<double> resorts;
    for (int round = 0; groupsMenu && round < 7; ++round) {
        const QList<Kelvo::Contacts::IGroup *> groups = contacts->groupList();
        if (groups.size() < 2)
            break;
        Kelvo::Contacts::IGroup *last = groups.constLast();
        const QString name = last->getName();
        QElapsedTimer timer;
        timer.start();
        last->moveFirst();
        QTest::qWaitFor(
            [groupsMenu, name] {
                const Utils::Menu::MenuItem *first = groupsMenu->getMenuModel()->getItemAt(0);
                return first && first->getText() == name;
            },
            s_TimeoutMs);
        resorts.append(timer.nsecsElapsed() / 1e6);
    }

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    std::printf("%d contacts; %d group rows in %d popups\n", int(all.size()), groupRows,
                run.count());
    print("one contact's popup, built", median(popups), baseline);
    print("Contacts menu following a selection of every contact", median(follow), baseline);
    if (!resorts.isEmpty())
        print("Groups menu after the last group moved first", median(resorts), baseline);
    std::printf("memory (VmRSS) after 100 popups %ld KiB, after %d popups %ld KiB (%.3f)\n",
                residentAfter100, run.count(), residentAfterAll,
                residentAfter100 > 0 ? double(residentAfterAll) / residentAfter100 : 0.0);
    std::fflush(stdout);
    run.application().getClient()->cbActionSignout();
    return QTest::qWaitFor([&run] { return !run.application().getMainWindow(); }, s_TimeoutMs) ? 0
                                                                                               : 1;
}
