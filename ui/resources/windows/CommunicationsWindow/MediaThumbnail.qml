import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// One medium of the bar under the large view: its icon and name show while
// it is the selected medium, hovered or focused; the selected one is
// outlined and marked with a triangle above. Click, Return, Enter or Space
// select it.
FocusScope {
    id: thumbnail

    property alias activeIndicatorVisible: outline.visible
    property alias imageSource: icon.source
    property alias text: label.text
    property alias containsMouse: mouse.containsMouse
    property alias opacityBackgroundSource: background.source
    property int badgeCount: 0
    readonly property bool textAndIconVisible: activeIndicatorVisible || containsMouse
                                               || activeFocus

    signal select

    width: 112
    height: 72
    activeFocusOnTab: visible
    Accessible.role: Accessible.Button
    Accessible.name: text + (activeIndicatorVisible ? qsTr(" - selected") : "")
    Accessible.onPressAction: select()
    Keys.onReturnPressed: select()
    Keys.onEnterPressed: select()
    Keys.onSpacePressed: select()

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: "black"
        opacity: 0.6
    }

    Image {
        id: background
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        visible: source !== ""
    }

    Rectangle {
        id: outline
        objectName: "thumbnailOutline"
        anchors.fill: parent
        radius: 4
        color: "transparent"
        border.width: 2
        border.color: Style.colors.focusRing
    }

    Text {
        objectName: "thumbnailSelectedMark"
        anchors.bottom: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        visible: outline.visible
        text: "\u25B2"
        textFormat: Text.PlainText
        font.pixelSize: 10
        color: Style.colors.focusRing
    }

    Column {
        anchors.centerIn: parent
        spacing: 4
        visible: thumbnail.textAndIconVisible

        Image {
            id: icon
            anchors.horizontalCenter: parent.horizontalCenter
            width: sourceSize.width / 2
            height: sourceSize.height / 2
            opacity: 0.5
        }

        Text {
            id: label
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, 90)
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: "white"
            renderType: Style.renderType
        }
    }

    Rectangle {
        objectName: "thumbnailBadge"
        visible: thumbnail.badgeCount > 0
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 4
        width: Math.max(18, badgeText.implicitWidth + 8)
        height: 18
        radius: 9
        color: Style.colors.badgeBackground

        Text {
            id: badgeText
            objectName: "thumbnailBadgeText"
            anchors.centerIn: parent
            text: thumbnail.badgeCount > 9 ? "9+" : String(thumbnail.badgeCount)
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 10
            color: Style.colors.badgeText
            renderType: Style.renderType
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            thumbnail.forceActiveFocus(Qt.MouseFocusReason);
            thumbnail.select();
        }
    }
}
