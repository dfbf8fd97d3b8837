import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import Tarvent 2.0

// Style components of the conference-room windows. Sizes come from the
// window's size helper; without one the bars keep a fixed width.
QtObject {
    id: crStyles

    readonly property var roomSizeHelper: typeof sizeHelper !== "undefined" ? sizeHelper : null
    readonly property int defaultScrollBarWidth: 10
    readonly property int scrollBarWidth: roomSizeHelper
                                          ? roomSizeHelper.getSize(SizeHelper.ScrollBarWidth)
                                          : defaultScrollBarWidth

    property Component scrollViewStyle: ScrollViewStyle {
        transientScrollBars: true
        frame: Item {}
        handle: Rectangle {
            implicitWidth: crStyles.scrollBarWidth
            implicitHeight: crStyles.scrollBarWidth
            radius: crStyles.scrollBarWidth / 2
            opacity: 0.7
            color: Style.colors.conferenceRoomScrollBar
        }
        scrollBarBackground: Item {
            implicitWidth: crStyles.scrollBarWidth
            implicitHeight: crStyles.scrollBarWidth
        }
    }

    property Component textFieldStyle: TextFieldStyle {
        textColor: Style.colors.conferenceRoomWhiteText
        placeholderTextColor: Style.colors.conferenceRoomHighlightText
        selectionColor: Style.colors.conferenceRoomTextSelection
        selectedTextColor: Style.colors.conferenceRoomWhiteText
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.weight: Font.Light
        padding.left: control.textLeftPadding !== undefined ? control.textLeftPadding : 0
        padding.right: control.textRightPadding !== undefined ? control.textRightPadding : 0
        background: Item {
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                opacity: 0.5
                color: Style.colors.conferenceRoomWhiteBackground
            }
        }
    }
}
