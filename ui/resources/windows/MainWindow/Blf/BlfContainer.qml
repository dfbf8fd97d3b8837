import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The monitored lines of the team-telephony window: one row per colleague
// with the line's state, at most ten and a half rows high before it scrolls.
Rectangle {
    id: container

    readonly property int delegateHeight: 26
    property int minimumHeight: delegateHeight

    function itemCountChanged() {
        minimumHeight = delegateHeight * Math.max(1, Math.min(list.count, 10.5));
        rootWindow.resizeWindow();
    }

    function stateText(state) {
        switch (state) {
        case Contact.BlfAvailable: return qsTr("Available");
        case Contact.BlfIncomingCall: return qsTr("Ringing");
        case Contact.BlfOutgoingCall:
        case Contact.BlfBusyInCall: return qsTr("Busy");
        default: return "";
        }
    }

    width: 250
    height: minimumHeight
    color: styles.getColor("ContentBackground")
    Accessible.name: qsTr("Team Telephony Window")

    ControlStyles {
        id: styles
    }

    ListView {
        id: list

        anchors.fill: parent
        clip: true
        model: blfSelectionModel
        Component.onCompleted: {
            container.itemCountChanged();
            currentIndex = 0;
        }

        delegate: Rectangle {
            readonly property var contact: model.contact
            readonly property string stateWord: contact ? container.stateText(contact.blfState) : ""

            width: ListView.view.width
            height: container.delegateHeight
            color: ListView.isCurrentItem ? styles.getColor("CellSelectedBackground") : "transparent"

            Text {
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 8
                elide: Text.ElideRight
                text: !parent.contact ? ""
                    : parent.stateWord === "" ? parent.contact.name
                    : qsTr("%1 (%2)").arg(parent.contact.name).arg(parent.stateWord)
                textFormat: Text.PlainText
                font.family: styles.fontFamily
                font.pixelSize: 13
                color: styles.getColor("PrimaryContentText")
                renderType: styles.renderType
            }

            MouseArea {
                anchors.fill: parent
                onPressed: list.currentIndex = index
            }
        }
    }
}
