import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The link under a meeting's dial-in number that opens the list of the
// other countries' numbers: underlined on hover; click, Return, Enter or
// Space follow it.
FocusScope {
    id: link
    objectName: "alternateNumbersLink"

    // Where the arrow's tip is, in the link's coordinates: the numbers'
    // list points its connector there.
    readonly property point downArrowPosition: Qt.point(arrow.x + arrow.width / 2,
                                                        arrow.y + arrow.height)

    signal linkClicked

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Link
    Accessible.name: label.text
    Accessible.onPressAction: linkClicked()
    Keys.onReturnPressed: linkClicked()
    Keys.onEnterPressed: linkClicked()
    Keys.onSpacePressed: linkClicked()

    Row {
        id: row
        spacing: 4

        Text {
            id: label
            text: qsTr("Alternate dial-in numbers") + Style.languageChange
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 12
            font.underline: mouse.containsMouse || link.activeFocus
            color: Style.colors.accentText
            renderType: Style.renderType
        }

        Image {
            id: arrow
            anchors.verticalCenter: label.verticalCenter
            // Placed by the row even before its picture loads.
            width: Math.max(implicitWidth, 8)
            height: Math.max(implicitHeight, 6)
            source: Style.brandedImage("windows/CommunicationsWindow/LiveMeeting/numbers_link_dropdown_arrow.png")
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            link.forceActiveFocus(Qt.MouseFocusReason);
            link.linkClicked();
        }
    }
}
