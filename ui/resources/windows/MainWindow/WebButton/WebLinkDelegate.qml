import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// One web link: its title over its description. A double click, Return or
// Enter opens it through the button's helper: inside the main window when
// the link is for the main window and its address may be shown inside.
FocusScope {
    id: row
    objectName: "webLink"

    property var link: null
    property var uiHelper: null
    property bool current: false
    property bool expanded: true
    readonly property string title: link ? link.name : ""
    readonly property string description: link ? link.description : ""
    readonly property string toolTipText: description !== "" ? title + "\n" + description : title

    signal linkClicked(string url, bool targetMain)

    function open() {
        if (!link || !uiHelper)
            return;
        var targetMain = link.target === 1 && uiHelper.delegatesLocallyAllowed(link.url);
        row.linkClicked(link.url, targetMain);
        uiHelper.handleLink(link);
    }

    height: expanded ? 34 : 0
    visible: expanded
    clip: true

    Accessible.role: Accessible.Link
    Accessible.name: "%1,%2".arg(title).arg(description)
    Accessible.onPressAction: open()

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            row.open();
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.hoverBackground
        opacity: row.current || mouse.containsMouse ? 0.08 : 0
    }

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1

        Text {
            objectName: "webLinkTitle"
            width: parent.width
            textFormat: Text.PlainText
            text: row.title
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 12
            color: Style.colors.accentText
            renderType: Style.renderType
        }

        Text {
            width: parent.width
            visible: text !== ""
            textFormat: Text.PlainText
            text: row.description
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 10
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        property bool doubleClicked: false
        onEntered: tip.showToolTip(row.toolTipText)
        onExited: tip.hideToolTip()
        onPressed: row.forceActiveFocus()
        onDoubleClicked: doubleClicked = true
        onReleased: {
            if (!doubleClicked)
                return;
            doubleClicked = false;
            tip.hideToolTip();
            row.open();
        }
    }

    ToolTip {
        id: tip
    }
}
