import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The active communications (or only the meetings) above the contact list:
// a header with their number and one row each, at most three quarters of
// the left pane's height.
FocusScope {
    id: container

    property var model: null
    property var selectionHandler: null
    property bool onlyMeetings: false
    property real maximumHeight: 400
    readonly property int count: list.count

    signal defaultActionTriggered
    // A right-click on a row: the selection holds it, the menu is to open.
    signal contextMenuRequested

    objectName: onlyMeetings ? "activeMeetingsContainer" : "activeCommsContainer"
    visible: count > 0
    height: visible ? Math.min(header.height + count * 60, maximumHeight) : 0

    // A click selects the row (Ctrl adds it), and Return then acts on it.
    function selectRow(row, modifiers) {
        if (selectionHandler)
            selectionHandler.select(row, modifiers);
        list.currentIndex = row;
        list.forceActiveFocus();
    }

    Rectangle {
        id: header
        width: parent.width
        height: 28
        color: Style.colors.tertiaryBackground

        Text {
            textFormat: Text.PlainText
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: (container.onlyMeetings ? qsTr("Active Meetings (%1)") : qsTr("Active (%1)"))
                  .arg(container.count) + Style.languageChange
            font.family: Style.fontFamily
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }
    }

    ListView {
        id: list
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: container.model
        boundsBehavior: Flickable.StopAtBounds

        delegate: Loader {
            width: ListView.view.width
            height: 60
            source: "qrc:/windows/MainWindow/ActiveCommunications/ActiveCommunicationDelegate.qml"

            // Above the row's own hover area, which takes no clicks; the
            // row's call controls at its right take their own.
            // A row dragged onto a monitored colleague carries its session's id.
            MouseArea {
                id: rowArea
                anchors.fill: parent
                anchors.rightMargin: parent.item && parent.item.controlsWidth
                                     ? parent.item.controlsWidth : 0
                z: 1
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                drag.target: dragProxy
                onClicked: {
                    if (mouse.button !== Qt.RightButton) {
                        container.selectRow(index, mouse.modifiers);
                        return;
                    }
                    if (!model.selected)
                        container.selectRow(index, 0);
                    container.contextMenuRequested();
                }

                Item {
                    id: dragProxy
                    readonly property var session: rowArea.parent.item
                                                   ? rowArea.parent.item.session : null
                    width: rowArea.width
                    height: rowArea.height
                    Drag.active: rowArea.drag.active
                    Drag.dragType: Drag.Automatic
                    Drag.supportedActions: Qt.CopyAction
                    Drag.mimeData: ({ "application/nimbra.activecomm.contact":
                                          session ? session.dragId : "" })
                }
            }
        }

        Keys.onPressed: {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                container.defaultActionTriggered();
                event.accepted = true;
            }
        }
    }
}
