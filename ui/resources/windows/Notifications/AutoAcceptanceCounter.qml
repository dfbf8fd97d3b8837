import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// How long until the call is accepted by itself.
Item {
    id: counter
    objectName: "autoAcceptanceCounter"

    property int remainingTime: -1
    property bool textInCenter: false
    property int textFontSize: 12

    visible: remainingTime > -1

    Text {
        objectName: "autoAcceptanceText"
        anchors.left: counter.textInCenter ? undefined : parent.left
        anchors.leftMargin: 10
        anchors.horizontalCenter: counter.textInCenter ? parent.horizontalCenter : undefined
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Auto-accepted in %1").arg(QmlHelper.formatDurationinMsecs(counter.remainingTime))
              + rootWindow.languageChangeProperty
        textFormat: Text.PlainText
        font.pixelSize: counter.textFontSize
        color: Style.colors.toasterText
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Style.colors.separators
    }
}
