import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// One key of the dialpad: its digit or sign, the letters under it, and the
// voicemail mark on "1". A click types the key; pressing and holding types
// the key's second sign.
Item {
    id: key

    property string symbol: ""
    property string letters: ""
    property bool showVoiceMail: false
    readonly property string imageName: symbol === "*" ? "star" : symbol === "#" ? "hash" : symbol
    readonly property bool pressed: mouseArea.pressed

    signal typed(string text)
    signal longPressed

    objectName: "dialpadKey_" + imageName
    height: 70
    Accessible.role: Accessible.Button
    Accessible.name: symbol

    Rectangle {
        anchors.fill: parent
        color: key.pressed ? Style.colors.cellSelectedBackground
                           : mouseArea.containsMouse ? Style.colors.settingsHeaderBackground
                                                     : Style.colors.contentBackground
    }

    Column {
        anchors.centerIn: parent
        spacing: 0
        opacity: key.enabled ? 1 : 0.5

        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: key.symbol
            font.family: Style.fontFamily
            font.pixelSize: 24
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(letterText.implicitWidth, voiceMail.width)
            height: 14

            Text {
                id: letterText
                textFormat: Text.PlainText
                anchors.centerIn: parent
                visible: !voiceMail.visible
                text: key.letters
                font.family: Style.fontFamily
                font.pixelSize: 10
                font.letterSpacing: 1.5
                color: Style.colors.secondaryContentText
                renderType: Style.renderType
            }

            Image {
                id: voiceMail
                objectName: "voiceMailMark"
                anchors.centerIn: parent
                visible: key.showVoiceMail
                width: 18
                height: 10
                sourceSize: Qt.size(18, 10)
                source: Style.brandedImage("windows/MainWindow/Dialpad/dialpad_voicemail_normal.png")
            }
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        property bool held: false
        onPressed: held = false
        onPressAndHold: {
            held = true;
            key.longPressed();
        }
        onClicked: {
            if (!held)
                key.typed(key.symbol);
        }
        onDoubleClicked: key.typed(key.symbol)
    }
}
