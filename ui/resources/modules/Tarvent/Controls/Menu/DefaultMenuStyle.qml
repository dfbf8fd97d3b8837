pragma Singleton
import QtQuick 2.15
import QtQuick.Controls.Private 1.0

// The style Qt Quick Controls 1 gives a menu that has none, made once for
// all menus. Qt's own default makes a new style component for every menu,
// owned by an object that lives as long as the process, so every menu made
// left one behind (a few dozen a sign-in).
QtObject {
    readonly property Component component: Settings.styleComponent(Settings.style, "MenuStyle.qml",
                                                                   this)
}
