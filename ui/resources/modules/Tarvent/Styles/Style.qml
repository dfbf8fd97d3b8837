pragma Singleton
import QtQuick 2.15
import Tarvent 2.0

// The one style object of an engine: every view reads its colours
// (Style.colors.<name>, typed and following branding), its font and its
// branded icons here. The Qt Quick Controls 1 styles are in ControlStyles, so
// windows without such controls (the login window) never compile them.
StyleSingleton {
    readonly property bool isOsx: Qt.platform.os === "osx"
    readonly property int renderType: isOsx ? Text.QtRendering : Text.NativeRendering

    // Icons that follow the brand are served by the branded image provider.
    function brandedImage(path) {
        if (imagePrefix === "" || path === "")
            return "";
        return imagePrefix + path;
    }
}
