import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The header of one group of a contact list: name, number of contacts and
// an arrow that turns while the group is open. A left click, Enter, Return
// or Space opens or closes it.
Item {
    id: header

    property var group: null
    readonly property bool open: group ? !!group.open : true
    readonly property bool searching: group ? !!group.searching : false
    // -1 while the list does not know it.
    property int contactCount: group && group.contactCount !== undefined ? group.contactCount : -1
    readonly property string name: group ? (QmlHelper.getGroupName(group) || group.name || "") : ""
    // A search has run in the group and found nobody.
    property bool searchEnded: false

    signal toggled

    objectName: "groupDelegate"
    height: 30 + (emptyNote.visible ? emptyNote.height : 0)

    function toggle() {
        if (header.group && header.group.open !== undefined)
            header.group.open = !header.group.open;
        header.toggled();
    }

    onSearchingChanged: {
        if (!searching)
            searchEnded = true;
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space) {
            toggle();
            event.accepted = true;
        }
    }

    Rectangle {
        id: bar
        width: parent.width
        height: 30
        color: Style.colors.tertiaryBackground

        Image {
            id: arrow
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 10
            sourceSize: Qt.size(10, 10)
            source: Style.brandedImage("windows/MainWindow/contact_group_header_arrow.png")
            rotation: header.open ? 0 : -90
            Behavior on rotation {
                NumberAnimation { duration: 150 }
            }
        }

        Text {
            objectName: "groupName"
            anchors.left: arrow.right
            anchors.leftMargin: 8
            anchors.right: loading.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            text: header.name + (header.contactCount >= 0 ? qsTr(" (%1)").arg(header.contactCount)
                                                          : "")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        AnimatedImage {
            id: loading
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            source: "qrc:/loading_icon.gif"
            playing: opacity > 0 && header.visible
            opacity: header.searching ? 1 : 0
            Behavior on opacity {
                NumberAnimation { duration: 250 }
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: header.toggle()
        }
    }

    Text {
        id: emptyNote
        textFormat: Text.PlainText
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.leftMargin: 30
        height: 28
        verticalAlignment: Text.AlignVCenter
        visible: header.contactCount === 0 && (header.searching || header.searchEnded)
        text: header.searching ? qsTr("Searching...") : qsTr("No matches found")
        font.family: Style.fontFamily
        font.pixelSize: 12
        font.italic: true
        color: Style.colors.secondaryContentText
        renderType: Style.renderType
    }
}
