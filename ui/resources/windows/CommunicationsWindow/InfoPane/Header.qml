import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The header of an info-pane panel: its title and, when the panel can
// collapse, an arrow showing whether it is open. A click, Return or Enter
// opens or closes it.
FocusScope {
    id: header

    property string title: ""
    property bool open: true
    property bool collapsible: true
    // Drawn at the right of the title (a count, a button).
    default property alias extras: extraRow.data

    objectName: "infoPaneHeader"
    height: 32
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: title

    function toggle() {
        if (collapsible)
            open = !open;
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            toggle();
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.tertiaryBackground
        border.width: header.activeFocus ? 1 : 0
        border.color: Style.colors.color("FocusIndicator")
    }

    Image {
        id: arrow
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        sourceSize: Qt.size(10, 10)
        visible: header.collapsible
        source: Style.brandedImage("windows/CommunicationsWindow/infopane_header_arrow.png")
        rotation: header.open ? 90 : 0
    }

    Text {
        id: titleText
        objectName: "infoPaneHeaderTitle"
        anchors.left: header.collapsible ? arrow.right : parent.left
        anchors.leftMargin: 8
        anchors.right: extraRow.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: 12
        font.weight: Font.Medium
        color: Style.colors.secondaryContentText
        renderType: Style.renderType
    }

    MouseArea {
        anchors.fill: parent
        onClicked: header.toggle()
    }

    Row {
        id: extraRow
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
