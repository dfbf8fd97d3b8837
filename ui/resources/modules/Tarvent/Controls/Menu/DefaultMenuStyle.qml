pragma Singleton
import QtQuick 2.15
import QtQuick.Controls.Private 1.0
import Tarvent 2.0

// The style Qt Quick Controls 1 gives a menu that has none, made once for
// all menus. Qt's own default makes a new style component for every menu,
// owned by an object that lives as long as the process, so every menu made
// left one behind (a few dozen a sign-in).
// A cleared component cache (new colours) gives menus made afterwards types
// that the older style component no longer fits (their frame would not
// load): those menus take a new component, menus made before keep theirs,
// and an older component goes with the last menu that uses it.
QtObject {
    id: defaults

    // A plain object: a menu's style binding reads it once, as the menu is made.
    readonly property var shared: ({ current: null, revision: -1, users: [] })

    // The current style component, counted as used by one more menu.
    function take() {
        var revision = QmlHelper.componentCacheRevision();
        if (!shared.current || shared.revision !== revision) {
            shared.current = Settings.styleComponent(Settings.style, "MenuStyle.qml", defaults);
            shared.revision = revision;
            shared.users.push({ component: shared.current, count: 0 });
        }
        usersOf(shared.current).count++;
        return shared.current;
    }

    // A menu let go of its style; an older component without menus goes.
    function release(component) {
        var entry = usersOf(component);
        if (!entry)
            return;
        entry.count--;
        if (entry.count > 0 || component === shared.current)
            return;
        shared.users.splice(shared.users.indexOf(entry), 1);
        component.destroy();
    }

    function usersOf(component) {
        for (var i = 0; i < shared.users.length; ++i) {
            if (shared.users[i].component === component)
                return shared.users[i];
        }
        return null;
    }
}
