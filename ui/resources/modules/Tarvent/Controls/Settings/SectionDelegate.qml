import QtQuick 2.15
import Tarvent.Styles 2.0

// One section of a settings page: its header, its items and a separator.
Column {
    id: section

    // The section: `header`, `visible`, `items` and the signal `activated`.
    property var modelData: null

    signal activated
    signal controlFocused(real controlTop, real controlHeight)

    visible: !!modelData && modelData.visible !== false
    spacing: 10

    Connections {
        target: section.modelData
        ignoreUnknownSignals: true
        function onActivated() {
            section.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason);
            section.activated();
        }
    }

    Text {
        x: 20
        width: section.width - 40
        text: section.modelData && section.modelData.header ? section.modelData.header : ""
        visible: text !== ""
        activeFocusOnTab: text !== ""
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 13
        font.weight: Font.Medium
        color: Style.colors.accentText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    SettingsColumn {
        id: items
        x: 20
        width: section.width - 40
        model: section.modelData ? section.modelData.items : []
        onControlFocused: section.controlFocused(y + controlTop, controlHeight)
    }

    Rectangle {
        width: section.width
        height: 1
        color: Style.colors.separators
    }
}
