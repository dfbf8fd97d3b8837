import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// One-line notice inside a pane that needs the network.
Item {
    id: notice

    property bool networkAvailable: AppInfo.networkAvailable
    property bool padding: false
    property bool topTextPadding: true

    readonly property bool singleLine: label.lineCount <= 1

    visible: !networkAvailable
    implicitWidth: label.implicitWidth
    height: networkAvailable ? 0 : Math.max(28, label.implicitHeight)

    Text {
        id: label
        width: parent.width
        text: qsTr("Network Unavailable") + Style.languageChange
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignLeft
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 12
        font.weight: Font.Normal
        color: Style.colors.dimmedText
        leftPadding: notice.padding ? 8 : 0
        rightPadding: 3
        topPadding: notice.padding && notice.topTextPadding && notice.singleLine ? 8 : 0
        bottomPadding: notice.padding && notice.singleLine ? 8 : 0
    }
}
