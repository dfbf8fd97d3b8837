import QtQuick 2.15
import QtGraphicalEffects 1.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The login window's small settings menu above its settings button: Options,
// Login (back from the settings pages), Edit Login Info and Help, each shown
// only when it applies.
FocusScope {
    id: menu

    property bool editLoginInfoOffered: false
    readonly property bool opened: visible
    readonly property var shownRows: rows.filter(function (row) { return row.shown; })
    readonly property var rows: [
        { "text": Qt.platform.os === "osx" ? qsTr("Preferences") : qsTr("Options"),
          "shown": rootWindow.showPreferencesLink && !rootWindow.settingsVisible,
          "action": "options" },
        { "text": qsTr("Login"),
          "shown": rootWindow.settingsVisible,
          "action": "login" },
        { "text": qsTr("Edit Login Info"),
          "shown": menu.editLoginInfoOffered,
          "action": "editLoginInfo" },
        { "text": qsTr("Help"),
          "shown": rootWindow.showHelpLink,
          "action": "help" }
    ]

    function toggle(byKeyboard) {
        visible = !visible;
        if (visible && byKeyboard)
            list.forceActiveFocus();
    }

    function closeLater() {
        closeTimer.start();
    }

    function focusRow(row) {
        if (row >= 0 && row < repeater.count)
            repeater.itemAt(row).forceActiveFocus();
    }

    // Edit Login Info belongs to the window, which offers it (editLoginInfo).
    signal editLoginInfo

    function choose(row) {
        visible = false;
        switch (row.action) {
        case "options":
            rootWindow.triggerPreferencesAction();
            break;
        case "login":
            rootWindow.hideSettings();
            break;
        case "editLoginInfo":
            menu.editLoginInfo();
            break;
        case "help":
            rootWindow.showHelpClicked();
            break;
        }
    }

    objectName: "settingsMenu"
    width: 220
    height: list.height + 6
    visible: false

    Keys.onEscapePressed: visible = false

    Timer {
        id: closeTimer

        interval: 200
        onTriggered: menu.visible = false
    }

    Connections {
        target: rootWindow

        function onActiveChanged() {
            if (!rootWindow.active)
                closeTimer.start();
        }
    }

    Rectangle {
        id: frame

        width: parent.width
        height: list.height
        radius: 5
        color: Style.colors.contentBackground
        border.width: AppInfo.is2dRendererEnabled ? 2 : 0
        border.color: Style.colors.separators
        layer.enabled: !AppInfo.is2dRendererEnabled
        layer.effect: DropShadow {
            radius: 6
            samples: 13
            color: Style.colors.separators
        }

        Column {
            id: list

            width: parent.width
            focus: true

            Repeater {
                id: repeater

                model: menu.shownRows

                Rectangle {
                    id: row

                    width: list.width
                    height: 36
                    radius: 5
                    focus: index === 0
                    color: activeFocus || hover.containsMouse ? Style.colors.cellSelectedBackground
                                                              : Style.colors.contentBackground
                    Keys.onUpPressed: menu.focusRow(index - 1)
                    Keys.onLeftPressed: menu.focusRow(index - 1)
                    Keys.onDownPressed: menu.focusRow(index + 1)
                    Keys.onRightPressed: menu.focusRow(index + 1)
                    Keys.onReturnPressed: menu.choose(modelData)
                    Keys.onEnterPressed: menu.choose(modelData)
                    Keys.onSpacePressed: menu.choose(modelData)

                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: modelData.text + rootWindow.languageChangeProperty
                        textFormat: Text.PlainText
                        renderType: Style.renderType
                        font.family: Style.fontFamily
                        font.pixelSize: 14
                        color: Style.colors.primaryContentText
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        height: 1
                        visible: index < menu.shownRows.length - 1
                        color: Style.colors.separators
                    }

                    MouseArea {
                        id: hover

                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: menu.choose(modelData)
                    }
                }
            }
        }
    }

    Rectangle {
        id: pointerBar

        anchors.top: frame.bottom
        width: parent.width
        height: 6
        color: Style.colors.primaryBackground
    }

    Rectangle {
        anchors.verticalCenter: pointerBar.bottom
        x: pointerBar.width - 22 - width / 2
        width: 8
        height: 8
        rotation: 45
        color: Style.colors.primaryBackground
    }
}
