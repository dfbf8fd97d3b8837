import QtQuick 2.15
import "mnemonicText.js" as MnemonicText

// The label of a row of a menu bar's menu, made from the row's text escaped,
// so that the names of contacts, groups and callers in the rows show as
// written and never as markup (no picture they name is fetched); the
// mnemonic is underlined when the bar asks.
Text {
    property string rowText: ""
    property bool underlineMnemonic: false

    textFormat: Text.StyledText
    text: MnemonicText.styled(rowText, underlineMnemonic)
    renderType: Text.NativeRendering
}
