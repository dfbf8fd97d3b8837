import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// Bar telling the user that the network is gone.
Rectangle {
    id: notification

    property bool networkAvailable: AppInfo.networkAvailable

    visible: !networkAvailable
    height: networkAvailable ? 0 : 28
    color: Style.colors.cellSelectedBackground

    // Made when the network goes: the window comes up without laying it out.
    Loader {
        anchors.centerIn: parent
        active: !notification.networkAvailable
        sourceComponent: Text {
            text: qsTr("Network Unavailable") + Style.languageChange
            textFormat: Text.PlainText
            renderType: Style.renderType
            font.family: Style.fontFamily
            font.pixelSize: 14
            font.weight: Font.Medium
            color: Style.colors.appNotificationText
        }
    }
}
