import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// Full-pane notice with a picture, shown instead of content that needs the
// network.
Rectangle {
    id: notification

    property bool networkAvailable: AppInfo.networkAvailable
    property string notificationText
    property url imageSource

    visible: !networkAvailable
    color: Style.colors.contentBackground

    Image {
        id: image
        anchors.centerIn: parent
        source: notification.imageSource
        width: implicitWidth / 2
        height: implicitHeight / 2
    }

    Text {
        anchors.top: image.bottom
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        width: image.width + 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: notification.notificationText
        textFormat: Text.PlainText
        renderType: Style.renderType
        font.family: Style.fontFamily
        color: Style.colors.dimmedText
    }
}
