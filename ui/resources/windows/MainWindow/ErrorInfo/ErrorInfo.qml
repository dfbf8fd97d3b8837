import QtQuick 2.15
import Tarvent.Styles 2.0

// The stack of one-line banners of errorInfoModel: a coloured stripe, the
// title, "More" for the details and, where the banner allows it, a close mark.
Rectangle {
    id: root

    readonly property var model: typeof errorInfoModel !== "undefined" ? errorInfoModel : null

    implicitHeight: visible ? column.height : 0
    height: implicitHeight
    visible: repeater.count > 0
    color: Style.colors.contentBackground

    Column {
        id: column
        width: parent.width

        Repeater {
            id: repeater
            model: root.model

            delegate: Item {
                id: row

                readonly property int rowIndex: index

                objectName: "errorInfoRow" + index
                width: column.width
                height: 28

                Rectangle {
                    id: stripe
                    width: 7
                    height: parent.height
                    color: Style.colors.appNotification
                }

                Text {
                    id: title
                    objectName: "errorInfoTitle"
                    textFormat: Text.PlainText
                    anchors.left: stripe.right
                    anchors.leftMargin: 12
                    anchors.right: more.visible ? more.left : (close.visible ? close.left : parent.right)
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: model.display
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    font.family: Style.fontFamily
                    renderType: Style.renderType
                    color: Style.colors.primaryContentText
                    activeFocusOnTab: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Text {
                    id: more
                    objectName: "errorInfoMore"
                    textFormat: Text.PlainText
                    anchors.right: close.visible ? close.left : parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    visible: model.statusTip !== ""
                    text: qsTr("More") + Style.languageChange
                    font.pixelSize: 13
                    font.underline: true
                    font.family: Style.fontFamily
                    renderType: Style.renderType
                    color: Style.colors.accentText
                    activeFocusOnTab: visible
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("More") + Style.languageChange
                    Accessible.onPressAction: root.model.showExtendedInfo(row.rowIndex)
                    Keys.onReturnPressed: root.model.showExtendedInfo(row.rowIndex)
                    Keys.onEnterPressed: root.model.showExtendedInfo(row.rowIndex)

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.model.showExtendedInfo(row.rowIndex)
                    }
                }

                Text {
                    id: close
                    objectName: "errorInfoClose"
                    textFormat: Text.PlainText
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    visible: model.allowIgnore
                    text: "[X]"
                    font.pixelSize: 13
                    font.family: Style.fontFamily
                    renderType: Style.renderType
                    color: Style.colors.primaryContentText
                    activeFocusOnTab: visible
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Click to close this notification") + Style.languageChange
                    Keys.onReturnPressed: root.model.infoIgnored(row.rowIndex)
                    Keys.onEnterPressed: root.model.infoIgnored(row.rowIndex)

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.model.infoIgnored(row.rowIndex)
                    }
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Style.colors.separators
                }
            }
        }
    }
}
