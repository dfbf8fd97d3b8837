import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls

// Menu whose selected entries are announced to accessibility.
Controls.Menu {
    on__CurrentIndexChanged: {
        if (__currentIndex < 0 || __currentIndex >= items.length)
            return;
        if (typeof rootWindow !== "undefined" && rootWindow && rootWindow.notifyAccessibility)
            rootWindow.notifyAccessibility(items[__currentIndex]);
    }
}
