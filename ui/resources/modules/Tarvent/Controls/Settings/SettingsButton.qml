import QtQuick 2.15
import Tarvent 2.0
import "../Button"

// A settings item shown as a text button of its own size at the row's start.
Item {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId
    // The play buttons show a larger symbol.
    property int textPixelSize: modelData.textId === SettingsItemTextId.RingSignalsPlayButton
                                || modelData.textId === SettingsItemTextId.ChooseSoundPlayButton
                                ? 16 : 11

    implicitWidth: button.width
    implicitHeight: button.height

    TextButton {
        id: button

        // The text button keeps its caption's size to itself.
        function applyTextPixelSize() {
            for (var i = 0; i < children.length; ++i) {
                if (children[i].text === label && children[i].font !== undefined)
                    children[i].font.pixelSize = control.textPixelSize;
            }
        }

        width: Math.max(40, implicitWidth)
        height: 25
        label: control.modelData.description
        enabled: control.modelData.enabled
        onClicked: control.modelData.clicked()
        Component.onCompleted: applyTextPixelSize()

        Connections {
            target: control
            function onTextPixelSizeChanged() {
                button.applyTextPixelSize();
            }
        }
    }

    SettingsActivation {
        target: control.modelData
        focusTarget: button
    }
}
