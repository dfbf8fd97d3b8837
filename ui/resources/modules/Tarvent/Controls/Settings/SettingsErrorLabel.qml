import QtQuick 2.15
import Tarvent.Styles 2.0

// The error text of an item, with a "Reset" link when the item offers one.
Column {
    id: errorLabel

    property var modelData: null
    readonly property int settingsTextId: modelData ? modelData.textId : -1
    readonly property string errorText: modelData && modelData.errorText ? modelData.errorText : ""

    signal controlFocused(real controlTop, real controlHeight)

    visible: errorText !== ""
    spacing: 2

    // The layout settles only after the text arrived; then the page scrolls to it.
    onErrorTextChanged: {
        if (errorText !== "")
            reportTimer.restart();
    }

    Timer {
        id: reportTimer
        interval: 1
        onTriggered: errorLabel.controlFocused(0, errorLabel.height)
    }

    Text {
        width: errorLabel.width
        text: errorLabel.errorText
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 11
        color: Style.colors.errorText
    }

    SettingsLinkText {
        visible: errorLabel.visible && !!errorLabel.modelData && errorLabel.modelData.useErrorResetLink
        text: qsTr("Reset") + Style.languageChange
        onClicked: errorLabel.modelData.errorResetLinkClicked()
    }
}
