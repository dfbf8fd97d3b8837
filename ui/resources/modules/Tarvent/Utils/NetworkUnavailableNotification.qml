import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// Bar telling the user that the network is gone.
Rectangle {
    id: notification

    property bool networkAvailable: AppInfo.networkAvailable

    visible: !networkAvailable
    height: networkAvailable ? 0 : 28
    color: styles.getColor("CellSelectedBackground")

    BaseControlStyles {
        id: styles
    }

    // Made when the network goes: the window comes up without laying it out.
    Loader {
        anchors.centerIn: parent
        active: !notification.networkAvailable
        sourceComponent: Text {
            text: qsTr("Network Unavailable") + styles.languageChange
            textFormat: Text.PlainText
            renderType: styles.renderType
            font.family: styles.fontFamily
            font.pixelSize: 14
            font.weight: Font.Medium
            color: styles.getColor("AppNotificationText")
        }
    }
}
