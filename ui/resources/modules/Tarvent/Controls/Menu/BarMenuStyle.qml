import QtQuick 2.15
import QtQuick.Controls.Styles 1.4
import "mnemonicText.js" as MnemonicText

// The style of a menu bar's menus: Qt Quick Controls' default, with each
// row's label made from its text escaped, so that the names of contacts,
// groups and callers in the rows show as written and never as markup (no
// picture they name is fetched); the mnemonic is underlined when the bar
// asks.
MenuStyle {
    id: menuStyle

    itemDelegate.label: Text {
        textFormat: Text.StyledText
        text: MnemonicText.styled(styleData.text, styleData.underlineMnemonic)
        color: __currentTextColor
        font: menuStyle.font
        renderType: Text.NativeRendering
    }
}
