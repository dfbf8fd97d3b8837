import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import "qrc:/modules/Tarvent/Utils/dragHelper.js" as DragHelper

// One monitored colleague: the line's state icon, "Name (State)", and while
// the line rings an "Answer" button. A click selects, a double click on a
// ringing line answers it, a right click opens the contact's menu; an
// active call dropped on the row is offered for transfer.
Rectangle {
    id: row

    property var contact: null
    property int rowIndex: -1
    property bool current: false
    property var toolTip: null
    readonly property int lineState: contact ? contact.blfState : Contact.BlfUnknown
    readonly property bool ringing: lineState === Contact.BlfIncomingCall
    readonly property string stateWord: {
        switch (lineState) {
        case Contact.BlfAvailable: return qsTr("Available");
        case Contact.BlfIncomingCall: return qsTr("Ringing");
        case Contact.BlfOutgoingCall:
        case Contact.BlfBusyInCall: return qsTr("Busy");
        default: return "";
        }
    }
    readonly property string rowText: !contact ? ""
        : stateWord === "" ? contact.name
        : qsTr("%1 (%2)").arg(contact.name).arg(stateWord)
    readonly property string callerName: contact && ringing
                                         ? rootWindow.getBlfAlertedContactTooltip(contact.id) : ""
    readonly property string ringingText: rootWindow.ringingAccessibleText

    signal selectRequested(int modifiers)

    color: dropArea.containsDrag ? Style.colors.hoverBackground
         : current ? Style.colors.cellSelectedBackground : "transparent"
    Accessible.role: Accessible.ListItem
    Accessible.name: activeFocus && ringing
                     ? rowText + ", " + (callerName !== "" ? qsTr("%1 is calling").arg(callerName) : "")
                     : rowText + (ringingText !== "" ? ", " + ringingText : "")

    onLineStateChanged: {
        if (lineState === Contact.BlfAvailable && toolTip && rootWindow.visible)
            toolTip.hideToolTip();
    }

    function answer() {
        if (contact && ringing)
            rootWindow.pickupBlfCall(contact, true);
    }

    Image {
        id: stateIcon
        objectName: "blfStateIcon"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        sourceSize: Qt.size(12, 12)
        source: rootWindow.visible ? QmlHelper.getBlfIcon(row.lineState) : ""
    }

    Text {
        objectName: "blfRowText"
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: stateIcon.right
        anchors.leftMargin: 6
        anchors.right: answerButton.visible ? answerButton.left : parent.right
        anchors.rightMargin: 8
        elide: Text.ElideRight
        text: row.rowText
        textFormat: Text.PlainText
        font.family: Style.fontFamily
        font.pixelSize: 13
        color: Style.colors.primaryContentText
        renderType: Style.renderType
    }

    MouseArea {
        id: rowArea
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        hoverEnabled: true
        drag.target: dragProxy
        onPressed: row.selectRequested(mouse.modifiers)
        onClicked: {
            if (mouse.button === Qt.RightButton && row.contact && rootWindow.menuHandler
                    && blfSelectionHandler.selection.length === 1)
                rootWindow.menuHandler.showBlfContactMenu(row.contact);
        }
        onDoubleClicked: row.answer()
        onEntered: {
            if (row.toolTip && row.callerName !== "")
                row.toolTip.showToolTip(qsTr("%1 is calling").arg(row.callerName));
        }
        onExited: {
            if (row.toolTip)
                row.toolTip.hideToolTip();
        }

        Item {
            id: dragProxy
            width: row.width
            height: row.height
            Drag.active: rowArea.drag.active
            Drag.dragType: Drag.Automatic
            Drag.supportedActions: Qt.CopyAction
            Drag.mimeData: ({ "application/nimbra.contact": blfSelectionHandler.selectionAsString() })
        }
    }

    TextButton {
        id: answerButton
        objectName: "blfAnswerButton"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        height: 20
        width: 64
        visible: typeof rootWindow !== "undefined" && rootWindow.allowPickup && row.ringing
        label: qsTr("Answer")
        Accessible.name: qsTr("Answer")
        onClicked: row.answer()
    }

    DropArea {
        id: dropArea
        anchors.fill: parent
        keys: [DragHelper.nimbraContactFmt, DragHelper.activeCommContactFmt]
        onEntered: {
            drag.accepted = blfContactsDragDropHandler.checkDropAllowed(row.contact,
                                                                        DragHelper.draggedIds(drag));
        }
        onDropped: {
            if (typeof blfContactsDragDropHandler === "undefined")
                return;
            const ids = DragHelper.draggedIds(drop);
            if (blfContactsDragDropHandler.checkDropAllowed(row.contact, ids)) {
                blfContactsDragDropHandler.handleDrop(row.contact, ids);
                drop.acceptProposedAction();
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Style.colors.separators
    }
}
