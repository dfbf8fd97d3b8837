import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// What a display and an application entry of the share selector share: the
// icon area with hover tint, selection mark and focus ring, the name below,
// and keyboard activation.
FocusScope {
    id: entry

    property bool selected: false
    property int iconAreaWidth: 75
    property int iconAreaHeight: 50
    property string targetName
    property string accessibleFormat
    default property alias iconContent: iconArea.data

    signal clicked
    signal hoverEntered

    width: GridView.view ? GridView.view.cellWidth : 85
    height: GridView.view ? GridView.view.cellHeight : 85
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: accessibleFormat.arg(targetName).arg(selected ? qsTr("Selected") : "")
    Accessible.onPressAction: entry.clicked()

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            entry.clicked();
            event.accepted = true;
        }
    }

    Rectangle {
        id: iconArea
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 5
        width: entry.iconAreaWidth
        height: entry.iconAreaHeight
        radius: 5
        color: entry.selected ? Style.colors.primaryButton : Style.colors.contentBackground

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Style.colors.hoverBackground
            opacity: mouse.containsMouse ? 0.1 : 0
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            radius: 5
            color: "transparent"
            border.width: 2
            border.color: Style.colors.focusRing
            visible: entry.activeFocus
        }

        Rectangle {
            objectName: "selectionMark"
            width: 22
            height: 22
            radius: 11
            x: parent.width - width / 2 - 5
            y: parent.height - height / 2 - 5
            visible: entry.selected
            color: Style.colors.contentBackground

            Rectangle {
                anchors.centerIn: parent
                width: 18
                height: 18
                radius: 9
                color: Style.colors.symbolicOrange

                Image {
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    source: Style.brandedImage("windows/CommunicationsWindow/WebCollab/share_selectedapp.png")
                }
            }
        }
    }

    Text {
        anchors.top: iconArea.bottom
        anchors.topMargin: 6
        anchors.left: parent.left
        anchors.right: parent.right
        horizontalAlignment: Text.AlignHCenter
        text: entry.targetName
        textFormat: Text.PlainText
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: 9
        color: Style.colors.primaryContentText
        renderType: Style.renderType
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            entry.forceActiveFocus();
            entry.clicked();
        }
    }

    Timer {
        interval: 700
        running: mouse.containsMouse
        onTriggered: entry.hoverEntered()
    }
}
