import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The heading of a group of web links: its name and link count. A click,
// Return or Enter collapses or expands the group.
FocusScope {
    id: header
    objectName: "webGroup"

    property string name: ""
    property int count: 0
    property bool expanded: true
    property bool current: false
    property bool hidden: false

    signal toggle

    height: hidden ? 0 : 21
    visible: !hidden

    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Web Group Title: %1. %2").arg(name)
                     .arg(expanded ? qsTr("Click to collapse.") : qsTr("Click to expand."))
                     + Style.languageChange
    Accessible.onPressAction: header.toggle()

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            header.toggle();
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.tertiaryBackground
    }

    Text {
        objectName: "webGroupTitle"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: arrow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: "%1 (%2)".arg(header.name).arg(header.count)
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: 11
        font.weight: Font.Medium
        color: Style.colors.secondaryContentText
        renderType: Style.renderType
    }

    Image {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        source: "qrc:/png_input_images/windows/MainWindow/web_group_header_arrow.png"
        width: 10
        height: 10
        sourceSize.width: 10
        sourceSize.height: 10
        fillMode: Image.PreserveAspectFit
        opacity: 0.6
        rotation: header.expanded ? 180 : 0
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            header.forceActiveFocus();
            header.toggle();
        }
    }
}
