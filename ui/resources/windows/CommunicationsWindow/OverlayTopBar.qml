import QtQuick 2.15
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The title strip of an overlay (dialpad, call menu, call park, contact
// selection) with its close button; the strip swallows clicks so that links
// under it stay untouched.
Rectangle {
    id: strip
    objectName: "overlayTopBar"

    property string title

    signal keyPressed(var event)
    signal closeClicked(var mouse)

    function takeFocus() {
        if (strip.activeFocusOnTab)
            strip.forceActiveFocus();
        else
            closeButton.forceActiveFocus();
    }

    height: 24
    color: Style.colors.primaryBackground

    MouseArea {
        anchors.fill: parent
    }

    Text {
        objectName: "overlayTitle"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: closeButton.left
        anchors.verticalCenter: parent.verticalCenter
        text: strip.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: 12
        font.weight: Font.Medium
        color: Style.colors.primaryText
        renderType: Style.renderType
    }

    TextFieldClearButton {
        id: closeButton
        objectName: "overlayCloseButton"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Close") + Style.languageChange
        Keys.onPressed: strip.keyPressed(event)
        onClicked: strip.closeClicked(mouse)
    }
}
