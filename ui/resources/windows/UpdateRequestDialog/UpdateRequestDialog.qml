import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls1
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// A found version (or none) with the user's answers, or the download's progress.
Rectangle {
    id: root

    // The visible buttons from left to right, for Left and Right.
    function visibleButtons() {
        return [declineButton, skipButton, acceptButton].filter(function (button) {
            return button.visible;
        });
    }

    function moveFocus(button, step) {
        var buttons = visibleButtons();
        var next = buttons.indexOf(button) + step;
        if (next >= 0 && next < buttons.length)
            buttons[next].forceActiveFocus();
    }

    // The window's fixed size decides; the root follows it.
    implicitWidth: 500
    implicitHeight: 50
    width: rootWindow.width
    height: rootWindow.height
    focus: true
    color: Style.colors.contentBackground

    Component.onCompleted: acceptButton.forceActiveFocus()

    Column {
        id: texts
        anchors.top: parent.top
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 1

        TextLabel {
            objectName: "contentTextTitle"
            width: parent.width
            wrapMode: Text.WordWrap
            font.bold: true
            font.pixelSize: 13
            font.family: Style.fontFamily
            color: Style.colors.primaryContentText
            text: rootWindow.contentTextTitle + rootWindow.languageChangeProperty
        }

        TextLabel {
            objectName: "contentText"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            font.family: Style.fontFamily
            color: Style.colors.primaryContentText
            text: rootWindow.contentText + rootWindow.languageChangeProperty
        }
    }

    Controls1.ProgressBar {
        objectName: "progressBar"
        anchors.top: texts.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        visible: rootWindow.showProgressBar
        indeterminate: rootWindow.downloadProgress === -1
        value: indeterminate ? 0 : rootWindow.downloadProgress / 100
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 8
        spacing: 10
        visible: !rootWindow.showProgressBar

        TextButton {
            id: declineButton
            objectName: "declineButton"
            visible: rootWindow.updateAvailable
            label: (rootWindow.mandatory ? qsTr("Quit")
                                         : rootWindow.triggeredByMenu ? qsTr("Close")
                                                                      : qsTr("Remind Me Later"))
                   + rootWindow.languageChangeProperty
            Accessible.name: label
            Keys.onLeftPressed: root.moveFocus(declineButton, -1)
            Keys.onRightPressed: root.moveFocus(declineButton, 1)
            onClicked: rootWindow.reject()
        }

        TextButton {
            id: skipButton
            objectName: "skipButton"
            visible: !rootWindow.mandatory && !rootWindow.triggeredByMenu
                     && rootWindow.updateAvailable
            label: qsTr("Skip This Version") + rootWindow.languageChangeProperty
            Accessible.name: label
            Keys.onLeftPressed: root.moveFocus(skipButton, -1)
            Keys.onRightPressed: root.moveFocus(skipButton, 1)
            onClicked: rootWindow.skipVersion()
        }

        TextButton {
            id: acceptButton
            objectName: "acceptButton"
            width: Math.max(80, implicitWidth)
            focus: true
            label: rootWindow.buttonText + rootWindow.languageChangeProperty
            Accessible.name: label
            Keys.onLeftPressed: root.moveFocus(acceptButton, -1)
            Keys.onRightPressed: root.moveFocus(acceptButton, 1)
            onClicked: rootWindow.accept()
        }
    }
}
