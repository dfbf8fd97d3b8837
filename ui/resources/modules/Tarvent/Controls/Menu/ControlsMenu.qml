import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.Controls 2.0

// Menu whose selected entries are announced to accessibility. It has the
// default menu style shared by all menus made since the component cache was
// last cleared; as with Qt's default, a menu of the menu bar or a sub-menu
// takes the bar's or its parent's style when it opens.
Controls.Menu {
    id: menu

    // The shared style this menu took when it was made.
    readonly property Component __sharedStyle: DefaultMenuStyle.take()

    style: __sharedStyle
    __usingDefaultStyle: true

    Component.onDestruction: DefaultMenuStyle.release(__sharedStyle)

    on__CurrentIndexChanged: {
        if (__currentIndex < 0 || __currentIndex >= items.length)
            return;
        if (typeof rootWindow !== "undefined" && rootWindow && rootWindow.notifyAccessibility)
            rootWindow.notifyAccessibility(items[__currentIndex]);
    }
}
