import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The meeting's dial-in numbers of other countries: each entry of the
// session's list with its description and number. A click on it closes it.
FocusScope {
    id: numbers
    objectName: "liveMeetingDialInNumbers"

    property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    property var session: uiData ? uiData.session : null
    // Where its connector points, in its own coordinates along the top.
    property real connectorX: width / 2

    signal closeRequested

    width: 300
    height: Math.min(column.implicitHeight + 24, 320)
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onEscapePressed: closeRequested()

    Text {
        objectName: "dialInNumbersConnector"
        anchors.bottom: box.top
        anchors.bottomMargin: -4
        x: Math.max(4, Math.min(numbers.width - width - 4, numbers.connectorX - width / 2))
        text: "\u25B2"
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: Style.colors.separators
    }

    Rectangle {
        id: box
        anchors.fill: parent
        radius: 4
        color: Style.colors.contentBackground
        border.color: Style.colors.separators
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 12
        contentHeight: column.implicitHeight
        clip: true

        Column {
            id: column
            width: parent.width
            spacing: 6

            Text {
                objectName: "dialInNumbersTitle"
                text: qsTr("International Dial-in Numbers") + Style.languageChange
                textFormat: Text.PlainText
                font.family: Style.fontFamily
                font.pixelSize: 13
                font.bold: true
                color: Style.colors.primaryContentText
                renderType: Style.renderType
            }

            Repeater {
                objectName: "dialInNumbersRows"
                model: numbers.session && numbers.session.pstnNumbersModel
                       ? numbers.session.pstnNumbersModel : []

                Row {
                    objectName: "dialInNumberRow"
                    width: column.width
                    spacing: 8
                    readonly property var entry: modelData !== undefined ? modelData : model

                    Text {
                        objectName: "dialInNumberDescription"
                        width: parent.width * 0.55
                        text: entry && entry.description !== undefined ? entry.description : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Style.fontFamily
                        font.pixelSize: 12
                        color: Style.colors.secondaryContentText
                        renderType: Style.renderType
                    }

                    Text {
                        objectName: "dialInNumberPhone"
                        width: parent.width * 0.45 - parent.spacing
                        text: entry && entry.phoneNumber !== undefined ? entry.phoneNumber : ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Style.fontFamily
                        font.pixelSize: 12
                        color: Style.colors.primaryContentText
                        renderType: Style.renderType
                    }
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: numbers.closeRequested()
    }
}
