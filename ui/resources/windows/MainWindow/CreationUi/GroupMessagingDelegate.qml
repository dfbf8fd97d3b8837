import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0

// One earlier group conversation among the recipients' search results: the
// group picture and the first three names, the others counted.
Item {
    id: row
    objectName: "groupMessagingDelegate"

    // The participants' names, the conversation and whether the row is chosen.
    property var names: typeof model !== "undefined" && model && model.display ? model.display : []
    property var messagingEntry: typeof model !== "undefined" && model ? model.messagingEntry : null
    property bool isSelected: typeof model !== "undefined" && model ? !!model.isSelected : false
    property string searchText: typeof creationUiData !== "undefined" && creationUiData
                                ? creationUiData.searchText : ""
    property bool showAvatar: true
    readonly property string shownNames: {
        var first = [];
        for (var i = 0; i < Math.min(3, names.length); ++i)
            first.push(QmlHelper.peerText(names[i]));
        var text = first.join(", ");
        return names.length > 3 ? qsTr("%1, + %2 more").arg(text).arg(names.length - 3) : text;
    }
    readonly property string allNames: {
        var all = [];
        for (var i = 0; i < names.length; ++i)
            all.push(QmlHelper.peerText(names[i]));
        return all.join(", ");
    }

    signal selected(var mouse)
    signal groupMessagingSelected(var groupMessaging)
    signal showTooltip(string text)
    signal hideTooltip

    height: 42

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            row.groupMessagingSelected(row.messagingEntry);
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: row.isSelected ? Style.colors.cellSelectedBackground
                              : Style.colors.hoverBackground
        opacity: row.isSelected ? 1 : mouseArea.containsMouse ? 0.05 : 0
    }

    Image {
        id: avatar
        objectName: "groupMessagingAvatar"
        visible: row.showAvatar
        width: 32
        height: 32
        sourceSize: Qt.size(32, 32)
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        source: visible ? DefaultAvatarUrls.defaultGroupAvatar : ""
    }

    SearchMarkedText {
        objectName: "groupMessagingNames"
        anchors.left: row.showAvatar ? avatar.right : parent.left
        anchors.leftMargin: row.showAvatar ? 10 : 14
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        plainText: row.shownNames
        searchText: row.searchText
        marking: !row.isSelected
        markStyle: "color:%1; background-color:%2;".arg(Style.colors.primaryContentText)
                                                     .arg(Style.colors.cellSelectedBackground)
        font.family: Style.fontFamily
        font.pixelSize: 14
        color: Style.colors.primaryContentText
        renderType: Style.renderType
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            // Choosing closes the results: the names' tooltip goes with them.
            row.hideTooltip();
            row.selected(mouse);
            row.groupMessagingSelected(row.messagingEntry);
        }
        onEntered: row.showTooltip(row.allNames)
        onExited: row.hideTooltip()
    }
}
