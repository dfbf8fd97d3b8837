import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The chat icon of chat and My Room toasts: a click, Enter or Return accepts.
Rectangle {
    id: icon

    signal accepted

    width: 32
    height: 32
    color: "transparent"
    border.width: activeFocus ? 2 : 0
    border.color: Style.colors.focusRing
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Chat") + rootWindow.languageChangeProperty
    Accessible.onPressAction: accepted()
    Keys.onReturnPressed: accepted()
    Keys.onEnterPressed: accepted()

    Image {
        anchors.centerIn: parent
        source: "qrc:/png_input_images/windows/CommunicationsWindow/MediaThumbnails/chat_normal.png"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: icon.accepted()
    }
}
