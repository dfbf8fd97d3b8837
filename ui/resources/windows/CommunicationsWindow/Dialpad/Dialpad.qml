import QtQuick 2.15
import QtQuick.Window 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import ".."

// The in-call dialpad: the keys pressed so far above a 3 by 4 grid of keys.
// Each key sends its tone to the session's call while the call lasts; a
// pasted text is sent as a sequence. Closes from its top bar, on a press
// outside it and when the window is deactivated.
FocusScope {
    id: dialpad
    objectName: "inCallDialpad"

    property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    readonly property var call: uiData && uiData.session ? uiData.session.call : null
    readonly property bool callUsable: !!call && call.state !== Call.NotInACall
    // The keys sent so far, as shown.
    property string dialedText: ""

    readonly property var keys: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"]

    function toneOf(key) {
        return key === "*" ? 10 : key === "#" ? 11 : parseInt(key, 10);
    }

    function imageOf(key) {
        var name = key === "*" ? "star" : key === "#" ? "hash" : key;
        return Style.brandedImage("windows/CommunicationsWindow/Dialpad/dp" + name);
    }

    function sendKey(key) {
        if (!callUsable)
            return;
        dialedText += key;
        call.sendDTMF(toneOf(key));
    }

    // A text taken from the clipboard: shown and sent key by key by the call.
    function appendText(text) {
        if (!callUsable || !text)
            return;
        dialedText += text;
        call.appendDTMFSequence(text);
    }

    function close() {
        if (uiData)
            uiData.dialpadVisible = false;
    }

    width: 3 * 52 + 2 * grid.spacing + 2 * grid.anchors.margins
    height: topBar.height + display.height + grid.height + 2 * grid.anchors.margins
    focus: true

    Keys.onPressed: {
        if (event.key === Qt.Key_Escape) {
            close();
            event.accepted = true;
        } else if (event.key === Qt.Key_V && event.modifiers === Qt.ControlModifier
                   && typeof clipboard !== "undefined" && clipboard) {
            appendText(clipboard.getDialpadText(true, true));
            event.accepted = true;
        } else if (!event.isAutoRepeat && keys.indexOf(event.text) >= 0) {
            sendKey(event.text);
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
        border.color: Style.colors.separators
        border.width: 1
    }

    OverlayTopBar {
        id: topBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Dialpad") + Style.languageChange
        onCloseClicked: dialpad.close()
    }

    Text {
        id: display
        objectName: "dialpadDisplay"
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        height: 36
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideLeft
        text: dialpad.dialedText
        textFormat: Text.PlainText
        font.family: Style.fontFamily
        font.pixelSize: 20
        color: Style.colors.primaryContentText
        renderType: Style.renderType
    }

    Grid {
        id: grid
        anchors.top: display.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.margins: 6
        columns: 3
        spacing: 4

        Repeater {
            model: dialpad.keys

            Button {
                objectName: "dialpadKey_" + modelData
                width: 52
                height: 40
                image_base: dialpad.imageOf(modelData)
                description: modelData
                useHoverBackground: true
                enabled: dialpad.callUsable
                Accessible.name: modelData
                // The keyboard's click comes without a mouse event.
                onClicked: if (!mouse || mouse.button === Qt.LeftButton) dialpad.sendKey(modelData)
                onDoubleClicked: if (mouse.button === Qt.LeftButton) dialpad.sendKey(modelData)
                onPressAndHold: if (mouse.button === Qt.LeftButton) dialpad.sendKey(modelData)
            }
        }
    }

    OutsideItemPressArea {
        parent: typeof rootWindow !== "undefined" && rootWindow && rootWindow.contentItem
                ? rootWindow.contentItem : (dialpad.Window.contentItem || dialpad)
        anchors.fill: parent
        visible: dialpad.visible
        item: dialpad
        onPressOutsideItem: if (dialpad.visible) dialpad.close()
        onWindowDeactivated: if (dialpad.visible) dialpad.close()
    }
}
