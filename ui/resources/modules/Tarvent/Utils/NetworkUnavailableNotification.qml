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

    Text {
        anchors.centerIn: parent
        text: qsTr("Network Unavailable") + styles.languageChange
        textFormat: Text.PlainText
        renderType: styles.renderType
        font.family: styles.fontFamily
        font.pixelSize: 14
        font.weight: Font.Medium
        color: styles.getColor("AppNotificationText")
    }
}
