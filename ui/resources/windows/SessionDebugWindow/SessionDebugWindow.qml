import QtQuick 2.15
import Tarvent.Styles 2.0

// The sub-sessions of the signed-in session, one row each: type, state and
// host, the two address-lookup switches and a start/stop button.
Rectangle {
    id: root
    width: 745
    height: 200
    color: Style.colors.contentBackground

    readonly property int rowHeight: 17
    readonly property int buttonHeight: 15

    // Values of Kelvo::Sessions::SubSession::Type and ::State.
    function typeText(type) {
        switch (type) {
        case 0: return "SIP";
        case 1: return "XMPP";
        case 2: return "JASK";
        case 3: return "LMSip";
        case 4: return "LiveMeeting";
        case 5: return qsTr("SelfContained") + rootWindow.languageChangeProperty;
        }
        return qsTr("Default") + rootWindow.languageChangeProperty;
    }

    function stateText(state) {
        switch (state) {
        case 0: return qsTr("None") + rootWindow.languageChangeProperty;
        case 1: return qsTr("Initialized") + rootWindow.languageChangeProperty;
        case 2: return qsTr("Connecting") + rootWindow.languageChangeProperty;
        case 3: return qsTr("Connected") + rootWindow.languageChangeProperty;
        case 4: return qsTr("Disconnecting") + rootWindow.languageChangeProperty;
        case 5: return qsTr("Reconnecting") + rootWindow.languageChangeProperty;
        }
        return qsTr("Unknown") + rootWindow.languageChangeProperty;
    }

    Text {
        id: header
        objectName: "header"
        textFormat: Text.PlainText
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        height: font.pixelSize + 2
        font.family: Style.fontFamily
        color: Style.colors.primaryContentText
        text: qsTr("Sessions: ") + rootWindow.languageChangeProperty + sessions.count
    }

    ListView {
        id: sessions
        objectName: "sessions"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 2
        clip: true
        model: rootWindow.sessionModel

        delegate: Row {
            id: row
            objectName: "sessionRow"
            height: root.rowHeight
            spacing: 2

            readonly property var session: model.subSession
            readonly property var forceIPv4: model.forceIPv4Setting
            readonly property var forceIPv6: model.forceIPv6Setting
            // Connected (3) or Connecting (2).
            readonly property bool running: session && (session.state === 3 || session.state === 2)

            RowLabel {
                objectName: "typeLabel"
                width: 110
                text: "Type: " + (row.session ? root.typeText(row.session.type) : "")
            }
            Separator {}
            RowLabel {
                objectName: "stateLabel"
                width: 120
                text: "State: " + (row.session ? root.stateText(row.session.state) : "")
            }
            Separator {}
            RowLabel {
                objectName: "hostLabel"
                width: 280
                text: "CurrentHost: " + (row.session ? row.session.currentHost : "")
            }
            ForceButton {
                buttonName: "forceIPv4Button"
                setting: row.forceIPv4
                session: row.session
                text: qsTr("Force IPv4") + rootWindow.languageChangeProperty
            }
            ForceButton {
                buttonName: "forceIPv6Button"
                setting: row.forceIPv6
                session: row.session
                text: qsTr("Force IPv6") + rootWindow.languageChangeProperty
            }
            DebugButton {
                objectName: "startStopButton"
                width: 50
                text: (row.running ? qsTr("Stop") : qsTr("Start")) + rootWindow.languageChangeProperty
                onClicked: {
                    if (row.running)
                        row.session.stop();
                    else
                        row.session.start();
                }
            }
        }
    }

    component RowLabel: Text {
        height: root.rowHeight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: 11
        color: Style.colors.primaryContentText
    }

    component Separator: Rectangle {
        width: 1
        height: root.rowHeight
        color: "black"
    }

    component DebugButton: Rectangle {
        id: button
        property alias text: caption.text
        signal clicked()
        height: root.buttonHeight
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        border.width: 1
        border.color: Style.colors.contentSeparator
        color: Style.colors.switchIndicatorOff

        Text {
            id: caption
            textFormat: Text.PlainText
            anchors.centerIn: parent
            font.family: Style.fontFamily
            font.pixelSize: 10
            color: Style.colors.contentBackground
        }
        MouseArea {
            anchors.fill: parent
            onClicked: button.clicked()
        }
    }

    // Its place is kept in every row; the button shows only for a
    // sub-session with that setting. A click flips the setting and makes the
    // sub-session look its addresses up again.
    component ForceButton: Item {
        id: force
        property string buttonName
        property var setting: null
        property var session: null
        property alias text: button.text
        readonly property bool active: setting !== null && setting !== undefined && setting.value === true
        width: 80
        height: root.rowHeight

        DebugButton {
            id: button
            objectName: force.buttonName
            width: parent.width
            visible: force.setting !== null && force.setting !== undefined
            color: force.active ? Style.colors.switchIndicatorOn : Style.colors.switchIndicatorOff
            onClicked: {
                force.setting.value = !force.active;
                force.session.updateServiceDiscoveryRecordTypes();
            }
        }
    }
}
